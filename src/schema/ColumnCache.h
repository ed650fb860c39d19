#pragma once
// The column cache: one upper-cased key per column of the current database,
// database-schema-table-column, loaded once per pass.

#include <string>
#include <string_view>
#include <unordered_set>

namespace norvan::schema {

class ColumnCache {
  public:
    /// The key of a column: the parts joined by "-", upper-cased (a to z only). Callers
    /// trim the names they look up.
    static std::string key(std::string_view database, std::string_view schema,
                           std::string_view table, std::string_view column);

    void clear() { keys_.clear(); }
    void add(std::string key) { keys_.insert(std::move(key)); }
    bool contains(const std::string& key) const { return keys_.count(key) != 0; }
    std::size_t size() const noexcept { return keys_.size(); }

  private:
    std::unordered_set<std::string> keys_;
};

}  // namespace norvan::schema
