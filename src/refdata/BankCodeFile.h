#pragma once
// The Deutsche Bundesbank's bank sort code file (fixed-width records of 168
// characters, ISO-8859-1) and its conversion into the INSERT statements that
// fill D_blz.

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norvan::refdata {

/// A bank code file that does not have the official record layout. The
/// message names the line and the field, never more of the text than that.
class BankCodeFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// One record of the file, texts converted to UTF-8 and trailing blanks removed.
struct BankCodeRecord {
    std::string blz;              ///< Bankleitzahl, eight digits
    char merkmal = '1';           ///< '1': the record of the code itself, '2': a further branch
    std::string bezeichnung;      ///< full name of the bank
    std::string plz;              ///< postcode, five digits
    std::string ort;              ///< town
    std::string kurzbezeichnung;  ///< short name
    std::string pan;              ///< five digits or empty
    std::string bic;              ///< eleven characters, eight for some, or empty
    std::string pruefziffer;      ///< check-digit method, two characters
    std::string datensatznummer;  ///< six digits
    char aenderung = 'U';         ///< 'A', 'D', 'M' or 'U'
    char loeschung = '0';         ///< '0' or '1'
    std::string nachfolgeBlz;     ///< eight digits, "00000000" when there is none
};

/// Parses one record (without its line end). Throws BankCodeFileError.
BankCodeRecord parseBankCodeRecord(std::string_view line, long long lineNumber = 1);

/// Parses the whole file content: one record per line (CR LF, LF or CR),
/// empty lines at the end allowed. Throws BankCodeFileError for a malformed
/// record, for a file without a single record, and for records out of the
/// file's order (ascending bank codes, each code's record of Merkmal 1 first
/// and only once).
std::vector<BankCodeRecord> parseBankCodeFile(std::string_view content);

/// Reads and parses a file. Throws BankCodeFileError (also when it cannot be read).
std::vector<BankCodeRecord> readBankCodeFile(const std::filesystem::path& file);

/// The INSERT statement for one record, in the form the D_blz loads use.
/// Every text is written as a T-SQL literal with inner quotes doubled.
std::string bankCodeInsert(const BankCodeRecord& record);

/// The three load scripts: consecutive slices of the records in file order,
/// the first slices one statement longer when the count does not divide by
/// three, statements separated by CR LF.
std::array<std::string, 3> bankCodeScripts(const std::vector<BankCodeRecord>& records);

/// "2020-04-20" for a file named like blz_20200420.txt, otherwise empty.
std::string bankCodeFileDate(const std::filesystem::path& file);

/// ISO-8859-1 bytes to UTF-8 (every byte is one character).
std::string latin1ToUtf8(std::string_view bytes);

}  // namespace norvan::refdata
