#pragma once
// Several product databases on one simulated server, and passes of a catalogue over
// each of them by name, as the update run makes them: for the stretches that reach
// other databases of the server (the system database's copies, the temporary ones).

#include <memory>
#include <string>
#include <vector>

#include "Tenant.h"
#include "schema/Databases.h"
#include "util/Text.h"

namespace norvan::migrations::testing {

inline std::string tmpSchema() {
    std::ifstream in(std::string(NORVAN_SOURCE_DIR) + "/data/sim/base_schema_tmp.sql",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Installation {
    explicit Installation(Catalogue stretches) : catalogue(std::move(stretches)) {
        context.referenceData.text = [this](std::string_view n) {
            return std::string(data.script(n));
        };
        context.referenceData.complete = [](std::string_view) { return true; };
        context.today = [] { return db::Timestamp{2026, 12, 4}; };
    }

    /// Creates database `name` holding `script` (GO lines allowed).
    void create(const std::string& name, const std::string& script) {
        server.runScript("CREATE DATABASE " + util::sqlBracketed(name));
        server.runScript("USE " + util::sqlBracketed(name) + "\nGO\n" + script);
    }

    /// One pass of the catalogue over database `name`.
    Outcome pass(const std::string& name) {
        passStart = server.transcript().size();
        return passOver(server, faults, ui, context, catalogue, name, failure);
    }

    /// The databases the update run lists, in the server's order.
    std::vector<std::string> listed() {
        const db::Rows rows = server.query("master", schema::kDatabaseListing);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (schema::isUpdatedDatabase(rows.text(i, "name")))
                out.push_back(rows.text(i, "name"));
        return out;
    }

    /// The values of column `v` of a query in database `name`, NULL as "NULL".
    std::vector<std::string> column(const std::string& name, const std::string& sql) {
        const db::Rows rows = server.query(name, sql);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const db::Value& v = rows.value(i, "v");
            out.push_back(v ? *v : "NULL");
        }
        return out;
    }

    std::vector<std::string> sentInLastPass() const {
        std::vector<std::string> out;
        const auto& transcript = server.transcript();
        for (std::size_t i = passStart; i < transcript.size(); ++i)
            out.push_back(transcript[i].sql);
        return out;
    }

    Catalogue catalogue;
    sim::Server server;
    std::shared_ptr<db::FaultRules> faults = std::make_shared<db::FaultRules>();
    ::norvan::testing::RecordingUi ui;
    refdata::ReferenceData data = refdata::ReferenceData::builtIn();
    RunContext context{};
    std::size_t passStart = 0;
    std::string failure;
};

}  // namespace norvan::migrations::testing
