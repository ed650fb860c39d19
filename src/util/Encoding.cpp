/*
 * Converts text between UTF-8, Windows-1252 and UTF-16, reads text files by their byte order mark,
 * and skips blanks and comments in SQL text. One strict decoder, decodeUtf8, checks each sequence.
 * forEachCodePoint wraps it and throws EncodingError naming the byte; utf8ToCp1252 and appendUtf16
 * build on it, while isValidUtf8 and blankLength call the decoder directly. Windows-1252 uses the
 * 32-entry table in both directions: bytes 0x80 to 0x9F go through it, and every other byte equals
 * its code point. decodeTextFile picks the path from the mark; UTF-16 goes through utf16Units and
 * then utf16ToUtf8.
 */
#include "util/Encoding.h"

#include <langinfo.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <cstring>

namespace norvan::util {

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of Windows-1252 equals Latin-1.
// The undefined bytes map to the C1 control of the same number.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The byte count follows the code point's range. For example, 0xE9 is below 0x800, so it takes two
// bytes: 0xC0|0x03 = 0xC3, then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes the code point at `pos` and advances `pos`; nothing on invalid input.
bool decodeUtf8(std::string_view s, std::size_t& pos, char32_t& cp) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // The caller must ensure pos < s.size(); the function itself does not check this first byte.
    unsigned char b0 = byte(pos);
    std::size_t len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        ++pos;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        // The lead byte's mask keeps its payload bits. `min` is the smallest code point this
        // length may carry, so overlong forms can be rejected later.
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return false;
    }
    // A sequence cut off by the end of the text is rejected before any continuation byte is read
    // past the end.
    if (pos + len > s.size()) return false;
    for (std::size_t i = 1; i < len; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // This rejects overlong forms (C0 80 decodes to 0, which is below 0x80), values above
    // U+10FFFF, and surrogate halves.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    // `pos` moves only on success, so after a failure it still points at the lead byte.
    pos += len;
    return true;
}

// Calls `take(codePoint, bytePosition)` for every code point of `text`.
// Throws EncodingError at the first invalid sequence, naming its byte counted from
// `start`, where `text` begins in a longer one.
template <typename Take>
void forEachCodePoint(std::string_view text, Take take, std::size_t start = 0) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t at = pos;
        char32_t cp;
        // The reported position is `start + at`, which places the error within the longer text
        // that `text` was cut from.
        if (!decodeUtf8(text, pos, cp))
            throw EncodingError("Invalid UTF-8 at byte " + std::to_string(start + at) + ".");
        take(cp, at);
    }
}

}  // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        // Byte 0xE9 becomes U+00E9, that is C3 A9. Only 0x80 to 0x9F consult the table.
        appendUtf8(out, (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : char32_t{b});
    }
    return out;
}

std::string utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachCodePoint(text, [&](char32_t cp, std::size_t at) {
        // These ranges map back to the same byte. U+0080 to U+009F fall through to the table scan,
        // where the undefined bytes' C1 controls keep the round trip exact.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            return;
        }
        for (std::size_t i = 0; i < kHigh.size(); ++i) {
            if (kHigh[i] == cp) {
                out += static_cast<char>(0x80 + i);
                return;
            }
        }
        // Unlike the decoding error, this position counts from the start of `text` alone.
        throw EncodingError("The character at byte " + std::to_string(at) +
                            " has no Windows-1252 form.");
    });
    return out;
}

std::string utf16ToUtf8(std::u16string_view units, bool replaceInvalid) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        // A high surrogate followed by a low one forms one code point. For example, D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            if (!replaceInvalid)
                throw EncodingError("Unpaired UTF-16 surrogate at unit " + std::to_string(i) + ".");
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    appendUtf16(out, text);
    return out;
}

void appendUtf16(std::u16string& out, std::string_view text, std::size_t start) {
    forEachCodePoint(
        text,
        [&](char32_t cp, std::size_t) {
            // This is the inverse of the pairing above: 0x1F600 − 0x10000 = 0xF600, and 0xF600 >>
            // 10 = 0x3D gives D83D, while 0xF600 & 0x3FF = 0x200 gives DE00.
            if (cp >= 0x10000) {
                cp -= 0x10000;
                out += static_cast<char16_t>(0xD800 + (cp >> 10));
                out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            } else {
                out += static_cast<char16_t>(cp);
            }
        },
        start);
}

bool isValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    char32_t cp;
    while (pos < text.size())
        if (!decodeUtf8(text, pos, cp)) return false;
    // An empty text counts as valid.
    return true;
}

bool characterSetIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    // Only the exact spelling "UTF-8" counts.
    return codeset && std::strcmp(codeset, "UTF-8") == 0;
}

bool useUtf8CharacterSet() {
    if (characterSetIsUtf8()) return true;
    // Only LC_CTYPE is set. The check is repeated because both locales may be missing, in which
    // case the result is false.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "en_US.UTF-8");
    return characterSetIsUtf8();
}

namespace {

std::u16string utf16Units(std::string_view bytes, bool bigEndian) {
    // An odd length is rejected here with the prefix that utf16FileText looks for.
    if (bytes.size() % 2 != 0)
        throw EncodingError("The text is not valid UTF-16: its length is an odd number of bytes.");
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        auto first = static_cast<unsigned char>(bytes[2 * i]);
        auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return units;
}

std::string utf16FileText(std::string_view bytes, bool bigEndian) {
    try {
        return utf16ToUtf8(utf16Units(bytes, bigEndian));
    } catch (const EncodingError& e) {
        const std::string_view what = e.what();
        // The odd-length message already carries the prefix; any other error gets the prefix added
        // once.
        if (what.starts_with("The text is not valid UTF-16")) throw;
        throw EncodingError("The text is not valid UTF-16: " + std::string(what));
    }
}

}  // namespace

std::string decodeTextFile(std::string_view bytes, WithoutMark withoutMark) {
    // The UTF-8 mark is tested first. After validation, the bytes after the mark are returned
    // unchanged.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        if (!isValidUtf8(bytes))
            throw EncodingError(
                "The text is not valid UTF-8 although it begins with a UTF-8 byte order mark.");
        return std::string(bytes);
    }
    if (bytes.starts_with("\xFF\xFE")) return utf16FileText(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return utf16FileText(bytes.substr(2), true);
    // This test comes after the mark checks, so UTF-16 that has a mark still gets through.
    if (bytes.find('\0') != std::string_view::npos)
        throw EncodingError(
            "The text holds zero bytes, as UTF-16 without a byte order mark does; "
            "save it as Windows-1252 (ANSI) or with a byte order mark.");
    // A file that fails UTF-8 validation falls back to Windows-1252, which accepts every byte.
    if (withoutMark == WithoutMark::Utf8OrCp1252 && isValidUtf8(bytes)) return std::string(bytes);
    return cp1252ToUtf8(bytes);
}

std::size_t blankLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const auto b = static_cast<unsigned char>(text[pos]);
    // The ASCII blanks are the space plus tab through carriage return (0x09 to 0x0D).
    if (b < 0x80) return (b == ' ' || (b >= '\t' && b <= '\r')) ? 1 : 0;
    std::size_t end = pos;
    char32_t cp;
    // Invalid UTF-8 counts as no blank rather than an error, so skipSqlFiller stops there.
    if (!decodeUtf8(text, end, cp)) return 0;
    const bool blank = cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200B) ||
                       cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
                       cp == 0x3000 || cp == 0xFEFF;
    // The result is the sequence's byte length: 2 for U+00A0 and 3 for U+3000.
    return blank ? end - pos : 0;
}

void skipSqlFiller(std::string_view text, std::size_t& pos) {
    for (;;) {
        while (std::size_t n = blankLength(text, pos)) pos += n;
        if (text.substr(pos, 2) == "--") {
            // The newline itself stays, and the next pass skips it as a blank. A last line without
            // a newline runs to the end.
            pos = text.find('\n', pos);
            if (pos == std::string_view::npos) pos = text.size();
        } else if (text.substr(pos, 2) == "/*") {
            int depth = 0;
            while (pos < text.size()) {
                if (text.substr(pos, 2) == "/*") {
                    ++depth, pos += 2;
                } else if (text.substr(pos, 2) == "*/") {
                    pos += 2;
                    if (--depth == 0) break;
                } else {
                    ++pos;
                }
            }
        } else {
            return;
        }
    }
}

}  // namespace norvan::util
