#pragma once
// The creation of missing SEPA direct-debit mandates in a tenant database: one
// `AdrSepa` row for every active direct-debit member who has a mandate reference
// and no mandate yet. Runs on every pass of the base stage; a database where every
// such member has a mandate gets nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "db/Connection.h"

namespace norvan::sepa {

/// Today: the local calendar date, at 00:00.
db::Timestamp localToday();

/// A mandate number and the mandate key it belongs to.
struct MandateNumbers {
    std::string number;
    std::string key;
};

/// The mandate key and a mandate number for the member at address `adrNr` with
/// membership number `mitglNr`. With an empty `mandKey` the key is the address number,
/// the membership number and the member's count of mandates plus one, joined without
/// separator, each without blanks around it, and the number is that key followed by
/// "1". With a key given, the key stays and the number is the key followed by the count
/// of the member's mandates with that key plus one. Failures throw db::Error.
MandateNumbers CalcSepaMandatsNr(db::Connection& tenant, std::int64_t adrNr,
                                 std::string_view mandKey, std::string_view mitglNr);

/// A member who needs a mandate, as the selection read it.
struct MandateMember {
    std::int64_t adrNr = 0;
    std::string mitglNr;    ///< "" when NULL
    std::string reference;  ///< mandatsrefenz, as stored
};

/// Writes the mandate of `member`: number = its reference (or the computed number when
/// the reference is empty), key computed, "Basis", "W", "Aktiv", and `today` as the
/// creation, signature and validity dates. Returns false, writing nothing, when the key
/// is longer than the 35 characters `MandKey` holds: cut, keys would collide.
bool fAdrSepaGen(db::Connection& tenant, const MandateMember& member, const db::Timestamp& today);

/// What a creation of mandates did and had to leave.
struct MandateRun {
    int created = 0;
    /// Members without mandate because another address has the same reference (AdrNr).
    std::vector<std::int64_t> sharedReference;
    /// Members without mandate because their mandate key would not fit (AdrNr).
    std::vector<std::int64_t> keyTooLong;
};

/// Creates the missing mandates of the tenant database: members not left, paying by
/// direct debit ('L'), whose account is their own, with a reference and without any
/// mandate row. `today` is read once per mandate. A member whose reference another address
/// shares gets no mandate (SEPA wants one reference per debtor and creditor), nor one
/// whose key would not fit; both are counted in the result. Each mandate is written on its
/// own; a failure throws db::Error and the mandates written before it stay.
MandateRun pMandatErstellen(db::Connection& tenant, const std::function<db::Timestamp()>& today);

}  // namespace norvan::sepa
