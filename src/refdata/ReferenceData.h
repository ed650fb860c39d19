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
    std::string date;       ///< date of the data itself (YYYY-MM-DD or a year), empty when unknown
    std::string set =
        {};  ///< the data set the script belongs to; a set is complete only as a whole
    bool substitute = false;  ///< built whole, but from another source than the product's own data
    bool supplied = false;    ///< read from a file of the reference directory
};

/// Whether every account a tax-key set books to (`MWSTKTO`, `VORST_KTO`) is in
/// the chart it is loaded with: the SKR 49 tax keys against the SKR 49 chart,
/// each tax-key template against the chart-of-accounts template of its kind of club.
struct AccountCheck {
    std::string taxKeys;     ///< script of the tax keys
    std::string chart;       ///< script of the chart
    long long accounts = 0;  ///< different accounts the tax keys book to
    std::vector<std::string>
        missing;  ///< those not in the chart ("4001", or "4298 in F5KontSonstiger")
    bool passed() const { return accounts > 0 && missing.empty(); }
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
    /// Files are read as the configuration file is: a byte order mark selects
    /// UTF-8 or UTF-16 and is dropped; without one a file is Windows-1252 unless
    /// it is valid UTF-8 (as the carried scripts are, so a copy of them reads as
    /// it is).
    /// Throws std::runtime_error when `dir` is not a directory, a file cannot
    /// be read or decoded, and std::invalid_argument for a `.sql` file
    /// whose name is no script's or for a set supplied only in part (the
    /// three bank-code slices go together).
    static ReferenceData withDirectory(const std::filesystem::path& dir);

    /// A newer Bundesbank bank-code file (official fixed-width format,
    /// ISO-8859-1) replaces the carried bank codes. Every record is checked
    /// against the record layout and every text is quoted. Throws
    /// BankCodeFileError (a std::runtime_error) and then changes nothing.
    void useBankCodeFile(const std::filesystem::path& blzFile);

    /// The exact text of a script by its name (`Memo1`, `cmdD_blz2`, ...): a
    /// carried script in place in the program, any other held by this object and
    /// its copies, so the view stays valid as long as one of them lives.
    /// Throws std::out_of_range for an unknown name.
    std::string_view script(std::string_view name) const;

    /// A copy of the text of a script, for a load that sends it. The pages of the
    /// program that a carried script lies in are given back to the system once it
    /// is copied (read again from the program file when next needed), so a run
    /// keeps the bytes of the script it is loading, not of every one it loaded.
    /// Throws std::out_of_range for an unknown name.
    std::string scriptCopy(std::string_view name) const;

    /// Whether the set that `name` belongs to is complete (may run its
    /// destructive statements against a real server). Throws std::out_of_range
    /// for an unknown name.
    bool complete(std::string_view name) const;

    /// The note for a run that leaves out the set of `name` because it is not
    /// complete: the set, the script at fault, whether it is carried or supplied,
    /// and why. Throws std::out_of_range for an unknown name.
    std::string skipNote(std::string_view name) const;

    /// The note for a run against a real server that loads `name`: for the
    /// carried bank codes, the day they are valid from and how to load the
    /// current ones; empty for every other script.
    std::string loadNote(std::string_view name) const;

    /// The account check of every pair of tax keys and chart, in a fixed order.
    std::vector<AccountCheck> accountChecks() const;

    /// One entry per script, in a fixed order.
    std::vector<ManifestEntry> manifest() const;

    /// The printable table (for a --reference-data option of the CLI), followed
    /// by the result of the account checks.
    std::string manifestTable() const;

    /// The names of every script, in manifest order.
    std::vector<std::string> scriptNames() const;

    /// The rows a script text holds: its statements that load a row (INSERT,
    /// with or without INTO) or create a function, wherever their lines break.
    static long long countRows(std::string_view text);

  private:
    class CarriedRows;
    struct Item {
        std::string_view text;                     ///< the carried bytes, or `*owned`
        std::shared_ptr<const std::string> owned;  ///< a text read or made at run time
        /// The carried script's rows, counted when first needed (null: `entry` has them).
        std::shared_ptr<const CarriedRows> carriedRows;
        ManifestEntry entry;
        bool fromSource = false;  ///< built whole from an authoritative source
        bool carried = true;      ///< the text the program carries (no file replaced it)
    };
    ReferenceData() = default;
    const Item& item(std::string_view name) const;
    Item& item(std::string_view name);
    bool setComplete(const std::string& set) const;
    bool itemComplete(const Item& i) const;
    static long long rows(const Item& i);
    static void replaceText(Item& i, std::string text);

    std::vector<Item> items_;
};

}  // namespace norvan::refdata
