#include "db/ConnectionString.h"

#include "db/Connection.h"
#include "util/Text.h"

namespace norvan::db {

namespace {

// The white space util::trim drops from a plain value, so a value that begins
// or ends with any of it is quoted.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

void skipSpace(std::string_view s, std::size_t& pos) {
    while (pos < s.size() && isSpace(s[pos])) ++pos;
}

// Reads a value that starts with `open` at `pos`; a doubled `close` stands for itself.
std::string readQuoted(std::string_view s, std::size_t& pos, char close, const std::string& key) {
    util::Delimited quoted = util::readDelimited(s, pos, close);
    if (!quoted.closed)
        throw Error("The connection string is malformed: the value of '" + key +
                    "' has no closing quote.");
    return std::move(quoted.value);
}

}  // namespace

std::vector<ConnectionItem> parseConnectionString(std::string_view s) {
    std::vector<ConnectionItem> items;
    std::size_t pos = 0;
    while (pos < s.size()) {
        skipSpace(s, pos);
        if (pos >= s.size()) break;
        if (s[pos] == ';') {
            ++pos;
            continue;
        }
        std::size_t eq = s.find_first_of("=;", pos);
        if (eq == std::string_view::npos || s[eq] == ';') {
            // A key without a value: kept with an empty value.
            std::size_t end = eq == std::string_view::npos ? s.size() : eq;
            items.push_back({util::trim(s.substr(pos, end - pos)), {}});
            pos = end;
            continue;
        }
        ConnectionItem item{util::trim(s.substr(pos, eq - pos)), {}};
        pos = eq + 1;
        skipSpace(s, pos);
        char first = pos < s.size() ? s[pos] : ';';
        if (first == '"' || first == '\'' || first == '{') {
            item.value = readQuoted(s, pos, first == '{' ? '}' : first, item.key);
            skipSpace(s, pos);
            if (pos < s.size() && s[pos] != ';')
                throw Error(
                    "The connection string is malformed: text follows the quoted value of '" +
                    item.key + "'.");
        } else {
            std::size_t end = s.find(';', pos);
            if (end == std::string_view::npos) end = s.size();
            item.value = util::trim(s.substr(pos, end - pos));
            pos = end;
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::optional<std::string> findItem(const std::vector<ConnectionItem>& items,
                                    std::string_view key) {
    std::optional<std::string> found;
    for (const auto& item : items)
        if (util::iequals(item.key, key)) found = item.value;
    return found;
}

std::string quoteItemValue(std::string_view value) {
    // Only what the reader would take apart needs quotes: a ";", an opening
    // quote or brace, white space it would trim, and a line break (the items
    // are written one a line, and a plain value read line by line, as redact
    // reads a driver's message, would end there). Anything else stays as written.
    bool plain =
        value.find_first_of(";\r\n") == std::string_view::npos &&
        (value.empty() || (!isSpace(value.front()) && !isSpace(value.back()) &&
                           value.front() != '{' && value.front() != '"' && value.front() != '\''));
    if (plain) return std::string(value);
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

namespace {

bool isKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Where the value that starts at `pos` ends: a braced or quoted value at its
// closing mark (or the line's end when it has none), a plain one at ";" or the line's end.
std::size_t valueEnd(std::string_view s, std::size_t pos) {
    auto lineEnd = [&](std::size_t from) {
        std::size_t end = s.find_first_of("\r\n", from);
        return end == std::string_view::npos ? s.size() : end;
    };
    if (pos >= s.size()) return pos;
    const char open = s[pos];
    // A closed quote or brace ends the value even past a line break: a password
    // holding one is quoted, and stopping at the break would show its rest.
    // An unclosed one ends at its line, so the rest of a message stays readable.
    if (open == '{') {
        // "}}" stands for "}" in the standard form, FreeTDS's ends at "};":
        // either way the value reaches at least to the first "};".
        std::size_t end = s.find("};", pos);
        return end == std::string_view::npos ? lineEnd(pos) : end + 1;
    }
    if (open == '"' || open == '\'') {
        for (std::size_t i = pos + 1; i < s.size(); ++i) {
            if (s[i] != open) continue;
            if (i + 1 < s.size() && s[i + 1] == open) {
                ++i;
                continue;
            }
            return i + 1;
        }
        return lineEnd(pos);
    }
    std::size_t end = s.find_first_of(";\r\n", pos);
    return end == std::string_view::npos ? s.size() : end;
}

// Blanks the value of every "Password=" and "PWD=" item in `text`.
void redactPasswordItems(std::string& text) {
    const std::string upper = util::upperAscii(text);
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = 0; at < upper.size(); ++at) {
        std::size_t keyLength = upper.compare(at, 8, "PASSWORD") == 0 ? 8
                                : upper.compare(at, 3, "PWD") == 0    ? 3
                                                                      : 0;
        if (keyLength == 0 || (at > 0 && isKeyChar(upper[at - 1]))) continue;
        std::size_t pos = at + keyLength;
        while (pos < upper.size() && (upper[pos] == ' ' || upper[pos] == '\t')) ++pos;
        if (pos >= upper.size() || upper[pos] != '=') continue;
        ++pos;
        while (pos < upper.size() && (upper[pos] == ' ' || upper[pos] == '\t')) ++pos;
        std::size_t end = valueEnd(text, pos);
        if (end == pos) continue;
        out.append(text, copied, pos - copied);
        out += "***";
        copied = end;
        at = end - 1;
    }
    if (copied == 0) return;
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}

}  // namespace

namespace {

// Bytes of a word: ASCII letters, digits and "_", and every byte of a UTF-8
// sequence (non-ASCII letters are mostly what a password holds beyond ASCII).
bool isWordByte(char c) {
    return isKeyChar(c) || static_cast<unsigned char>(c) >= 0x80;
}

// Whether the neighbour `c` continues the secret's edge `edge` into a longer word.
bool joins(char c, char edge) {
    return isWordByte(c) && isWordByte(edge);
}

}  // namespace

namespace {

// Every occurrence of `secret` that stands whole, as "***".
std::string redactBareSecret(std::string text, std::string_view secret) {
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = text.find(secret); at != std::string::npos;) {
        const std::size_t end = at + secret.size();
        const bool wholeBefore = at == 0 || !joins(text[at - 1], secret.front());
        const bool wholeAfter = end == text.size() || !joins(text[end], secret.back());
        if (!wholeBefore || !wholeAfter) {
            at = text.find(secret, at + 1);
            continue;
        }
        out.append(text, copied, at - copied);
        out += "***";
        copied = end;
        at = text.find(secret, end);
    }
    if (copied == 0) return text;
    out.append(text, copied, std::string::npos);
    return out;
}

}  // namespace

std::string redact(std::string text, std::string_view secret) {
    // The items first: a secret blanked inside a quoted value would leave its
    // quotes unbalanced, and the item's end could no longer be found.
    redactPasswordItems(text);
    if (secret.size() < kMinBareSecretLength) return text;
    return redactBareSecret(std::move(text), secret);
}

bool isSqlServerProvider(std::string_view provider) {
    const std::string p = util::upperAscii(util::trim(provider));
    return p == "SQLOLEDB" || p == "SQLOLEDB.1" || p.starts_with("SQLNCLI") ||
           p.starts_with("MSOLEDBSQL");
}

std::string unsupportedProviderMessage(std::string_view provider) {
    if (util::iequals(util::trim(provider), "ERROR"))
        return "No database provider is configured (Provider=ERROR): the configuration "
               "file is missing or names no provider.";
    return "The database provider '" + std::string(provider) +
           "' is not supported; use SQLOLEDB, SQLNCLI or MSOLEDBSQL.";
}

}  // namespace norvan::db
