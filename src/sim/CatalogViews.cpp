// The catalogue view registry, the compatibility views (sysdatabases, sysobjects, sysindexes) and
// the sys.* views.

#include "sim/CatalogViews.h"

#include <algorithm>
#include <map>

namespace norvan::sim {

namespace {

using CT = db::ColumnType;

std::string xtypeOf(const RoutineInfo& r) {
    return r.xtype;
}

std::string typeDesc(const std::string& xtype) {
    if (xtype == "U") return "USER_TABLE";
    if (xtype == "V") return "VIEW";
    if (xtype == "FN") return "SQL_SCALAR_FUNCTION";
    if (xtype == "IF") return "SQL_INLINE_TABLE_VALUED_FUNCTION";
    if (xtype == "TF") return "SQL_TABLE_VALUED_FUNCTION";
    if (xtype == "P") return "SQL_STORED_PROCEDURE";
    if (xtype == "TR") return "SQL_TRIGGER";
    if (xtype == "PK") return "PRIMARY_KEY_CONSTRAINT";
    if (xtype == "UQ") return "UNIQUE_CONSTRAINT";
    if (xtype == "F") return "FOREIGN_KEY_CONSTRAINT";
    if (xtype == "D") return "DEFAULT_CONSTRAINT";
    return xtype;
}

struct ObjectRow {
    std::string name;
    long long id;
    std::string xtype;
    long long parent;
};

std::vector<ObjectRow> allObjects(const DatabaseInfo& db) {
    std::vector<ObjectRow> out;
    for (const auto& t : db.tables) {
        out.push_back({t->name, t->objectId, "U", 0});
        for (const auto& ix : t->indexes)
            if (ix.objectId)
                out.push_back({ix.name, ix.objectId, ix.primaryKey ? "PK" : "UQ", t->objectId});
        for (const auto& fk : t->foreignKeys)
            out.push_back({fk.name, fk.objectId, "F", t->objectId});
        for (const auto& c : t->columns)
            if (c.defaultExpr) out.push_back({c.defaultName, c.defaultObjectId, "D", t->objectId});
    }
    for (const auto& r : db.routines) out.push_back({r.name, r.objectId, xtypeOf(r), 0});
    return out;
}

}  // namespace

std::string storedDefault(const std::string& text) {
    if (parseNumber(text) && text.find('\'') == std::string::npos) return "((" + text + "))";
    return "(" + text + ")";
}

namespace {

void viewSysdatabases(const ViewContext& ctx, ViewBuilder& v) {
    v.col("name", CT::Text)
        .col("dbid", CT::Integer)
        .col("sid", CT::Binary)
        .col("mode", CT::Integer)
        .col("status", CT::Integer)
        .col("crdate", CT::DateTime)
        .col("cmptlevel", CT::Integer)
        .col("filename", CT::Text);
    for (const auto& d : ctx.databases)
        v.add({txt(d->name), num(d->id), Value::binary("\x01"), num(0), num(65536), kCreated,
               num(150), txt("/var/opt/mssql/data/" + d->name + ".mdf")});
}

void viewSysDatabases(const ViewContext& ctx, ViewBuilder& v) {
    v.col("name", CT::Text)
        .col("database_id", CT::Integer)
        .col("create_date", CT::DateTime)
        .col("compatibility_level", CT::Integer)
        .col("collation_name", CT::Text)
        .col("state_desc", CT::Text);
    for (const auto& d : ctx.databases)
        v.add({txt(d->name), num(d->id), kCreated, num(150), txt("Latin1_General_CI_AS"),
               txt("ONLINE")});
}

void viewSysobjects(const ViewContext& ctx, ViewBuilder& v) {
    v.col("name", CT::Text)
        .col("id", CT::Integer)
        .col("xtype", CT::Text)
        .col("uid", CT::Integer)
        .col("info", CT::Integer)
        .col("status", CT::Integer)
        .col("parent_obj", CT::Integer)
        .col("crdate", CT::DateTime)
        .col("type", CT::Text)
        .col("category", CT::Integer);
    for (const auto& o : allObjects(ctx.db)) {
        std::string x = o.xtype.size() == 1 ? o.xtype + " " : o.xtype;
        // The old view's type puts primary and unique keys together as K.
        const std::string type = o.xtype == "PK" || o.xtype == "UQ" ? "K " : x;
        v.add({txt(o.name), num(o.id), txt(x), num(1), num(0), num(0), num(o.parent), kCreated,
               txt(type), num(0)});
    }
}

/// sys.objects, or with `only` its rows of one type (sys.tables, sys.views).
void sysObjects(const ViewContext& ctx, ViewBuilder& v, const char* only) {
    v.col("name", CT::Text)
        .col("object_id", CT::Integer)
        .col("principal_id", CT::Integer)
        .col("schema_id", CT::Integer)
        .col("parent_object_id", CT::Integer)
        .col("type", CT::Text)
        .col("type_desc", CT::Text)
        .col("create_date", CT::DateTime)
        .col("modify_date", CT::DateTime)
        .col("is_ms_shipped", CT::Bit);
    for (const auto& o : allObjects(ctx.db)) {
        if (only && o.xtype != only) continue;
        std::string x = o.xtype.size() == 1 ? o.xtype + " " : o.xtype;
        v.add({txt(o.name), num(o.id), Value(), num(1), num(o.parent), txt(x),
               txt(typeDesc(o.xtype)), kCreated, kCreated, num(0)});
    }
}

void viewSysObjects(const ViewContext& ctx, ViewBuilder& v) {
    sysObjects(ctx, v, nullptr);
}

void viewSysTables(const ViewContext& ctx, ViewBuilder& v) {
    sysObjects(ctx, v, "U");
}

// Scripts of a database ask it whether a view exists before creating it.
void viewSysViews(const ViewContext& ctx, ViewBuilder& v) {
    sysObjects(ctx, v, "V");
}

void viewSysindexes(const ViewContext& ctx, ViewBuilder& v) {
    v.col("id", CT::Integer)
        .col("status", CT::Integer)
        .col("indid", CT::Integer)
        .col("name", CT::Text)
        .col("keycnt", CT::Integer)
        .col("rowcnt", CT::Integer)
        .col("rows", CT::Integer);
    for (const auto& t : ctx.db.tables) {
        bool clustered = false;
        for (const auto& ix : t->indexes) clustered = clustered || ix.clustered;
        long long rows = static_cast<long long>(t->rows.size());
        if (!clustered)
            v.add({num(t->objectId), num(0), num(0), Value(), num(0), num(rows), num(rows)});
        for (const auto& ix : t->indexes)
            v.add({num(t->objectId), num(ix.unique ? 2 : 0), num(ix.indexId), txt(ix.name),
                   num(static_cast<long long>(ix.columns.size())), num(rows), num(rows)});
    }
}

void viewSysIndexes(const ViewContext& ctx, ViewBuilder& v) {
    v.col("object_id", CT::Integer)
        .col("name", CT::Text)
        .col("index_id", CT::Integer)
        .col("type", CT::Integer)
        .col("type_desc", CT::Text)
        .col("is_unique", CT::Bit)
        .col("data_space_id", CT::Integer)
        .col("ignore_dup_key", CT::Bit)
        .col("is_primary_key", CT::Bit)
        .col("is_unique_constraint", CT::Bit)
        .col("fill_factor", CT::Integer)
        .col("is_padded", CT::Bit)
        .col("is_disabled", CT::Bit);
    for (const auto& t : ctx.db.tables) {
        bool clustered = false;
        for (const auto& ix : t->indexes) clustered = clustered || ix.clustered;
        if (!clustered)
            v.add({num(t->objectId), Value(), num(0), num(0), txt("HEAP"), num(0), num(1), num(0),
                   num(0), num(0), num(0), num(0), num(0)});
        for (const auto& ix : t->indexes)
            v.add({num(t->objectId), txt(ix.name), num(ix.indexId), num(ix.clustered ? 1 : 2),
                   txt(ix.clustered ? "CLUSTERED" : "NONCLUSTERED"), num(ix.unique), num(1), num(0),
                   num(ix.primaryKey), num(ix.uniqueConstraint), num(0), num(0), num(0)});
    }
}

void viewSysIndexColumns(const ViewContext& ctx, ViewBuilder& v) {
    v.col("object_id", CT::Integer)
        .col("index_id", CT::Integer)
        .col("index_column_id", CT::Integer)
        .col("column_id", CT::Integer)
        .col("key_ordinal", CT::Integer)
        .col("partition_ordinal", CT::Integer)
        .col("is_descending_key", CT::Bit)
        .col("is_included_column", CT::Bit);
    for (const auto& t : ctx.db.tables)
        for (const auto& ix : t->indexes)
            for (std::size_t k = 0; k < ix.columns.size(); ++k) {
                int ci = t->columnIndex(ix.columns[k]);
                v.add({num(t->objectId), num(ix.indexId), num(static_cast<long long>(k) + 1),
                       num(ci >= 0 ? t->columns[ci].id : 0), num(static_cast<long long>(k) + 1),
                       num(0), num(k < ix.descending.size() && ix.descending[k]), num(0)});
            }
}

void viewSysColumns(const ViewContext& ctx, ViewBuilder& v) {
    v.col("object_id", CT::Integer)
        .col("name", CT::Text)
        .col("column_id", CT::Integer)
        .col("system_type_id", CT::Integer)
        .col("user_type_id", CT::Integer)
        .col("max_length", CT::Integer)
        .col("precision", CT::Integer)
        .col("scale", CT::Integer)
        .col("is_nullable", CT::Bit)
        .col("is_identity", CT::Bit)
        .col("default_object_id", CT::Integer);
    for (const auto& t : ctx.db.tables)
        for (const auto& c : t->columns)
            v.add({num(t->objectId), txt(c.name), num(c.id), num(c.type.systemTypeId()),
                   num(c.type.systemTypeId()), num(c.type.maxLength()),
                   num(c.type.numericPrecision().value_or(0)),
                   num(c.type.numericScale().value_or(0)), num(c.nullable), num(c.identity),
                   num(c.defaultExpr ? c.defaultObjectId : 0)});
}

void viewSysForeignKeys(const ViewContext& ctx, ViewBuilder& v) {
    v.col("name", CT::Text)
        .col("object_id", CT::Integer)
        .col("parent_object_id", CT::Integer)
        .col("referenced_object_id", CT::Integer)
        .col("type", CT::Text)
        .col("is_disabled", CT::Bit)
        .col("delete_referential_action", CT::Integer)
        .col("update_referential_action", CT::Integer);
    for (const auto& t : ctx.db.tables)
        for (const auto& fk : t->foreignKeys) {
            const TableInfo* ref = ctx.db.findTable(fk.refTable);
            v.add({txt(fk.name), num(fk.objectId), num(t->objectId), num(ref ? ref->objectId : 0),
                   txt("F "), num(!fk.enabled), num(fk.deleteCascade), num(fk.updateCascade)});
        }
}

void viewSysDefaultConstraints(const ViewContext& ctx, ViewBuilder& v) {
    v.col("name", CT::Text)
        .col("object_id", CT::Integer)
        .col("parent_object_id", CT::Integer)
        .col("parent_column_id", CT::Integer)
        .col("definition", CT::Text);
    for (const auto& t : ctx.db.tables)
        for (const auto& c : t->columns)
            if (c.defaultExpr)
                v.add({txt(c.defaultName), num(c.defaultObjectId), num(t->objectId), num(c.id),
                       txt(storedDefault(c.defaultText))});
}

const CatalogView kViews[] = {
    {ViewSchema::Compat, "SYSDATABASES", viewSysdatabases},
    {ViewSchema::Sys, "DATABASES", viewSysDatabases},
    {ViewSchema::Compat, "SYSOBJECTS", viewSysobjects},
    {ViewSchema::Sys, "OBJECTS", viewSysObjects},
    {ViewSchema::Sys, "TABLES", viewSysTables},
    {ViewSchema::Sys, "VIEWS", viewSysViews},
    {ViewSchema::Compat, "SYSINDEXES", viewSysindexes},
    {ViewSchema::Sys, "INDEXES", viewSysIndexes},
    {ViewSchema::Sys, "INDEX_COLUMNS", viewSysIndexColumns},
    {ViewSchema::Sys, "COLUMNS", viewSysColumns},
    {ViewSchema::Sys, "FOREIGN_KEYS", viewSysForeignKeys},
    {ViewSchema::Sys, "DEFAULT_CONSTRAINTS", viewSysDefaultConstraints},
};

}  // namespace

const CatalogView* findCatalogView(std::string_view schemaIn, std::string_view nameIn) {
    const std::string schema = foldCase(schemaIn), name = foldCase(nameIn);
    ViewSchema wanted;
    if (schema.empty() || schema == "DBO")
        wanted = ViewSchema::Compat;
    else if (schema == "SYS")
        wanted = ViewSchema::Sys;
    else if (schema == "INFORMATION_SCHEMA")
        wanted = ViewSchema::InformationSchema;
    else
        return nullptr;
    auto matches = [&](const CatalogView& v) {
        return v.name == name && (v.schema == wanted ||
                                  (v.schema == ViewSchema::Compat && wanted == ViewSchema::Sys));
    };
    for (const CatalogView& v : kViews)
        if (matches(v)) return &v;
    for (const CatalogView& v : informationSchemaViews())
        if (matches(v)) return &v;
    return nullptr;
}

std::optional<Source> Executor::catalogView(DatabaseInfo& db, const std::string& schema,
                                            const std::string& name) {
    const CatalogView* view = findCatalogView(schema, name);
    if (!view) return std::nullopt;
    auto openView = [this, &db](const RoutineInfo& r) -> std::optional<Source> {
        // A view reading the column view must not list itself.
        if (listingViewColumns_) return std::nullopt;
        TableRef ref;
        ref.name = {db.name, "dbo", r.name};
        std::optional<Source> out;
        listingViewColumns_ = true;
        try {
            out = openSource(ref, nullptr);
        } catch (const SqlError&) {
            // a view over a dropped table lists no columns
        }
        listingViewColumns_ = false;
        return out;
    };
    ViewBuilder builder(name);
    view->build(ViewContext{engine_.databases(), db, openView}, builder);
    return builder.take();
}

}  // namespace norvan::sim
