#pragma once
// Small text helpers shared by every component. Texts are UTF-8 std::string.

#include <string>
#include <string_view>
#include <vector>

namespace norvan::util {

/// Removes white space (blank, tab, CR, LF, FF, VT) at both ends.
std::string trim(std::string_view s);

/// Upper-cases the letters a to z only; every other byte stays as it is
/// (umlauts and other UTF-8 sequences are left alone, as the product does).
std::string upperAscii(std::string_view s);

/// Compares two texts without regard to the case of a to z.
bool iequals(std::string_view a, std::string_view b);

/// True when `s` begins with `prefix`, case of a to z ignored.
bool istartsWith(std::string_view s, std::string_view prefix);

/// One line of a text and the line break that ended it ("" for the last line without one).
struct TextLine {
    std::string_view text;
    std::string_view ending;
};

/// The lines of a text, split at CR LF, a lone CR or a lone LF. A line break at the
/// very end opens no further line.
std::vector<TextLine> splitLines(std::string_view text);

/// A value read between delimiters: the character at `pos` opens it, `close` ends
/// it, and a doubled `close` stands for one. `closed` is false when the text ended
/// first (`value` then holds what was read). `pos` is left past the closing character.
struct Delimited {
    std::string value;
    bool closed = false;
};
Delimited readDelimited(std::string_view text, std::size_t& pos, char close);

/// True for a script's batch separator: a line that, trimmed, reads GO in any case.
bool isGoLine(std::string_view line);

/// The text in single quotes with every single quote inside doubled: a T-SQL string literal.
std::string sqlLiteral(std::string_view s);

/// The name in brackets with every ] inside doubled: a T-SQL delimited identifier.
std::string sqlBracketed(std::string_view name);

}  // namespace norvan::util
