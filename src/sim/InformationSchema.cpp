// The INFORMATION_SCHEMA views.

#include "sim/CatalogViews.h"

namespace norvan::sim {

namespace {

using CT = db::ColumnType;

void viewIsColumns(const ViewContext& ctx, ViewBuilder& v) {
    v.col("TABLE_CATALOG", CT::Text)
        .col("TABLE_SCHEMA", CT::Text)
        .col("TABLE_NAME", CT::Text)
        .col("COLUMN_NAME", CT::Text)
        .col("ORDINAL_POSITION", CT::Integer)
        .col("COLUMN_DEFAULT", CT::Text)
        .col("IS_NULLABLE", CT::Text)
        .col("DATA_TYPE", CT::Text)
        .col("CHARACTER_MAXIMUM_LENGTH", CT::Integer)
        .col("CHARACTER_OCTET_LENGTH", CT::Integer)
        .col("NUMERIC_PRECISION", CT::Integer)
        .col("NUMERIC_PRECISION_RADIX", CT::Integer)
        .col("NUMERIC_SCALE", CT::Integer)
        .col("DATETIME_PRECISION", CT::Integer)
        .col("CHARACTER_SET_NAME", CT::Text)
        .col("COLLATION_NAME", CT::Text);
    for (const auto& t : ctx.db.tables)
        for (const auto& c : t->columns) {
            const TypeSpec& ty = c.type;
            bool text = ty.isText();
            v.add({txt(ctx.db.name), txt("dbo"), txt(t->name), txt(c.name), num(c.id),
                   c.defaultExpr ? txt(storedDefault(c.defaultText)) : Value(),
                   txt(c.nullable ? "YES" : "NO"), txt(c.type.name()),
                   optNum(ty.characterMaximumLength()), optNum(ty.characterOctetLength()),
                   optNum(ty.numericPrecision()), optNum(ty.numericPrecisionRadix()),
                   optNum(ty.numericScale()), optNum(ty.dateTimePrecision()),
                   text ? txt(*ty.characterSetName()) : Value(),
                   text ? txt("Latin1_General_CI_AS") : Value()});
        }
    // The columns of views are listed too, with the kind of their values as the type.
    for (const auto& r : ctx.db.routines) {
        if (r.xtype != "V") continue;
        std::optional<Source> view = ctx.openView(r);
        if (!view) continue;
        for (std::size_t k = 0; k < view->names.size(); ++k) {
            const char* type = "varchar";
            switch (view->types[k]) {
                case CT::Integer:
                    type = "int";
                    break;
                case CT::Decimal:
                    type = "decimal";
                    break;
                case CT::Float:
                    type = "float";
                    break;
                case CT::Bit:
                    type = "bit";
                    break;
                case CT::DateTime:
                    type = "datetime";
                    break;
                case CT::Binary:
                    type = "varbinary";
                    break;
                default:
                    break;
            }
            v.add({txt(ctx.db.name), txt("dbo"), txt(r.name), txt(view->names[k]),
                   num(static_cast<long long>(k) + 1), Value(), txt("YES"), txt(type), Value(),
                   Value(), Value(), Value(), Value(), Value(), Value(), Value()});
        }
    }
}

void viewIsTables(const ViewContext& ctx, ViewBuilder& v) {
    v.col("TABLE_CATALOG", CT::Text)
        .col("TABLE_SCHEMA", CT::Text)
        .col("TABLE_NAME", CT::Text)
        .col("TABLE_TYPE", CT::Text);
    for (const auto& t : ctx.db.tables)
        v.add({txt(ctx.db.name), txt("dbo"), txt(t->name), txt("BASE TABLE")});
    for (const auto& r : ctx.db.routines)
        if (r.xtype == "V") v.add({txt(ctx.db.name), txt("dbo"), txt(r.name), txt("VIEW")});
}

void viewIsRoutines(const ViewContext& ctx, ViewBuilder& v) {
    v.col("SPECIFIC_CATALOG", CT::Text)
        .col("SPECIFIC_SCHEMA", CT::Text)
        .col("SPECIFIC_NAME", CT::Text)
        .col("ROUTINE_CATALOG", CT::Text)
        .col("ROUTINE_SCHEMA", CT::Text)
        .col("ROUTINE_NAME", CT::Text)
        .col("ROUTINE_TYPE", CT::Text)
        .col("DATA_TYPE", CT::Text)
        .col("ROUTINE_BODY", CT::Text)
        .col("ROUTINE_DEFINITION", CT::Text)
        .col("CREATED", CT::DateTime)
        .col("LAST_ALTERED", CT::DateTime);
    for (const auto& r : ctx.db.routines) {
        if (r.type != "FUNCTION" && r.type != "PROCEDURE") continue;
        std::string dataType;
        if (r.type == "FUNCTION") dataType = r.xtype == "FN" ? "" : "TABLE";
        v.add({txt(ctx.db.name), txt("dbo"), txt(r.name), txt(ctx.db.name), txt("dbo"), txt(r.name),
               txt(r.type), dataType.empty() ? Value() : txt(dataType), txt("SQL"),
               txt(r.text.substr(0, 4000)), kCreated, kCreated});
    }
}

void viewIsTableConstraints(const ViewContext& ctx, ViewBuilder& v) {
    v.col("CONSTRAINT_CATALOG", CT::Text)
        .col("CONSTRAINT_SCHEMA", CT::Text)
        .col("CONSTRAINT_NAME", CT::Text)
        .col("TABLE_CATALOG", CT::Text)
        .col("TABLE_SCHEMA", CT::Text)
        .col("TABLE_NAME", CT::Text)
        .col("CONSTRAINT_TYPE", CT::Text);
    for (const auto& t : ctx.db.tables) {
        for (const auto& ix : t->indexes)
            if (ix.objectId)
                v.add({txt(ctx.db.name), txt("dbo"), txt(ix.name), txt(ctx.db.name), txt("dbo"),
                       txt(t->name), txt(ix.primaryKey ? "PRIMARY KEY" : "UNIQUE")});
        for (const auto& fk : t->foreignKeys)
            v.add({txt(ctx.db.name), txt("dbo"), txt(fk.name), txt(ctx.db.name), txt("dbo"),
                   txt(t->name), txt("FOREIGN KEY")});
    }
}

const CatalogView kViews[] = {
    {ViewSchema::InformationSchema, "COLUMNS", viewIsColumns},
    {ViewSchema::InformationSchema, "TABLES", viewIsTables},
    {ViewSchema::InformationSchema, "ROUTINES", viewIsRoutines},
    {ViewSchema::InformationSchema, "TABLE_CONSTRAINTS", viewIsTableConstraints},
};

}  // namespace

std::span<const CatalogView> informationSchemaViews() {
    return kViews;
}

}  // namespace norvan::sim
