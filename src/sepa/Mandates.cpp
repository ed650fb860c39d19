#include "sepa/Mandates.h"

#include <chrono>
#include <ctime>

#include "util/Text.h"

namespace norvan::sepa {

namespace {

// The longest mandate key (and number) `AdrSepa` holds: varchar(35).
constexpr std::size_t kMandateKeyLength = 35;

// The members who need a mandate. `Geteilt` is 1 when another address has the same
// reference; the server compares them (case and trailing blanks ignored, as its
// collation does).
const std::string kMembersWithoutMandate =
    "SELECT A.AdrNr, A.MITGLNR, A.mandatsrefenz,\r\n"
    "CASE WHEN (SELECT COUNT(*) FROM Adresse AS B WHERE B.mandatsrefenz=A.mandatsrefenz)>1 "
    "THEN 1 ELSE 0 END AS Geteilt\r\n"
    "FROM Adresse AS A\r\n"
    "WHERE A.Austritt IS NULL AND A.Zahlungsart='L' AND ISNULL(AbwKtoInhCB,'')<>'J'\r\n"
    "AND ISNULL(A.mandatsrefenz,'')<>''\r\n"
    "AND A.AdrNr NOT IN (SELECT DISTINCT H.AdrNr FROM AdrSepa AS H WHERE H.AdrNr=A.AdrNr)\r\n"
    "ORDER BY A.AdrNr";

const std::string kMandatesOfMember = "SELECT * FROM AdrSepa\r\nWHERE AdrNr=?";

const std::string kInsertMandate =
    "INSERT INTO AdrSepa (AdrNr, MandatsNr, MandKey, Lastschriftart, UnterschriftDatum, "
    "AngelegtAm, Status, Typ, GueltigAb) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

std::size_t characters(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::int64_t addressNumber(const db::Rows& rows, std::size_t row) {
    const std::string text = rows.text(row, "AdrNr");
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        throw db::Error("The address number '" + text + "' is not a number");
    }
}

}  // namespace

db::Timestamp localToday() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0, 0, 0};
}

MandateNumbers CalcSepaMandatsNr(db::Connection& tenant, std::int64_t adrNr,
                                 std::string_view mandKey, std::string_view mitglNr) {
    const std::string address = std::to_string(adrNr);
    std::string count;
    std::string sequence = "1";
    if (mandKey.empty()) {
        count = tenant.query("SELECT COUNT(*)+1 AS MaxBr FROM AdrSepa WHERE AdrNr=" + address)
                    .text(0, "MaxBr");
    } else {
        sequence = tenant
                       .query("SELECT COUNT(*)+1 AS MaxBr FROM AdrSepa WHERE AdrNr=" + address +
                                  "\nAND MandKey=?\n",
                              {std::string(mandKey)})
                       .text(0, "MaxBr");
    }
    MandateNumbers out;
    out.key = mandKey.empty() ? util::trim(address) + util::trim(mitglNr) + util::trim(count)
                              : std::string(mandKey);
    out.number = out.key + util::trim(sequence);
    return out;
}

bool fAdrSepaGen(db::Connection& tenant, const MandateMember& member, const db::Timestamp& today) {
    const MandateNumbers computed = CalcSepaMandatsNr(tenant, member.adrNr, "", member.mitglNr);
    if (characters(computed.key) > kMandateKeyLength) return false;
    const std::string& number = member.reference.empty() ? computed.number : member.reference;
    tenant.execute(kInsertMandate, {member.adrNr, db::Sensitive{number},
                                    db::Sensitive{computed.key}, std::string("Basis"), today, today,
                                    std::string("Aktiv"), std::string("W"), today});
    return true;
}

MandateRun pMandatErstellen(db::Connection& tenant, const std::function<db::Timestamp()>& today) {
    MandateRun run;
    const db::Rows members = tenant.query(kMembersWithoutMandate);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const MandateMember member{addressNumber(members, i), members.text(i, "MITGLNR"),
                                   members.text(i, "mandatsrefenz")};
        if (members.text(i, "Geteilt") == "1") {
            run.sharedReference.push_back(member.adrNr);
            continue;
        }
        if (!tenant.query(kMandatesOfMember, {member.adrNr}).empty()) continue;
        if (fAdrSepaGen(tenant, member, today()))
            ++run.created;
        else
            run.keyTooLong.push_back(member.adrNr);
    }
    return run;
}

}  // namespace norvan::sepa
