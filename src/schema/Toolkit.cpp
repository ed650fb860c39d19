#include "schema/Toolkit.h"

#include "schema/BusyCursor.h"
#include "util/Text.h"

namespace norvan::schema {

std::string fQuote(std::string_view text) {
    std::string out = "'";
    out.append(text);
    out += '\'';
    return out;
}

std::string joinLines(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (std::string_view line : lines) out.append(line).append("\r\n");
    return out;
}

Toolkit::Toolkit(db::Connection& tenant, ui::Ui& ui) : tenant_(tenant), ui_(ui) {}

bool Toolkit::guard(OnFailure policy, const std::function<void()>& step) {
    return guarded(ui_, policy, [&] {
        try {
            step();
        } catch (const db::ConnectionLost&) {
            throw;  // neither counted nor held: it ends the run
        } catch (const db::Error& e) {
            if (policy == OnFailure::Expected) throw;
            ++failures_;
            lastFailure_ = e.what();
            if (holdFailures_) throw StepFailed(e, policy);
            throw;
        }
    });
}

void Toolkit::loadColumnCache() {
    cache_.clear();
    const std::string sql =
        "SELECT Table_Catalog, Table_Schema, Table_Name, Column_Name FROM "
        "Information_Schema.Columns" +
        std::string(" WHERE 1=1") + "\r\n" + " AND Table_Schema=" + fQuote("dbo") + "\r\n";
    guard(OnFailure::Error, [&] {
        const db::Rows rows = tenant_.query(sql);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            cache_.add(ColumnCache::key(rows.text(i, "Table_Catalog"), rows.text(i, "Table_Schema"),
                                        rows.text(i, "Table_Name"), rows.text(i, "Column_Name")));
        }
    });
}

bool Toolkit::hasColumn(std::string_view table, std::string_view column) const {
    return cache_.contains(
        ColumnCache::key(util::trim(databaseName_), "dbo", util::trim(table), util::trim(column)));
}

void Toolkit::AddField(std::string_view table, std::string_view column, std::string_view type,
                       std::string_view size, std::string_view nullability) {
    BusyCursor busy(ui_);
    if (hasColumn(table, column)) {
        justAdded_ = false;
        return;
    }
    std::string sql = "ALTER TABLE dbo.";
    sql.append(table).append(" ADD ").append(column).append(" ").append(" ");
    sql.append(type).append(" ").append(size).append(" ").append(nullability);
    // The gate behind an addition converts live data once; it may open only when
    // the column was really added here. A column the cache missed (a failed load,
    // a table outside dbo) makes the statement fail, and that is no addition.
    justAdded_ = guard(OnFailure::Expected, [&] { tenant_.execute(sql); });
}

void Toolkit::AddFieldOF(std::string_view table, std::string_view column, std::string_view type,
                         std::string_view size, std::string_view nullability) {
    try {
        AddField(table, column, type, size, nullability);
    } catch (const db::ConnectionLost&) {
        throw;
    } catch (const db::Error&) {
        // Every database failure inside is ignored (the flag keeps what it reached);
        // anything else, such as an audit log that cannot be written, ends the run.
    }
}

void Toolkit::AlterStringField(std::string_view table, std::string_view column,
                               std::string_view type, std::string_view /*size*/,
                               std::string_view nullability, std::string_view newLength,
                               std::string_view inDatabase) {
    BusyCursor busy(ui_);
    const std::string database(inDatabase.empty() ? std::string_view(databaseName_) : inDatabase);
    // The database name comes from the server's list; bracketed and as a literal
    // it can only ever name a database.
    const std::string sql =
        "SELECT * FROM " + util::sqlBracketed(database) + ".Information_Schema.Columns" +
        " WHERE Table_Catalog=" + util::sqlLiteral(database) +
        " AND Table_Schema=" + fQuote("dbo") + " AND Table_Name=" + fQuote(table) +
        " AND Column_Name=" + fQuote(column);
    const db::Rows rows = tenant_.query(sql);  // unguarded
    const std::string length =
        rows.empty() ? std::string() : rows.text(0, "CHARACTER_MAXIMUM_LENGTH");
    if (length == newLength) return;
    // A column of unlimited width (max: -1) is never narrowed to a fixed length.
    if (rows.empty() || length == "-1") {
        justAdded_ = false;
        return;
    }
    justAdded_ = true;
    std::string alter = "ALTER TABLE " + util::sqlBracketed(database) + ".dbo.";
    alter.append(table).append(" ALTER COLUMN ").append(column).append(" ").append(" ");
    alter.append(type).append(" (").append(newLength).append(") ").append(nullability);
    guard(OnFailure::Warning, [&] { tenant_.execute(alter); });
}

void Toolkit::AddIndex(std::string_view table, std::string_view index, std::string_view column1,
                       std::string_view column2, std::string_view column3,
                       std::string_view column4) {
    BusyCursor busy(ui_);
    const db::Rows rows =
        tenant_.query("SELECT * FROM SysIndexes" + std::string(" WHERE Name=") + fQuote(index));
    if (!rows.empty()) return;
    std::string sql = "CREATE NONCLUSTERED INDEX ";
    sql.append(index).append(" ON ").append(table).append(" (").append(column1);
    for (std::string_view more : {column2, column3, column4}) {
        if (!more.empty()) sql.append(", ").append(more);
    }
    sql.append(")");
    guard(OnFailure::Warning, [&] { tenant_.execute(sql); });
}

void Toolkit::DropConstraint(std::string_view table, std::string_view constraint) {
    BusyCursor busy(ui_);
    const db::Rows rows =
        tenant_.query("SELECT * FROM sysobjects WHERE NAME='" + std::string(constraint) + "'");
    if (rows.empty()) {
        justAdded_ = false;
        return;
    }
    justAdded_ = true;
    const std::string sql = joinLines(
        {"ALTER TABLE dbo." + std::string(table), " DROP CONSTRAINT " + std::string(constraint)});
    guard(OnFailure::Warning, [&] { tenant_.execute(sql); });
}

void Toolkit::DropPrimaryKey(std::string_view table, OnFailure policy) {
    BusyCursor busy(ui_);
    const std::string sql =
        " SELECT  distinct i.name AS IndexName\r\n"
        " FROM    sys.indexes AS i INNER JOIN\r\n"
        " sys.index_columns AS ic ON  i.OBJECT_ID = ic.OBJECT_ID\r\n"
        " AND i.index_id = ic.index_id\r\n"
        " WHERE   i.is_primary_key = 1\r\n"
        " and OBJECT_NAME(ic.OBJECT_ID)=" +
        util::sqlLiteral(table) + "\r\n";
    const db::Rows rows = tenant_.query(sql);
    if (rows.empty()) {
        justAdded_ = false;
        return;
    }
    justAdded_ = true;
    // The key's name is read back from the server: bracketed, it names the key and nothing more.
    const std::string drop =
        joinLines({"ALTER TABLE dbo." + std::string(table),
                   " DROP CONSTRAINT " + util::sqlBracketed(rows.text(0, "IndexName"))});
    guard(policy, [&] { tenant_.execute(drop); });
}

void Toolkit::SQLExec(std::string_view script) {
    BusyCursor busy(ui_);
    try {
        std::string batch;
        for (const util::TextLine& line : util::splitLines(script)) {
            if (util::isGoLine(line.text)) {
                guard(OnFailure::MessageBox, [&] { tenant_.execute(batch); });
                batch.clear();
            } else {
                // Each line goes with a line feed, whatever break it had in the script.
                batch.append(line.text).append("\n");
            }
        }
        // Lines after the last GO line are never sent (unlike sqlcmd, which runs them).
    } catch (const db::ConnectionLost&) {
        throw;
    } catch (const db::Error&) {
        // A batch's database failure has been shown already; anything else ends the run.
    }
}

void Toolkit::pLSBEinfuegen(std::string_view kennung, std::string_view bezeichnung) {
    BusyCursor busy(ui_);
    const std::string sql = joinLines(
        {"INSERT INTO tblLSB (Kennung, Bezeichnung)", "VALUES",
         "('" + std::string(kennung) + "', " + "'" + std::string(bezeichnung) + "'" + ")"});
    guard(OnFailure::Warning, [&] { tenant_.execute(sql); });
}

void Toolkit::pRechtEinfuegen(int right, std::string_view bezeichnung, std::string_view kurzname,
                              bool onlyMissing) {
    BusyCursor busy(ui_);
    // A name longer than BENUTZER's 12 characters would fail the insert for every user
    // (SQL Server truncates nothing but trailing blanks, which LEN ignores alike).
    const std::string select = " SELECT BENUTZER, " + std::to_string(right) + ", " + "'" +
                               std::string(bezeichnung) + "'" + ", " + "'" + std::string(kurzname) +
                               "'" + ", 'J' FROM PASS WHERE LEN(BENUTZER)<=12";
    const std::string head = "INSERT INTO tblRechte (BENUTZER, RB, Bezeichnung, Kurzname, Ind)";
    // RB 11 stands for two rights: a pair is told by its short name too.
    const std::string sql =
        onlyMissing
            ? joinLines({head, select,
                         " AND NOT EXISTS (SELECT * FROM tblRechte R WHERE R.BENUTZER=PASS.BENUTZER"
                         " AND R.RB=" +
                             std::to_string(right) + " AND R.Kurzname='" + std::string(kurzname) +
                             "')"})
            : joinLines({head, select});
    tenant_.execute(sql);  // unguarded
}

}  // namespace norvan::schema
