#include "migrations/GateRecords.h"

#include <algorithm>

#include "util/Text.h"

namespace norvan::migrations {

namespace {

/// The longest last error kept, in bytes of UTF-8: at most 1000 UTF-16 units, well
/// within the column. A reload's failure can carry thousands of lines; the
/// transcript keeps them all.
constexpr std::size_t kErrorBytes = 1000;

std::string bounded(const std::string& text) {
    if (text.size() <= kErrorBytes) return text;
    std::size_t end = kErrorBytes;
    // Never cut a character in two: step back over UTF-8 continuation bytes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

/// The table's CREATE statement, `prefix` naming its database ("" for the connection's).
std::string createStatement(const std::string& prefix) {
    return "CREATE TABLE " + prefix + "dbo." + kGateTable + " (Gate nvarchar(200) NOT NULL " +
           "CONSTRAINT PK_" + kGateTable + " PRIMARY KEY, LastError nvarchar(2000) NULL)";
}

/// "[database]." for three-part names, the name bracketed as read from the server.
std::string databasePrefix(const std::string& database) {
    return util::sqlBracketed(database) + ".";
}

}  // namespace

void GateRecords::load() {
    if (loaded_) return;
    tableExists_ =
        !db_.query(std::string("SELECT * FROM sysobjects WHERE name='") + kGateTable + "'").empty();
    if (tableExists_) {
        const db::Rows rows =
            db_.query(std::string("SELECT Gate, LastError FROM ") + kGateTable + " ORDER BY Gate");
        for (std::size_t i = 0; i < rows.size(); ++i)
            records_.push_back({rows.text(i, "Gate"), rows.text(i, "LastError")});
    }
    loaded_ = true;
}

bool GateRecords::holds(std::string_view gate) const {
    return std::any_of(records_.begin(), records_.end(),
                       [gate](const GateRecord& r) { return r.gate == gate; });
}

void GateRecords::open(const std::string& gate) {
    if (!tableExists_) {
        db_.execute(createStatement(""));
        tableExists_ = true;
    }
    // The gate's name is the catalogue's own text; bound all the same.
    db_.execute(std::string("INSERT INTO ") + kGateTable + " (Gate) VALUES (?)", {gate});
    records_.push_back({gate, {}});
}

std::string GateRecords::deleteStatement() {
    return std::string("DELETE FROM ") + kGateTable + " WHERE Gate=?";
}

void GateRecords::forget(std::string_view gate) {
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [gate](const GateRecord& r) { return r.gate == gate; }),
                   records_.end());
}

void GateRecords::close(const std::string& gate) {
    forget(gate);
    try {
        db_.execute(deleteStatement(), {gate});
    } catch (const db::ConnectionLost&) {
        throw;
    } catch (const db::Error&) {
        // Left behind: the next pass re-enters the gate and deletes the row then.
    }
}

void GateRecords::failed(const std::string& gate, const std::string& error) {
    const std::string text = bounded(error);
    for (GateRecord& r : records_)
        if (r.gate == gate) r.lastError = text;
    try {
        db_.execute(std::string("UPDATE ") + kGateTable + " SET LastError=? WHERE Gate=?",
                    {text, gate});
    } catch (const db::ConnectionLost&) {
        throw;
    } catch (const db::Error&) {
        // The run reports the failure itself; the row still marks the gate unfinished.
    }
}

void GateRecords::openIn(db::Connection& connection, const std::string& database,
                         const std::string& gate) {
    const std::string table = databasePrefix(database) + "dbo." + kGateTable;
    if (connection
            .query("SELECT * FROM " + databasePrefix(database) + "dbo.sysobjects WHERE name='" +
                   kGateTable + "'")
            .empty())
        connection.execute(createStatement(databasePrefix(database)));
    if (connection.query("SELECT Gate FROM " + table + " WHERE Gate=?", {gate}).empty())
        connection.execute("INSERT INTO " + table + " (Gate) VALUES (?)", {gate});
}

void GateRecords::closeIn(db::Connection& connection, const std::string& database,
                          const std::string& gate) {
    connection.execute(
        "DELETE FROM " + databasePrefix(database) + "dbo." + kGateTable + " WHERE Gate=?", {gate});
}

}  // namespace norvan::migrations
