#include "refdata/ReferenceData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "refdata/BankCodeFile.h"
#include "refdata/Embedded.h"
#include "util/Encoding.h"
#include "util/Text.h"

namespace norvan::refdata {
namespace {

constexpr std::string_view kManifestFile = "manifest.tsv";
constexpr std::string_view kBankScripts[] = {"cmdD_blz1", "cmdD_blz2", "cmdD_blz3"};

std::string_view embedded(std::string_view fileName) {
    for (const EmbeddedFile& f : embeddedFiles())
        if (f.name == fileName) return f.data;
    throw std::logic_error("reference data file not linked in: " + std::string(fileName));
}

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
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    return content;
}

// The day a supplied file was last written, as YYYY-MM-DD (UTC).
std::string fileDate(const std::filesystem::path& file) {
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
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++chars;
    std::string out(s);
    if (chars < width) out.append(width - chars, ' ');
    return out;
}

std::string padLeft(const std::string& s, std::size_t width) {
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

}  // namespace

long long ReferenceData::countRows(std::string_view text) {
    long long rows = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos) {
            line.remove_prefix(first);
            if (util::istartsWith(line, "insert into") ||
                util::istartsWith(line, "create function"))
                ++rows;
        }
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return rows;
}

// The carried set, built once: the manifest file names every script with its
// set, the row count the product ships, and the source and date of its rows.
ReferenceData ReferenceData::builtIn() {
    static const ReferenceData carried = [] {
        ReferenceData data;
        std::istringstream manifest{std::string(embedded(kManifestFile))};
        std::string line;
        while (std::getline(manifest, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            const auto f = splitTabs(line);
            if (f.size() != 6 || (f[3] != "source" && f[3] != "written"))
                throw std::logic_error("malformed reference data manifest line: " + line);
            Item item;
            item.text = std::make_shared<const std::string>(embedded(f[0] + ".sql"));
            item.entry = ManifestEntry{
                f[0], std::stoll(f[2]), countRows(*item.text), false, f[4], f[5], f[1]};
            item.fromSource = f[3] == "source";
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
    ReferenceData data = builtIn();
    // A file with a name that is no script's would silently do nothing: refuse it.
    for (const auto& entry : fs::directory_iterator(dir)) {
        const fs::path& p = entry.path();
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
        if (any && !all)
            throw std::invalid_argument("supply every script of the set '" + i.entry.set +
                                        "' together");
    }
    for (Item& i : data.items_) {
        const fs::path file = dir / (i.entry.name + ".sql");
        if (!fs::exists(file)) continue;
        std::string text = readFile(file);
        if (!util::isValidUtf8(text))
            throw std::runtime_error(file.string() + " is not UTF-8 text");
        // A copy of the carried script keeps its source and its completeness.
        if (text == *i.text) continue;
        i.entry.carriedRows = countRows(text);
        i.entry.source = "supplied file " + file.string();
        i.entry.date = fileDate(file);
        i.fromSource = false;
        i.text = std::make_shared<const std::string>(std::move(text));
    }
    return data;
}

void ReferenceData::useBankCodeFile(const std::filesystem::path& blzFile) {
    const auto records = readBankCodeFile(blzFile);
    auto scripts = bankCodeScripts(records);
    const std::string source =
        "Deutsche Bundesbank bank sort code file " + blzFile.filename().string();
    const std::string date = bankCodeFileDate(blzFile);
    for (std::size_t k = 0; k < 3; ++k) {
        Item& i = item(kBankScripts[k]);
        i.entry.carriedRows = countRows(scripts[k]);
        i.entry.source = source;
        i.entry.date = date;
        i.fromSource = true;
        i.text = std::make_shared<const std::string>(std::move(scripts[k]));
    }
}

const ReferenceData::Item& ReferenceData::item(std::string_view name) const {
    for (const Item& i : items_)
        if (i.entry.name == name) return i;
    throw std::out_of_range("unknown reference data script: " + std::string(name));
}

ReferenceData::Item& ReferenceData::item(std::string_view name) {
    return const_cast<Item&>(std::as_const(*this).item(name));
}

const std::string& ReferenceData::script(std::string_view name) const {
    return *item(name).text;
}

bool ReferenceData::setComplete(const std::string& set) const {
    return std::all_of(items_.begin(), items_.end(), [&](const Item& i) {
        return i.entry.set != set || i.fromSource || i.entry.carriedRows == i.entry.shippedRows;
    });
}

bool ReferenceData::complete(std::string_view name) const {
    return setComplete(item(name).entry.set);
}

std::vector<ManifestEntry> ReferenceData::manifest() const {
    std::vector<ManifestEntry> out;
    out.reserve(items_.size());
    for (const Item& i : items_) {
        out.push_back(i.entry);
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
            e.complete ? "yes" : "NO", e.date, e.source);
    return out;
}

}  // namespace norvan::refdata
