/*
 * Holds the reference data scripts the migration loads, as a list of Items built once from the
 * embedded manifest and scripts. Items can then be replaced by files from a directory or by
 * scripts generated from a bank code file. Each item has its text, borrowed from the embedded
 * bytes or owned, a ManifestEntry, and flags that decide completeness. A set counts as complete
 * only if none of its scripts is a substitute and each one either comes from its source or holds
 * exactly the shipped row count. Carried scripts are counted lazily through CarriedRows, while
 * replaced texts are counted at once. The notes, the manifest table and the account check between
 * tax-key and chart scripts all read these same items.
 */
#include "refdata/ReferenceData.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "refdata/BankCodeFile.h"
#include "refdata/Embedded.h"
#include "refdata/ScriptStatements.h"
#include "util/Encoding.h"
#include "util/Text.h"

namespace norvan::refdata {
namespace {

constexpr std::string_view kManifestFile = "manifest.tsv";
// useBankCodeFile replaces these three together: slice k of the generated statements goes to
// kBankScripts[k].
constexpr std::string_view kBankScripts[] = {"cmdD_blz1", "cmdD_blz2", "cmdD_blz3"};

// The tax keys and the chart each set is loaded with, table by table.
struct ChartPair {
    // Each pair of tables maps a table named in the tax-key script, matched case-insensitively, to
    // the chart table its accounts must be found in.
    std::string_view taxKeys, chart;
    std::vector<std::pair<std::string_view, std::string_view>> tables;  // tax-key, chart table
};
const std::vector<ChartPair>& chartPairs() {
    static const std::vector<ChartPair> pairs = {
        {"cmdF5DATSKR49", "cmdSKR49", {{"F5DATSKR49", "F5SKR49"}}},
        {"Memo2",
         "Memo1",
         {{"F5DatKulturverein", "F5KontKulturverein"},
          {"F5DatKulturUndSportverein", "F5KontKulturvereinUndSportverein"},
          {"F5DatMitBezahltenSport", "F5KontMitBezahltenSport"},
          {"F5DatMonosportverein", "F5KontMonosportverein"},
          {"F5DatSonstiger", "F5KontSonstiger"},
          {"F5DatSportvereinMitAnlagevermogen", "F5KontSportvereinMitAnlagevermogen"},
          {"F5DatSportvereinOhneAnlagevermogen", "F5KontSportvereinOhneAnlagevermogen"}}},
    };
    return pairs;
}

// An account number as the scripts write it ("4001", "4001.00"); nullopt for anything else.
std::optional<long long> accountNumber(const std::optional<std::string>& value) {
    // "4001.00" gives 4001, while "4001.50", ".00" and "40a1" give nullopt, as does a missing or
    // empty value.
    if (!value || value->empty()) return std::nullopt;
    std::string_view digits = *value;
    if (const auto dot = digits.find('.'); dot != std::string_view::npos) {
        if (digits.substr(dot + 1).find_first_not_of('0') != std::string_view::npos)
            return std::nullopt;
        digits = digits.substr(0, dot);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::stoll(std::string(digits));
}

// A linear search by exact name. A name that is not embedded means the build lacks a file, so this
// throws logic_error rather than a runtime error.
std::string_view embedded(std::string_view fileName) {
    for (const EmbeddedFile& f : embeddedFiles())
        if (f.name == fileName) return f.data;
    throw std::logic_error("reference data file not linked in: " + std::string(fileName));
}

// Drops the program's pages that lie wholly inside `text`, carried data of the
// read-only segment: nothing in them is ever written or relocated, so the next
// read maps the same bytes again from the program file. Pages shared with
// anything else are kept. A failure only leaves the pages where they are.
void releasePages(std::string_view text) {
    // begin rounds the start up and end rounds the end down to page boundaries, so only whole
    // pages inside text are released: with 4096-byte pages and 0x3000 bytes at 0x1100, begin is
    // 0x2000, end is 0x4000, and two pages go. The madvise result is ignored.
    const long size = ::sysconf(_SC_PAGESIZE);
    if (size <= 0) return;
    const auto page = static_cast<std::uintptr_t>(size);
    const auto first = reinterpret_cast<std::uintptr_t>(text.data());
    const std::uintptr_t begin = (first + page - 1) / page * page;
    const std::uintptr_t end = (first + text.size()) / page * page;
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

// Every tab splits, so "a\t\tb" gives three fields with an empty middle and a trailing tab gives
// an empty last field; the manifest check counts on this to require exactly six.
std::vector<std::string> splitTabs(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (true) {
        std::size_t tab = line.find('\t', pos);
        fields.emplace_back(
            line.substr(pos, tab == std::string_view::npos ? std::string_view::npos : tab - pos));
        if (tab == std::string_view::npos) break;
        pos = tab + 1;
    }
    return fields;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() marks a read failure; the eof and fail state after reading to the end is expected.
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    return content;
}

// The day a supplied file was last written, as YYYY-MM-DD (UTC).
std::string fileDate(const std::filesystem::path& file) {
    // The file clock is converted to system time and floored to whole days, so the date is the UTC
    // day of the write.
    const auto written = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(file));
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(written)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::string padRight(std::string_view s, std::size_t width) {
    // Width in characters, not bytes, so umlauts do not shift the columns.
    std::size_t chars = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "Größe" is 7 bytes but 5
    // characters. Longer text is never cut.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++chars;
    std::string out(s);
    if (chars < width) out.append(width - chars, ' ');
    return out;
}

std::string padLeft(const std::string& s, std::size_t width) {
    // Counts bytes; it is used only for numbers, where bytes and characters agree.
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

}  // namespace

long long ReferenceData::countRows(std::string_view text) {
    return countLoadStatements(text);
}

// Counting reads the whole text, and the carried scripts are megabytes of the
// program's own pages: a run asks only for the sets it may load (and a set
// built whole from its source needs no count), so each is counted on demand,
// once for every copy of the data and from any thread.
class ReferenceData::CarriedRows {
  public:
    // text_ views the embedded data, which stays valid for the whole run.
    explicit CarriedRows(std::string_view text) : text_(text) {}
    long long get() const {
        // call_once lets the first caller count while concurrent callers wait, so each text is
        // counted at most once. Because builtIn shares the CarriedRows through shared_ptr, every
        // copy of the data uses the same count.
        std::call_once(once_, [this] { rows_ = countRows(text_); });
        return rows_;
    }

  private:
    std::string_view text_;
    mutable std::once_flag once_;
    mutable long long rows_ = 0;
};

long long ReferenceData::rows(const Item& i) {
    // A replaced item has had its CarriedRows reset and holds its count in the entry.
    return i.carriedRows ? i.carriedRows->get() : i.entry.carriedRows;
}

// The order matters: count first, then drop the lazy counter so rows() reads entry.carriedRows,
// then hold the text in shared ownership so the view in i.text stays valid in every copy of the
// ReferenceData.
void ReferenceData::replaceText(Item& i, std::string text) {
    i.entry.carriedRows = countRows(text);
    i.carriedRows.reset();
    i.owned = std::make_shared<const std::string>(std::move(text));
    i.text = *i.owned;
}

// The carried set, built once: the manifest file names every script with its
// set, the row count the product ships, the kind and source of its rows and
// the date of the data ("-" when none is known).
ReferenceData ReferenceData::builtIn() {
    // A function-local static is initialised once, even when several threads call this at the same
    // time; each caller gets a copy that shares the embedded views and the CarriedRows counters.
    static const ReferenceData carried = [] {
        ReferenceData data;
        std::istringstream manifest{std::string(embedded(kManifestFile))};
        std::string line;
        while (std::getline(manifest, line)) {
            // Removes a trailing CR, so a manifest with CR LF line ends reads the same.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            const auto f = splitTabs(line);
            // Only the kinds source, written and substitute are allowed. The count in f[2] goes
            // through stoll, which throws for a non-numeric value; a date of "-" is stored as
            // empty.
            if (f.size() != 6 || (f[3] != "source" && f[3] != "written" && f[3] != "substitute"))
                throw std::logic_error("malformed reference data manifest line: " + line);
            Item item;
            item.text = embedded(f[0] + ".sql");
            item.carriedRows = std::make_shared<const CarriedRows>(item.text);
            item.entry = ManifestEntry{
                f[0], std::stoll(f[2]),    0, false, f[4], f[5] == "-" ? std::string() : f[5],
                f[1], f[3] == "substitute"};
            // Only "written" scripts must match the shipped row count; source and substitute ones
            // count as from source, although a substitute is then refused by itemComplete.
            item.fromSource = f[3] != "written";
            data.items_.push_back(std::move(item));
        }
        return data;
    }();
    return carried;
}

ReferenceData ReferenceData::withDirectory(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(dir))
        throw std::runtime_error("reference data directory not found: " + dir.string());
    // Starts from a copy of the carried data, so scripts not found in the directory keep their
    // embedded text and lazy counts.
    ReferenceData data = builtIn();
    // A file with a name that is no script's would silently do nothing: refuse it.
    for (const auto& entry : fs::directory_iterator(dir)) {
        const fs::path& p = entry.path();
        // Only ".sql" files are checked; anything else in the directory is ignored.
        if (p.extension() != ".sql") continue;
        const std::string stem = p.stem().string();
        const bool known = std::any_of(data.items_.begin(), data.items_.end(),
                                       [&](const Item& i) { return i.entry.name == stem; });
        if (!known)
            throw std::invalid_argument("not a reference data script: " + p.filename().string());
    }
    // The scripts of one set are loaded one after the other after a single
    // wipe; slices from two origins could miss or repeat rows.
    for (const Item& i : data.items_) {
        bool any = false, all = true;
        for (const Item& j : data.items_) {
            if (j.entry.set != i.entry.set) continue;
            const bool supplied = fs::exists(dir / (j.entry.name + ".sql"));
            any = any || supplied;
            all = all && supplied;
        }
        // If a set has three scripts and two are in the directory, any is true and all false, so
        // this throws before any file is read.
        if (any && !all)
            throw std::invalid_argument("supply every script of the set '" + i.entry.set +
                                        "' together");
    }
    for (Item& i : data.items_) {
        const fs::path file = dir / (i.entry.name + ".sql");
        if (!fs::exists(file)) continue;
        std::string text;
        try {
            // Files without a byte order mark are decoded as UTF-8 or CP1252 as the option says; a
            // decoding failure becomes a runtime_error naming the file.
            text = util::decodeTextFile(readFile(file), util::WithoutMark::Utf8OrCp1252);
        } catch (const util::EncodingError& e) {
            throw std::runtime_error("cannot read " + file.string() + ": " + e.what());
        }
        // A copy of the carried script keeps its source and its completeness.
        if (text == i.text) continue;
        // A supplied text is no longer from source, so its set is complete only if its counted
        // rows equal the shipped count; carried becomes false, which silences loadNote.
        replaceText(i, std::move(text));
        i.entry.source = "supplied file " + file.string();
        i.entry.date = fileDate(file);
        i.entry.substitute = false;
        i.entry.supplied = true;
        i.fromSource = false;
        i.carried = false;
    }
    return data;
}

void ReferenceData::useBankCodeFile(const std::filesystem::path& blzFile) {
    // The file is read and split before any item changes, so a malformed file throws with the data
    // untouched.
    const auto records = readBankCodeFile(blzFile);
    auto scripts = bankCodeScripts(records);
    const std::string source =
        "Deutsche Bundesbank bank sort code file " + blzFile.filename().string();
    // Empty when the file name does not follow the blz_YYYYMMDD.txt form.
    const std::string date = bankCodeFileDate(blzFile);
    for (std::size_t k = 0; k < 3; ++k) {
        Item& i = item(kBankScripts[k]);
        replaceText(i, std::move(scripts[k]));
        i.entry.source = source;
        i.entry.date = date;
        i.entry.substitute = false;
        i.entry.supplied = false;
        // Built whole from the Bundesbank file, the three scripts count as complete whatever their
        // row count.
        i.fromSource = true;
        i.carried = false;
    }
}

// The first item with exactly this name; an unknown name throws out_of_range.
const ReferenceData::Item& ReferenceData::item(std::string_view name) const {
    for (const Item& i : items_)
        if (i.entry.name == name) return i;
    throw std::out_of_range("unknown reference data script: " + std::string(name));
}

ReferenceData::Item& ReferenceData::item(std::string_view name) {
    // Reuses the const lookup; the cast only removes the const this call itself added, as *this is
    // not const here.
    return const_cast<Item&>(std::as_const(*this).item(name));
}

std::string_view ReferenceData::script(std::string_view name) const {
    // The view points into the embedded bytes or the owned string and lasts only as long as that
    // storage.
    return item(name).text;
}

std::string ReferenceData::scriptCopy(std::string_view name) const {
    const Item& i = item(name);
    std::string copy(i.text);
    // After copying, carried text's pages are given back to the system; owned strings are heap
    // memory and are never passed to madvise.
    if (!i.owned) releasePages(i.text);
    return copy;
}

// A substitute never replaces a customer's rows, whatever its count.
bool ReferenceData::itemComplete(const Item& i) const {
    if (i.entry.substitute) return false;
    // A written script with 980 of 1000 shipped rows is incomplete; one from source is complete at
    // any count.
    return i.fromSource || rows(i) == i.entry.shippedRows;
}

bool ReferenceData::setComplete(const std::string& set) const {
    // Items of other sets pass trivially, so a set name no item carries counts as complete.
    return std::all_of(items_.begin(), items_.end(),
                       [&](const Item& i) { return i.entry.set != set || itemComplete(i); });
}

std::string ReferenceData::skipNote(std::string_view name) const {
    const std::string& set = item(name).entry.set;
    // The script at fault: `name` itself where it is, else the first of its set.
    const Item* fault = &item(name);
    // If the named script is complete itself, the note blames the first incomplete script of its
    // set in manifest order; if none is incomplete, it names `name`.
    if (itemComplete(*fault))
        for (const Item& i : items_)
            if (i.entry.set == set && !itemComplete(i)) {
                fault = &i;
                break;
            }
    const ManifestEntry& e = fault->entry;
    std::string note = "Reference data set \"" + set +
                       "\" is left out and the rows in place are kept: " + e.name + " (" +
                       (e.supplied ? e.source : "carried in the program") + ") ";
    if (e.substitute) {
        note += "is a substitute, not the product's own data";
    } else {
        note += "holds " + std::to_string(rows(*fault)) + " of the " +
                std::to_string(e.shippedRows) + " rows the product ships";
    }
    // The note for a carried script ends with the option that supplies the product's file; a
    // supplied script's note names the supplied source instead.
    note += e.supplied ? "." : "; supply the product's file with --reference-dir.";
    return note;
}

std::string ReferenceData::loadNote(std::string_view name) const {
    const bool bankCodes =
        std::find(std::begin(kBankScripts), std::end(kBankScripts), name) != std::end(kBankScripts);
    const Item& i = item(name);
    // Only the three bank code scripts get a note, and only while still carried; a generated or
    // supplied one gives empty. The date comes from the manifest and may be empty.
    if (!bankCodes || !i.carried) return {};
    return "The carried bank codes are valid from " + i.entry.date +
           "; --bank-codes FILE takes the current file from the Bundesbank.";
}

std::vector<AccountCheck> ReferenceData::accountChecks() const {
    // For each pair, the chart's account numbers are gathered by upper-cased table name. Then each
    // tax-key row in a listed table contributes its two account columns, recording which chart
    // tables it is booked against and which lack it; missing or non-numeric accounts are skipped.
    std::vector<AccountCheck> checks;
    for (const ChartPair& pair : chartPairs()) {
        std::map<std::string, std::set<long long>> chart;  // upper-cased table: accounts
        for (const InsertRow& row : insertRows(script(pair.chart)))
            if (const auto account = accountNumber(row.value("KONTONR")))
                chart[util::upperAscii(row.table)].insert(*account);
        // Per account: the charts it is booked against and those that lack it.
        std::map<long long, std::pair<std::set<std::string>, std::set<std::string>>> accounts;
        for (const InsertRow& row : insertRows(script(pair.taxKeys))) {
            const auto match =
                std::find_if(pair.tables.begin(), pair.tables.end(),
                             [&](const auto& t) { return util::iequals(t.first, row.table); });
            if (match == pair.tables.end()) continue;
            const std::string chartTable(match->second);
            for (const char* column : {"MWSTKTO", "VORST_KTO"}) {
                const auto account = accountNumber(row.value(column));
                if (!account) continue;
                auto& [booked, lacking] = accounts[*account];
                booked.insert(chartTable);
                // operator[] creates an empty set for a chart table with no rows in the chart
                // script, so every account booked against that table is lacking.
                if (!chart[util::upperAscii(chartTable)].count(*account))
                    lacking.insert(chartTable);
            }
        }
        // accounts counts distinct account numbers across all tables of the pair, not rows.
        AccountCheck check{std::string(pair.taxKeys),
                           std::string(pair.chart),
                           static_cast<long long>(accounts.size()),
                           {}};
        for (const auto& [account, tables] : accounts) {
            const auto& [booked, lacking] = tables;
            if (lacking.empty()) continue;
            std::string entry = std::to_string(account);
            // When every chart the account is booked against lacks it, only the number is listed.
            // If 4001 is booked against A and B but missing only in B, the entry is "4001 in B";
            // exchange gives " in " first and ", " after.
            if (lacking != booked) {  // missing from some charts only: name them
                const char* sep = " in ";
                for (const std::string& t : lacking) entry += std::exchange(sep, ", ") + t;
            }
            check.missing.push_back(std::move(entry));
        }
        checks.push_back(std::move(check));
    }
    return checks;
}

bool ReferenceData::complete(std::string_view name) const {
    return setComplete(item(name).entry.set);
}

std::vector<ManifestEntry> ReferenceData::manifest() const {
    std::vector<ManifestEntry> out;
    out.reserve(items_.size());
    for (const Item& i : items_) {
        out.push_back(i.entry);
        // Fills the two computed fields, counting any carried script not counted yet.
        out.back().carriedRows = rows(i);
        out.back().complete = setComplete(i.entry.set);
    }
    return out;
}

std::vector<std::string> ReferenceData::scriptNames() const {
    std::vector<std::string> names;
    for (const Item& i : items_) names.push_back(i.entry.name);
    return names;
}

std::string ReferenceData::manifestTable() const {
    const auto entries = manifest();
    // The minimum widths are the lengths of the headers "Script" and "Set".
    std::size_t wName = 6, wSet = 3;
    for (const auto& e : entries) {
        wName = std::max(wName, e.name.size());
        wSet = std::max(wSet, e.set.size());
    }
    std::string out;
    auto row = [&](std::string_view name, std::string_view set, const std::string& shipped,
                   const std::string& carried, std::string_view complete, std::string_view date,
                   std::string_view source) {
        out += padRight(name, wName) + "  " + padRight(set, wSet) + "  " + padLeft(shipped, 7) +
               "  " + padLeft(carried, 7) + "  " + padRight(complete, 8) + "  " +
               padRight(date, 10) + "  ";
        out += source;
        out += '\n';
    };
    row("Script", "Set", "Shipped", "Carried", "Complete", "Date", "Source");
    for (const auto& e : entries)
        row(e.name, e.set, std::to_string(e.shippedRows), std::to_string(e.carriedRows),
            e.complete ? "yes" : "NO", e.date.empty() ? "\u2014" : e.date, e.source);

    out += "\nAccounts the tax keys book to, looked up in the chart they are loaded with:\n";
    for (const AccountCheck& c : accountChecks()) {
        out += "  " + c.taxKeys + " in " + c.chart + ": ";
        // Checked before passed(), so a pair with no numbered accounts reports that instead of
        // passing.
        if (c.accounts == 0) {
            out += "no accounts found\n";
            continue;
        }
        if (c.passed()) {
            out += "all " + std::to_string(c.accounts) + " accounts present\n";
            continue;
        }
        // At most ten missing entries are shown, then the rest as a count: 13 missing show ten and
        // ", and 3 more".
        constexpr std::size_t kShown = 10;
        out += "FAILS, " + std::to_string(c.missing.size()) + " of " + std::to_string(c.accounts) +
               " accounts not in the chart";
        // A substitute chart is named before an incomplete one; a chart that is neither gets no
        // suffix.
        const ManifestEntry& chart = item(c.chart).entry;
        if (chart.substitute)
            out += " (the chart is a substitute)";
        else if (!complete(c.chart))
            out += " (the chart is incomplete)";
        out += ": ";
        for (std::size_t k = 0; k < c.missing.size() && k < kShown; ++k)
            out += (k ? ", " : "") + c.missing[k];
        if (c.missing.size() > kShown)
            out += ", and " + std::to_string(c.missing.size() - kShown) + " more";
        out += '\n';
    }
    return out;
}

}  // namespace norvan::refdata
