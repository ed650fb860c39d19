/*
 * Reads the Bundesbank bank code file into records and turns them into the INSERT statements that
 * fill D_blz. parseBankCodeFile splits the content into lines and hands each non-empty one to
 * parseBankCodeRecord. It also checks the order across records. parseBankCodeRecord cuts each
 * fixed column using the Field constants and validates it through the digits, text and oneOf
 * helpers, which throw BankCodeFileError through fail with the line number. readBankCodeFile feeds
 * a file's bytes to the parser, bankCodeScripts splits the records into three slices of statements
 * built by bankCodeInsert, and bankCodeFileDate takes the data date from the file name alone.
 */
#include "refdata/BankCodeFile.h"

#include <fstream>
#include <iterator>
#include <regex>

#include "util/Text.h"

namespace norvan::refdata {
namespace {

// Field positions of the official record layout (1-based column, width).
struct Field {
    const char* name;
    std::size_t column;
    std::size_t width;
};
// The fields are contiguous: each starts where the previous one ends, e.g. Merkmal at 9 follows
// Bankleitzahl's columns 1 to 8, and Nachfolge-Bankleitzahl at 161 with width 8 ends at 168, which
// is kRecordLength.
constexpr Field kBlz{"Bankleitzahl", 1, 8};
constexpr Field kMerkmal{"Merkmal", 9, 1};
constexpr Field kBezeichnung{"Bezeichnung", 10, 58};
constexpr Field kPlz{"PLZ", 68, 5};
constexpr Field kOrt{"Ort", 73, 35};
constexpr Field kKurz{"Kurzbezeichnung", 108, 27};
constexpr Field kPan{"PAN", 135, 5};
constexpr Field kBic{"BIC", 140, 11};
constexpr Field kPruef{"Pruefzifferberechnungsmethode", 151, 2};
constexpr Field kSatz{"Datensatznummer", 153, 6};
constexpr Field kAend{"Aenderungskennzeichen", 159, 1};
constexpr Field kLoe{"Bankleitzahlloeschung", 160, 1};
constexpr Field kNachfolge{"Nachfolge-Bankleitzahl", 161, 8};
constexpr std::size_t kRecordLength = 168;

[[noreturn]] void fail(long long line, const std::string& what) {
    throw BankCodeFileError("bank code file, line " + std::to_string(line) + ": " + what);
}

// There is no bounds check here; it relies on parseBankCodeRecord having checked that the line is
// exactly 168 characters, so every column plus width lies inside it.
std::string_view raw(std::string_view line, const Field& f) {
    return line.substr(f.column - 1, f.width);
}

std::string_view rtrim(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Unlike allDigits, an empty string passes, so an all-blank BIC is accepted and stored empty after
// rtrim.
bool allUpperAlnum(std::string_view s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// Nothing is trimmed, so a numeric field must fill its whole width: a PLZ of "1234 " fails.
std::string digits(std::string_view line, const Field& f, long long n) {
    auto v = raw(line, f);
    if (!allDigits(v))
        fail(n, std::string(f.name) + " is not " + std::to_string(f.width) + " digits");
    return std::string(v);
}

// Text fields may hold any printable ISO-8859-1 character; control characters
// (C0, DEL and C1) never occur in a genuine file and are refused.
std::string text(std::string_view line, const Field& f, long long n) {
    // Only trailing blanks go; leading blanks stay part of the text. Bytes 0xA0 to 0xFF pass the
    // check and become two UTF-8 bytes.
    auto v = rtrim(raw(line, f));
    for (unsigned char c : v)
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            fail(n, std::string(f.name) + " holds a control character");
    return latin1ToUtf8(v);
}

// Takes only the first character, which for the one-character fields used here is the whole field.
char oneOf(std::string_view line, const Field& f, std::string_view allowed, long long n) {
    char c = raw(line, f)[0];
    if (allowed.find(c) == std::string_view::npos)
        fail(n, std::string(f.name) + " is not one of " + std::string(allowed));
    return c;
}

}  // namespace

// Each byte maps to the code point of the same value: bytes below 0x80 are copied, others become
// two bytes, e.g. 0xFC gives 0xC3 (0xC0|3) and 0xBC (0x80|0x3C). The reserve allows one extra byte
// per eight.
std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Fields are read in column order and the first invalid one throws, so the message names that
// field and the line.
BankCodeRecord parseBankCodeRecord(std::string_view line, long long n) {
    if (line.size() != kRecordLength)
        fail(n, "record has " + std::to_string(line.size()) + " characters, not " +
                    std::to_string(kRecordLength));
    BankCodeRecord r;
    r.blz = digits(line, kBlz, n);
    r.merkmal = oneOf(line, kMerkmal, "12", n);
    r.bezeichnung = text(line, kBezeichnung, n);
    r.plz = digits(line, kPlz, n);
    r.ort = text(line, kOrt, n);
    r.kurzbezeichnung = text(line, kKurz, n);
    // A blank PAN is stored empty; anything else must be five digits.
    if (rtrim(raw(line, kPan)).empty())
        r.pan.clear();
    else
        r.pan = digits(line, kPan, n);
    // Trailing blanks are trimmed, so an eight-character BIC padded with three blanks is stored as
    // eight characters; only the characters are checked, not the length.
    r.bic = std::string(rtrim(raw(line, kBic)));
    if (!allUpperAlnum(r.bic)) fail(n, "BIC is not letters and digits");
    // The check-digit method is not trimmed, so both characters must be upper-case letters or
    // digits.
    r.pruefziffer = std::string(raw(line, kPruef));
    if (!allUpperAlnum(r.pruefziffer))
        fail(n, "Pruefzifferberechnungsmethode is not two letters or digits");
    r.datensatznummer = digits(line, kSatz, n);
    r.aenderung = oneOf(line, kAend, "ADMU", n);
    r.loeschung = oneOf(line, kLoe, "01", n);
    r.nachfolgeBlz = digits(line, kNachfolge, n);
    return r;
}

std::vector<BankCodeRecord> parseBankCodeFile(std::string_view content) {
    std::vector<BankCodeRecord> records;
    // n counts every line, blank ones included, so an error gives the line's position in the file.
    long long n = 0;
    std::size_t pos = 0;
    std::size_t blankLines = 0;
    while (pos < content.size()) {
        // Either CR or LF ends a line; a CR LF pair is consumed as one end below, so it does not
        // yield an extra empty line.
        std::size_t end = content.find_first_of("\r\n", pos);
        std::string_view line =
            content.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        ++n;
        // Blank lines are only counted here. They become an error once a record follows them, so
        // blank lines are tolerated only at the end.
        if (line.empty()) {
            ++blankLines;
        } else {
            // A blank line in the middle means the file was cut or joined.
            if (blankLines > 0) fail(n, "record after an empty line");
            BankCodeRecord r = parseBankCodeRecord(line, n);
            // The file is sorted by bank code, and each code begins with its
            // one record of Merkmal 1; anything else is a joined or edited file.
            const BankCodeRecord* previous = records.empty() ? nullptr : &records.back();
            // Bank codes are all eight digits, so comparing the strings orders them numerically.
            if (previous && r.blz < previous->blz) fail(n, "bank codes out of order");
            // Example: 10000000 with Merkmal 1, 10000000 with Merkmal 2, then 10010010 with
            // Merkmal 1 pass; a new code starting with Merkmal 2, or a second Merkmal 1 for the
            // same code, fails.
            const bool newCode = !previous || r.blz != previous->blz;
            if (newCode && r.merkmal != '1') fail(n, "bank code without its record of Merkmal 1");
            if (!newCode && r.merkmal == '1')
                fail(n, "second record of Merkmal 1 for one bank code");
            records.push_back(std::move(r));
        }
        // A last line without a line end stops here, before end is used as a position.
        if (end == std::string_view::npos) break;
        pos = end + ((content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n')
                         ? 2
                         : 1);
    }
    // Empty content, or content of blank lines only, arrives here with no records.
    if (records.empty()) throw BankCodeFileError("bank code file holds no record");
    return records;
}

std::vector<BankCodeRecord> readBankCodeFile(const std::filesystem::path& file) {
    // Binary mode keeps CR bytes, so the parser sees the line ends as they are in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BankCodeFileError("cannot read bank code file " + file.string());
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw BankCodeFileError("cannot read bank code file " + file.string());
    return parseBankCodeFile(content);
}

// Values follow the column list in order; LfdNr is always 1, BANK takes the short name and
// Bezeichnung the full name.
std::string bankCodeInsert(const BankCodeRecord& r) {
    using util::sqlLiteral;
    std::string s;
    s.reserve(256);
    s += "insert into D_blz "
         "(BLZ,LfdNr,BANK,ORT,Merkmal,Bezeichnung,PAN,PLZ,BIC,Pr_Ziff,Datensatznummer,AendKz,"
         "BLZ_Loe,NACHFOLGE_BLZ) values(";
    s += sqlLiteral(r.blz);
    s += ",1,";
    s += sqlLiteral(r.kurzbezeichnung);
    s += ',';
    s += sqlLiteral(r.ort);
    s += ',';
    s += r.merkmal;  // validated to be 1 or 2
    s += ',';
    s += sqlLiteral(r.bezeichnung);
    // These five strings follow the order PAN, PLZ, BIC, Pr_Ziff, Datensatznummer of the column
    // list.
    for (const std::string* v : {&r.pan, &r.plz, &r.bic, &r.pruefziffer, &r.datensatznummer}) {
        s += ',';
        s += sqlLiteral(*v);
    }
    s += ',';
    s += sqlLiteral(std::string(1, r.aenderung));
    s += ',';
    s += sqlLiteral(std::string(1, r.loeschung));
    s += ',';
    s += sqlLiteral(r.nachfolgeBlz);
    s += ')';
    return s;
}

std::array<std::string, 3> bankCodeScripts(const std::vector<BankCodeRecord>& records) {
    std::array<std::string, 3> scripts;
    const std::size_t n = records.size();
    std::size_t begin = 0;
    for (std::size_t slice = 0; slice < 3; ++slice) {
        // The first n % 3 slices get one extra record: 10 records give slices of 4, 3 and 3
        // (indices 0 to 3, 4 to 6, 7 to 9). With fewer than three records, the later scripts stay
        // empty.
        const std::size_t size = n / 3 + (slice < n % 3 ? 1 : 0);
        std::string& text = scripts[slice];
        text.reserve(size * 240);
        for (std::size_t i = begin; i < begin + size; ++i) {
            // CR LF goes between statements, not after the last one.
            if (i > begin) text += "\r\n";
            text += bankCodeInsert(records[i]);
        }
        begin += size;
    }
    return scripts;
}

std::string bankCodeFileDate(const std::filesystem::path& file) {
    // Matching is case-insensitive and regex_match needs the whole file name to match, so
    // "old_blz_20200420.txt" gives empty. The digits are not checked to be a real date.
    static const std::regex pattern(R"(blz_(\d{4})(\d{2})(\d{2})\.txt)", std::regex::icase);
    std::smatch m;
    const std::string name = file.filename().string();
    if (!std::regex_match(name, m, pattern)) return {};
    return m[1].str() + "-" + m[2].str() + "-" + m[3].str();
}

}  // namespace norvan::refdata
