// The connection-string reader: the parse, a value's quoting read back, and
// the redaction of a password written in it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "db/Connection.h"
#include "db/ConnectionString.h"

namespace db = norvan::db;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    try {
        const auto items = db::parseConnectionString(text);
        for (const db::ConnectionItem& item : items) (void)db::findItem(items, item.key);
    } catch (const db::Error&) {
    }
    (void)db::redact(std::string(text), text);

    // Any value, quoted as the configuration writes it, reads back as itself.
    const std::string quoted = db::quoteItemValue(text);
    const auto items =
        db::parseConnectionString("Provider=SQLOLEDB.1;Password=" + quoted + ";\r\nUser ID=sa;");
    NORVAN_FUZZ_CHECK(db::findItem(items, "Password") == std::string(text));
    NORVAN_FUZZ_CHECK(db::findItem(items, "User ID") == "sa");

    // Nothing of the password is left when it is written in a connection string
    // that a driver echoes: between the items around it only "***" and
    // separators remain, however the value is quoted.
    const std::string before = "Provider=SQLOLEDB.1;Password=";
    const std::string after = "User ID=sa;";
    if (text.size() >= 1 && (before + "***;\r\n" + after).find(text) == std::string::npos) {
        const std::string shown = db::redact(before + quoted + ";\r\n" + after, text);
        NORVAN_FUZZ_CHECK(shown.starts_with(before + "***") && shown.ends_with(after));
        const std::string_view middle = std::string_view(shown).substr(
            before.size(), shown.size() - before.size() - after.size());
        NORVAN_FUZZ_CHECK(middle.find_first_not_of("*;\r\n") == std::string_view::npos);
    }
    return 0;
}
