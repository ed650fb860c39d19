#pragma once
// A tenant database on the simulated server, holding the product's base schema and
// a test's own rows, and passes of the whole catalogue (or of the base stage and some
// follow-up stretches) over it. Shared by the stretches' tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../schema/Fakes.h"
#include "base/HelpReload.h"
#include "db/FaultConnection.h"
#include "migrations/Frame.h"
#include "refdata/ReferenceData.h"
#include "sim/Server.h"

namespace norvan::migrations::testing {

inline const std::string kTenantDb = "Norvan001";

inline std::string baseSchema() {
    std::ifstream in(std::string(NORVAN_SOURCE_DIR) + "/data/sim/base_schema.sql",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The base stage and, of the follow-up stage, only the stretches named.
inline Catalogue baseAnd(const std::vector<std::string>& followupNames) {
    Catalogue catalogue;
    catalogue.base = standardCatalogue().base;
    for (const StretchEntry& stretch : standardCatalogue().followup)
        if (std::find(followupNames.begin(), followupNames.end(), stretch.name) !=
            followupNames.end())
            catalogue.followup.push_back(stretch);
    return catalogue;
}

enum class Outcome { Done, RunEnded, PassEnded };

/// A simulated server with one tenant: the base schema, then `rows` (a script, GO lines
/// allowed). Reference sets are the built-in ones, every one taken as complete unless
/// `complete` says otherwise; today is fixed.
/// One pass of `catalogue` over database `name` of `server`, as the update run makes it,
/// its statements through `faults`; a failure's message goes to `failure`.
inline Outcome passOver(sim::Server& server, const std::shared_ptr<db::FaultRules>& faults,
                        ui::Ui& ui, RunContext& context, const Catalogue& catalogue,
                        const std::string& name, std::string& failure) {
    auto connection = std::make_unique<db::FaultConnection>(server.connect(), faults);
    connection->open("Provider=SQLOLEDB.1;Initial Catalog=" + name + ";Data Source=sim;");
    schema::Toolkit tk(*connection, ui);
    tk.setDatabaseName(name);
    try {
        acOKExecute(tk, context, catalogue);
        return Outcome::Done;
    } catch (const PassEnded& e) {
        failure = e.what();
        return Outcome::PassEnded;
    } catch (const db::Error& e) {
        failure = e.what();
        return Outcome::RunEnded;
    }
}

struct Tenant {
    explicit Tenant(const std::string& rows = {}, Catalogue stretches = standardCatalogue())
        : catalogue(std::move(stretches)) {
        server.runScript("CREATE DATABASE " + kTenantDb);
        server.runScript("USE " + kTenantDb + "\nGO\n" + baseSchema() + "\nGO\n" + rows);
        context.referenceData.text = [this](std::string_view n) {
            return std::string(data.script(n));
        };
        context.referenceData.complete = [this](std::string_view n) { return complete(n); };
        context.today = [] { return db::Timestamp{2026, 12, 4}; };
    }

    /// One pass of the catalogue over the tenant, as the update run makes it.
    Outcome pass() {
        passStart = server.transcript().size();
        return passOver(server, faults, ui, context, catalogue, kTenantDb, failure);
    }
    /// Clean passes until one changes nothing (at most four). False if none was quiet.
    bool passUntilQuiet() {
        faults->clear();
        for (int n = 0; n < 4; ++n) {
            const std::string before = maskHelpReload(server.dump());
            if (pass() != Outcome::Done) return false;
            if (maskHelpReload(server.dump()) == before) return true;
        }
        return false;
    }

    /// The values of column `v` of a query, NULL as "NULL".
    std::vector<std::string> column(const std::string& sql) {
        const db::Rows rows = server.query(kTenantDb, sql);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const db::Value& v = rows.value(i, "v");
            out.push_back(v ? *v : "NULL");
        }
        return out;
    }
    /// A column's type as "varchar(20)", "int NOT NULL"; "missing" when there is none.
    std::string typeOf(const std::string& table, const std::string& col) {
        const auto t = column(
            "SELECT DATA_TYPE + ISNULL('(' + CAST(CHARACTER_MAXIMUM_LENGTH AS varchar) + ')', '') "
            "+ CASE IS_NULLABLE WHEN 'YES' THEN '' ELSE ' NOT NULL' END AS v FROM "
            "Information_Schema.Columns WHERE Table_Name='" +
            table + "' AND Column_Name='" + col + "'");
        return t.empty() ? "missing" : t[0];
    }
    /// The primary key's columns, in key order.
    std::vector<std::string> primaryKey(const std::string& table) {
        return column(
            "SELECT c.name AS v FROM sys.indexes AS i INNER JOIN sys.index_columns AS ic ON "
            "i.object_id = ic.object_id AND i.index_id = ic.index_id INNER JOIN sys.columns AS c "
            "ON c.object_id = ic.object_id AND c.column_id = ic.column_id WHERE i.is_primary_key "
            "= 1 AND OBJECT_NAME(i.object_id)='" +
            table + "' ORDER BY ic.key_ordinal");
    }
    /// Whether the table's column is an identity column.
    bool isIdentity(const std::string& table, const std::string& col) {
        return column(
                   "SELECT CAST(is_identity AS varchar) AS v FROM sys.columns WHERE "
                   "object_id=OBJECT_ID('" +
                   table + "') AND name='" + col + "'") == std::vector<std::string>{"1"};
    }
    std::string count(const std::string& table) {
        return column("SELECT CAST(COUNT(*) AS varchar) AS v FROM " + table).at(0);
    }
    void exec(const std::string& sql) { server.execute(kTenantDb, sql); }
    /// The statements of the last pass, as sent (failed ones included).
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
    /// Which reference sets count as complete (all, unless a test says otherwise).
    std::function<bool(std::string_view)> complete = [](std::string_view) { return true; };
    RunContext context{};
    std::string sessionSetup;  ///< sent on each pass's connection before the pass
    std::size_t passStart = 0;
    std::string failure;
};

/// The lines of `actual` not in `expected` ("+ ") and those gone ("- "), order ignored.
inline std::vector<std::string> difference(const std::string& expected, const std::string& actual) {
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto a = lines(expected), b = lines(actual);
    std::vector<std::string> gone, added, out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gone));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(added));
    for (const auto& l : gone) out.push_back("- " + l);
    for (const auto& l : added) out.push_back("+ " + l);
    return out;
}

}  // namespace norvan::migrations::testing
