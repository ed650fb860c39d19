#pragma once
// The reference data scripts the program carries: chart-of-accounts and
// tax-key templates, help topics, bank codes, sports federations and sports,
// the due-date function and the depreciation table. Each script is the exact
// text the stages send; the manifest says for each how many rows the product
// ships, how many this program carries, where they come from, and whether
// the set is complete enough to replace a customer's data.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace norvan::refdata {

struct ManifestEntry {
    std::string name;       ///< script name, such as "Memo1" or "cmdD_blz2"
    long long shippedRows;  ///< rows the product ships in this script
    long long carriedRows;  ///< rows this program carries (counted in the text)
    bool complete;          ///< the script's whole set may run its destructive statements
    std::string source;     ///< where the rows come from
    std::string date;       ///< date of the source (YYYY-MM-DD), empty when unknown
    std::string set =
        {};  ///< the data set the script belongs to; a set is complete only as a whole
};

class ReferenceData {
  public:
    /// The data carried in the program.
    static ReferenceData builtIn();

    /// A person's full data set: files of the same names and forms in `dir`
    /// (`Memo1.sql`, `cmdD_blz1.sql`, ...) replace the carried ones. The
    /// directory is trusted input: its texts run unchanged with the updater's
    /// rights, so it must be writable only by whoever runs the updater. The
    /// rows of each file are counted (the manifest shows the file and the day
    /// it was last written), and a set counts as complete only when
    /// every one of its scripts holds the product's row count. A file that
    /// is an exact copy of the carried script changes nothing.
    /// Throws std::runtime_error when `dir` is not a directory, a file cannot
    /// be read or is not UTF-8, and std::invalid_argument for a `.sql` file
    /// whose name is no script's or for a set supplied only in part (the
    /// three bank-code slices go together).
    static ReferenceData withDirectory(const std::filesystem::path& dir);

    /// A newer Bundesbank bank-code file (official fixed-width format,
    /// ISO-8859-1) replaces the carried bank codes. Every record is checked
    /// against the record layout and every text is quoted. Throws
    /// BankCodeFileError (a std::runtime_error) and then changes nothing.
    void useBankCodeFile(const std::filesystem::path& blzFile);

    /// The exact text of a script by its name (`Memo1`, `cmdD_blz2`, ...).
    /// Throws std::out_of_range for an unknown name.
    const std::string& script(std::string_view name) const;

    /// Whether the set that `name` belongs to is complete (may run its
    /// destructive statements against a real server). Throws std::out_of_range
    /// for an unknown name.
    bool complete(std::string_view name) const;

    /// One entry per script, in a fixed order.
    std::vector<ManifestEntry> manifest() const;

    /// The printable table (for a --reference-data option of the CLI).
    std::string manifestTable() const;

    /// The names of every script, in manifest order.
    std::vector<std::string> scriptNames() const;

    /// The rows a script text holds: its lines that begin (after blanks) with
    /// INSERT INTO or CREATE FUNCTION, in any case.
    static long long countRows(std::string_view text);

  private:
    struct Item {
        std::shared_ptr<const std::string> text;
        ManifestEntry entry;
        bool fromSource = false;  ///< built whole from an authoritative source
    };
    ReferenceData() = default;
    const Item& item(std::string_view name) const;
    Item& item(std::string_view name);
    bool setComplete(const std::string& set) const;

    std::vector<Item> items_;
};

}  // namespace norvan::refdata
