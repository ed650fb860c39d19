#include "db/Connection.h"

#include <cstdio>

#include "util/Text.h"

namespace norvan::db {

namespace {

// "The statement has been terminated." in whatever language the login uses.
constexpr long kStatementTerminated = 3621;

std::string joinMessages(const std::vector<const Diagnostic*>& records) {
    std::string text;
    for (const Diagnostic* d : records) {
        if (!text.empty()) text += '\n';
        text += d->message;
    }
    return text;
}

}  // namespace

const std::string* textOf(const Param& param) noexcept {
    if (const auto* text = std::get_if<std::string>(&param)) return text;
    if (const auto* sensitive = std::get_if<Sensitive>(&param)) return &sensitive->text;
    return nullptr;
}

std::string isoText(const Timestamp& stamp) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", stamp.year, stamp.month,
                  stamp.day, stamp.hour, stamp.minute, stamp.second);
    return text;
}

std::string messageText(const std::vector<Diagnostic>& diagnostics, std::size_t shown) {
    std::vector<const Diagnostic*> telling;
    for (const Diagnostic& d : diagnostics)
        if (d.nativeError != kStatementTerminated) telling.push_back(&d);
    if (telling.empty())
        for (const Diagnostic& d : diagnostics) telling.push_back(&d);
    if (telling.size() <= shown + 1) return joinMessages(telling);
    const std::size_t rest = telling.size() - shown;
    telling.resize(shown);
    return joinMessages(telling) + (shown > 0 ? "\n" : "") + "… and " + std::to_string(rest) +
           " more";
}

std::string fullMessage(const Error& error) {
    if (error.diagnostics().empty()) return error.what();
    std::vector<const Diagnostic*> all;
    for (const Diagnostic& d : error.diagnostics()) all.push_back(&d);
    return joinMessages(all);
}

Error::Error(const std::string& message, std::vector<Diagnostic> diagnostics)
    : std::runtime_error(message), diagnostics_(std::move(diagnostics)) {}

Error::Error(std::vector<Diagnostic> diagnostics)
    : std::runtime_error(messageText(diagnostics)), diagnostics_(std::move(diagnostics)) {}

std::optional<std::size_t> Rows::findColumn(std::string_view name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (util::iequals(columns[i].name, name)) return i;
    return std::nullopt;
}

const Value& Rows::value(std::size_t row, std::string_view name) const {
    auto index = findColumn(name);
    if (!index) throw Error("Column '" + std::string(name) + "' is not part of the result.");
    return rows.at(row).at(*index);
}

std::string Rows::text(std::size_t row, std::string_view name) const {
    auto index = findColumn(name);
    if (!index) throw Error("Column '" + std::string(name) + "' is not part of the result.");
    if (row >= rows.size()) return {};
    return rows[row][*index].value_or(std::string{});
}

}  // namespace norvan::db
