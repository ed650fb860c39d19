#pragma once
// The demo server: the bundled scripts under data/sim loaded into a simulated
// server in their documented order. The program (from the copies it carries)
// and the tests (from the files) load it through this one procedure.

#include <filesystem>
#include <functional>
#include <string>

#include "db/Connection.h"
#include "sim/Server.h"

namespace norvan::sim {

/// The texts of the four scripts that set up the demo server.
struct DemoScripts {
    std::string databases;      // demo_databases.sql: CREATE DATABASE for every demo database
    std::string baseSchema;     // base_schema.sql: the product's tables, run in one database
    std::string baseSchemaTmp;  // base_schema_tmp.sql: the tables of a NorvanTMP... database
    std::string rows;           // demo_rows.sql: the sample rows (USE inside)
};

/// Reads the four scripts from `dir` (demo_databases.sql, base_schema.sql,
/// base_schema_tmp.sql, demo_rows.sql), without a leading UTF-8 byte-order mark.
/// Throws std::runtime_error naming the file that cannot be read.
DemoScripts readDemoScripts(const std::filesystem::path& dir);

struct DemoOptions {
    /// Run the rows script; without it the databases hold their empty tables.
    bool rows = true;
    /// Called with the failure of the rows script, after which loading ends
    /// normally (the rows before the refused one stay). Without a handler the
    /// failure propagates.
    std::function<void(const db::Error&)> onRowsFailure;
};

/// Loads the demo into `server`: runs `scripts.databases`; then, for every
/// database whose upper-cased name begins with NORVAN, "USE [<name>]", GO and
/// the temporary schema when the name begins with NORVANTMP, else the base
/// schema; then, unless `options.rows` is false, `scripts.rows`.
/// Throws db::Error from the databases and schema scripts, and from the rows
/// script unless `options.onRowsFailure` takes it.
void loadDemo(Server& server, const DemoScripts& scripts, const DemoOptions& options = {});

}  // namespace norvan::sim
