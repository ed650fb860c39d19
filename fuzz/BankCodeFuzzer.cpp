// The Bundesbank bank sort code file: records, the whole file and the
// statements written from what was read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "refdata/BankCodeFile.h"

namespace refdata = norvan::refdata;

namespace {

/// Counts UTF-8 characters, checking the encoding on the way.
bool validUtf8(std::string_view s, std::size_t& characters) {
    characters = 0;
    for (std::size_t i = 0; i < s.size(); ++characters) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::size_t characters = 0;
    NORVAN_FUZZ_CHECK(validUtf8(refdata::latin1ToUtf8(bytes), characters));
    NORVAN_FUZZ_CHECK(characters == bytes.size());

    try {
        const refdata::BankCodeRecord record = refdata::parseBankCodeRecord(bytes);
        NORVAN_FUZZ_CHECK(record.blz.size() == 8);
        (void)refdata::bankCodeInsert(record);
    } catch (const refdata::BankCodeFileError&) {
    }
    try {
        const auto records = refdata::parseBankCodeFile(bytes);
        NORVAN_FUZZ_CHECK(!records.empty());
        std::size_t statements = 0;
        for (const std::string& script : refdata::bankCodeScripts(records))
            statements += script.empty() ? 0 : 1;
        NORVAN_FUZZ_CHECK(statements >= 1);
    } catch (const refdata::BankCodeFileError&) {
    }
    return 0;
}
