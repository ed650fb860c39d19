#pragma once
// Internal: the catalogue views (sysobjects, sys.*, INFORMATION_SCHEMA.*), registered by name and
// built from a database's tables and routines when a statement reads them.

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "sim/Executor.h"

namespace norvan::sim {

/// What a catalogue view is built from.
struct ViewContext {
    const std::vector<std::unique_ptr<DatabaseInfo>>& databases;
    DatabaseInfo& db;
    /// The columns of a stored view, read by running it; nothing when it cannot be read (a view
    /// over a dropped table) or while a view's columns are being listed already.
    std::function<std::optional<Source>(const RoutineInfo&)> openView;
};

/// The schemas a view is found under: the compatibility views (sysobjects, ...) without a schema,
/// under dbo or sys; the others only under their own.
enum class ViewSchema : std::uint8_t { Compat, Sys, InformationSchema };

/// Fills a view's columns and rows.
class ViewBuilder {
  public:
    explicit ViewBuilder(std::string alias) {
        src_.alias = std::move(alias);
        src_.owned = std::make_shared<std::vector<Row>>();
        src_.rows = src_.owned.get();
    }
    ViewBuilder& col(const char* name, db::ColumnType type) {
        src_.names.emplace_back(name);
        src_.types.push_back(type);
        return *this;
    }
    void add(Row r) { src_.owned->push_back(std::move(r)); }
    Source take() { return std::move(src_); }

  private:
    Source src_;
};

struct CatalogView {
    ViewSchema schema;
    std::string_view name;  // in capitals
    void (*build)(const ViewContext&, ViewBuilder&);
};

/// The view a schema (as written, possibly empty) and name denote, or null.
const CatalogView* findCatalogView(std::string_view schema, std::string_view name);

/// The INFORMATION_SCHEMA views (InformationSchema.cpp).
std::span<const CatalogView> informationSchemaViews();

// Values and texts the views share.
inline Value txt(const std::string& s) {
    return Value::text(s);
}
inline Value num(long long v) {
    return Value::integer(v);
}
inline Value optNum(std::optional<long long> v) {
    return v ? Value::integer(*v) : Value();
}
/// The creation date every object shows.
inline const Value kCreated = Value::dateTime(daysFromCivil(2026, 1, 1) * 86400000LL);
/// A default as the server shows it: numbers in double parentheses.
std::string storedDefault(const std::string& text);

}  // namespace norvan::sim
