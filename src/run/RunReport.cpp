#include "run/RunReport.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace norvan::run {
namespace {

/// A message of several lines (a connection dialog's text) on one line.
std::string oneLine(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string outcomeText(const RunReport& report) {
    switch (report.outcome) {
        case RunOutcome::Completed:
            return "reached its end";
        case RunOutcome::Failed:
            return "ended by a failure: " + oneLine(report.failure);
        case RunOutcome::Stopped:
            return "stopped on request";
        case RunOutcome::Busy:
            return "did not start: " + oneLine(report.failure);
    }
    return {};
}

std::string statusText(const DatabaseResult& result) {
    switch (result.status) {
        case DatabaseStatus::Done:
            return "done";
        case DatabaseStatus::Failed:
            return "ended by a failure: " + oneLine(result.message);
        case DatabaseStatus::ConnectionFailed:
            return "connection failed: " + oneLine(result.message);
        case DatabaseStatus::NotStarted:
            return "not started";
    }
    return {};
}

}  // namespace

int RunReport::dialogTotal() const noexcept {
    int total = 0;
    for (const DialogCount& d : dialogs) total += d.count;
    return total;
}

bool RunReport::workLeft() const noexcept {
    return !unfinishedGates.empty() || std::any_of(notes.begin(), notes.end(), [](const Note& n) {
        return n.kind == NoteKind::WorkLeft;
    });
}

bool RunReport::any(DatabaseStatus status) const noexcept {
    return std::any_of(databases.begin(), databases.end(),
                       [status](const DatabaseResult& d) { return d.status == status; });
}

std::string summaryText(const RunReport& report,
                        const std::optional<std::filesystem::path>& transcript) {
    std::string out = "Update run " + outcomeText(report);
    if (out.back() != '.') out += '.';
    out += '\n';

    if (report.databases.empty()) {
        out += "Databases: none listed\n";
    } else {
        out += "Databases:\n";
        std::size_t width = 0;
        for (const DatabaseResult& d : report.databases) width = std::max(width, d.name.size());
        for (const DatabaseResult& d : report.databases) {
            std::string name = d.name + ":";
            name.resize(width + 2, ' ');
            out += "  " + name + statusText(d) + "\n";
        }
    }

    out += "Dialogs:";
    if (report.dialogs.empty()) out += " none";
    for (std::size_t i = 0; i < report.dialogs.size(); ++i) {
        out += (i == 0 ? " " : ", ") + std::to_string(report.dialogs[i].count) + " \"" +
               report.dialogs[i].caption + "\"";
    }
    out += "\n";

    if (!report.notes.empty()) {
        out += "Notes:\n";
        for (const Note& n : report.notes) {
            out += std::string("  ") + (n.kind == NoteKind::WorkLeft ? "[left for later] " : "") +
                   oneLine(n.text) + "\n";
        }
    }
    if (!report.unfinishedGates.empty()) {
        out += "Unfinished gates (the next run finishes them):\n";
        for (const UnfinishedGate& g : report.unfinishedGates) {
            out += "  [left for later] " + g.database + ": " + g.gate;
            if (!g.lastError.empty()) out += " (last error: " + oneLine(g.lastError) + ")";
            out += "\n";
        }
    }
    if (transcript) out += "Transcript: " + transcript->string() + "\n";
    return out;
}

nlohmann::json toJson(const RunReport& report) {
    static const char* const kOutcomes[] = {"completed", "failed", "stopped", "busy"};
    static const char* const kStatuses[] = {"done", "failed", "connection_failed", "not_started"};
    const auto textOrNull = [](const std::string& text) {
        return text.empty() ? nlohmann::json() : nlohmann::json(text);
    };
    nlohmann::json databases = nlohmann::json::array();
    for (const DatabaseResult& d : report.databases) {
        databases.push_back({{"name", d.name},
                             {"status", kStatuses[static_cast<int>(d.status)]},
                             {"message", textOrNull(d.message)}});
    }
    nlohmann::json dialogs = nlohmann::json::array();
    for (const DialogCount& d : report.dialogs) {
        dialogs.push_back({{"caption", d.caption}, {"count", d.count}});
    }
    nlohmann::json notes = nlohmann::json::array();
    for (const Note& n : report.notes) {
        notes.push_back({{"kind", n.kind == NoteKind::WorkLeft ? "work_left" : "information"},
                         {"text", n.text}});
    }
    nlohmann::json out = {{"outcome", kOutcomes[static_cast<int>(report.outcome)]},
                          {"failure", textOrNull(report.failure)},
                          {"databases", std::move(databases)},
                          {"dialogs", std::move(dialogs)},
                          {"notes", std::move(notes)}};
    if (!report.unfinishedGates.empty()) {
        nlohmann::json gates = nlohmann::json::array();
        for (const UnfinishedGate& g : report.unfinishedGates)
            gates.push_back(
                {{"db", g.database}, {"gate", g.gate}, {"error", textOrNull(g.lastError)}});
        out["gates"] = std::move(gates);
    }
    return out;
}

}  // namespace norvan::run
