#pragma once
// Conversions between UTF-8 (the form of every text inside the program),
// Windows-1252 (the code page of the configuration file and of the stored
// password) and UTF-16 (files with a byte order mark, ODBC's wide API).

#include <stdexcept>
#include <string>
#include <string_view>

namespace norvan::util {

/// A text that cannot be converted (invalid UTF-8 or UTF-16, or a character
/// that the target code page lacks). The message names the position, never the text.
class EncodingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Windows-1252 bytes to UTF-8. Every byte converts: the five bytes the code
/// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
/// characters U+0081, U+008D, U+008F, U+0090 and U+009D, so that
/// utf8ToCp1252(cp1252ToUtf8(b)) == b for every byte string b.
std::string cp1252ToUtf8(std::string_view bytes);

/// UTF-8 to Windows-1252 bytes, the inverse of cp1252ToUtf8.
/// Throws EncodingError on invalid UTF-8 or a character outside Windows-1252.
std::string utf8ToCp1252(std::string_view text);

/// UTF-16 code units to UTF-8. Throws EncodingError on an unpaired surrogate
/// unless `replaceInvalid` is set, which writes U+FFFD in its place.
std::string utf16ToUtf8(std::u16string_view units, bool replaceInvalid = false);

/// UTF-8 to UTF-16 code units. Throws EncodingError on invalid UTF-8.
std::u16string utf8ToUtf16(std::string_view text);

/// Appends the UTF-16 code units of `text` to `out`, so that a long text made of
/// pieces is converted without a joined copy. Throws EncodingError on invalid
/// UTF-8, naming the byte counted from `start` (where `text` begins in the whole);
/// `out` may then hold part of the text.
void appendUtf16(std::u16string& out, std::string_view text, std::size_t start = 0);

/// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view text);

/// True when the process's character set (LC_CTYPE) is UTF-8.
bool characterSetIsUtf8();

/// Makes the process's character set UTF-8 unless it already is ("C.UTF-8",
/// else "en_US.UTF-8"); the other categories stay as they are. Process-wide
/// state: called once at program start (and by test programs), never by a
/// library. Returns characterSetIsUtf8() afterwards.
bool useUtf8CharacterSet();

/// How the bytes of a text file without a byte order mark are taken.
enum class WithoutMark {
    Cp1252,        ///< always Windows-1252 (the configuration file)
    Utf8OrCp1252,  ///< UTF-8 when they are valid UTF-8, else Windows-1252
};

/// The bytes of a text file written with Windows tools, as UTF-8: a byte order
/// mark selects UTF-8 or UTF-16 (little or big endian) and is dropped; without
/// one the bytes are read as `withoutMark` says. Throws EncodingError for
/// invalid UTF-8 after a UTF-8 mark, invalid UTF-16 after a UTF-16 mark, and for
/// zero bytes without a mark (UTF-16 that lost its mark: no Windows-1252 text
/// holds one, and reading it on would only find nothing).
std::string decodeTextFile(std::string_view bytes, WithoutMark withoutMark = WithoutMark::Cp1252);

/// The length in bytes of the blank that starts at `pos` of UTF-8 `text`, 0
/// when there is none: any Unicode white space (the ASCII ones, the no-break
/// spaces, U+2000 to U+200A, the line and paragraph separators, ...), the
/// zero width space and the byte order mark (U+FEFF), which editors leave at a
/// file's start and which look like nothing.
std::size_t blankLength(std::string_view text, std::size_t pos);

/// Moves `pos` past the blanks (as blankLength() counts them) and T-SQL comments
/// ("--" to the line's end, nested "/* */") that start there.
void skipSqlFiller(std::string_view text, std::size_t& pos);

}  // namespace norvan::util
