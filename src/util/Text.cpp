/*
 * Byte-wise text helpers for ASCII whitespace, ASCII case folding, T-SQL quoting, line splitting
 * and reading delimited values. Only the bytes a to z change case, so UTF-8 sequences pass through
 * untouched and comparisons are otherwise byte for byte. splitLines returns views into the text it
 * is given, so that text must outlive its result.
 */
#include "util/Text.h"

namespace norvan::util {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    // All-whitespace input stops with b equal to e and yields an empty string.
    return std::string(s.substr(b, e - b));
}

std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upper(c);
    return out;
}

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

bool istartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

std::string sqlLiteral(std::string_view s) {
    std::string out = "'";
    for (char c : s) {
        out += c;
        if (c == '\'') out += '\'';
    }
    out += '\'';
    return out;
}

std::string sqlBracketed(std::string_view name) {
    std::string out = "[";
    for (char c : name) {
        out += c;
        if (c == ']') out += ']';
    }
    out += ']';
    return out;
}

std::vector<TextLine> splitLines(std::string_view text) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        const std::size_t breakLength =
            text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        lines.push_back({text.substr(start, i - start), text.substr(i, breakLength)});
        i += breakLength - 1;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back({text.substr(start), {}});
    return lines;
}

bool isGoLine(std::string_view line) {
    return iequals(trim(line), "GO");
}

Delimited readDelimited(std::string_view text, std::size_t& pos, char close) {
    Delimited out;
    // Steps over the opening character, so pos must point at it on entry.
    ++pos;
    while (pos < text.size()) {
        if (text[pos] != close) {
            out.value += text[pos++];
        } else if (pos + 1 < text.size() && text[pos + 1] == close) {
            out.value += close;
            pos += 2;
        } else {
            ++pos;
            out.closed = true;
            break;
        }
    }
    return out;
}

}  // namespace norvan::util
