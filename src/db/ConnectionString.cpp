#include "db/ConnectionString.h"

#include "db/Connection.h"
#include "util/Text.h"

namespace norvan::db {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void skipSpace(std::string_view s, std::size_t& pos) {
    while (pos < s.size() && isSpace(s[pos])) ++pos;
}

// Reads a value that starts with `open` at `pos`; a doubled `close` stands for itself.
std::string readQuoted(std::string_view s, std::size_t& pos, char close, const std::string& key) {
    std::string value;
    ++pos;
    for (;;) {
        if (pos >= s.size())
            throw Error("The connection string is malformed: the value of '" + key +
                        "' has no closing quote.");
        if (s[pos] == close) {
            if (pos + 1 < s.size() && s[pos + 1] == close) {
                value += close;
                pos += 2;
                continue;
            }
            ++pos;
            return value;
        }
        value += s[pos++];
    }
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
                throw Error("The connection string is malformed: text follows the quoted value of '" +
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

std::optional<std::string> findItem(const std::vector<ConnectionItem>& items, std::string_view key) {
    std::optional<std::string> found;
    for (const auto& item : items)
        if (util::iequals(item.key, key)) found = item.value;
    return found;
}

std::string quoteItemValue(std::string_view value) {
    bool plain = value.find_first_of(";\"'") == std::string_view::npos &&
                 (value.empty() || (!isSpace(value.front()) && !isSpace(value.back()) &&
                                    value.front() != '{'));
    if (plain) return std::string(value);
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string redact(std::string text, std::string_view secret) {
    if (secret.empty()) return text;
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + 3))
        text.replace(at, secret.size(), "***");
    return text;
}

}  // namespace norvan::db
