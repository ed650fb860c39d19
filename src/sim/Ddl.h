#pragma once
// Internal: the DDL statements' executor: tables, columns, keys, indexes, routines and identity
// settings, run on a batch's executor (its session, names and row checks).

#include "sim/Executor.h"

namespace norvan::sim::ddl {

// Tables, columns, routines, identity (Ddl.cpp).
void createTable(Executor& ex, const CreateTableStmt& s);
void alterAddColumns(Executor& ex, const AlterAddColumnsStmt& s);
void alterColumn(Executor& ex, const AlterColumnStmt& s);
void dropColumns(Executor& ex, const AlterDropColumnStmt& s);
void dropTables(Executor& ex, const DropTableStmt& s);
void createRoutine(Executor& ex, const CreateRoutineStmt& s);
void dropRoutines(Executor& ex, const DropRoutineStmt& s);
void setIdentityInsert(Executor& ex, const SetIdentityInsertStmt& s);
void reseed(Executor& ex, const ReseedStmt& s);

// Keys, defaults and indexes (Keys.cpp).
void addConstraints(Executor& ex, const AlterAddConstraintStmt& s);
void dropConstraints(Executor& ex, const AlterDropConstraintStmt& s);
void createIndex(Executor& ex, const CreateIndexStmt& s);
void dropIndex(Executor& ex, const DropIndexStmt& s);

/// The table an ALTER TABLE names; 4902 when there is none.
TableInfo& alteredTable(Executor& ex, const Name& n);
ColumnInfo makeColumn(DatabaseInfo& db, TableInfo& t, const ColumnDef& d);
/// Adds a key, default or foreign key; `check` tests the existing rows, `creating` is CREATE TABLE.
void addConstraint(Executor& ex, DatabaseInfo& db, TableInfo& t, const ConstraintDef& c, bool check,
                   bool creating);

/// Eight hex digits made from an object id, as in the names the server makes up for unnamed
/// constraints.
std::string hex8(int v);
/// The first `n` characters of a name, for a made-up constraint name.
std::string shortName(const std::string& s, std::size_t n);
/// Adds the server's closing "Could not create constraint or index" message to a DDL error.
SqlError couldNotCreate(SqlError e);

}  // namespace norvan::sim::ddl
