#include "schema/ColumnCache.h"

#include "util/Text.h"

namespace norvan::schema {

std::string ColumnCache::key(std::string_view database, std::string_view schema,
                             std::string_view table, std::string_view column) {
    std::string k;
    k.reserve(database.size() + schema.size() + table.size() + column.size() + 3);
    k.append(database).append("-").append(schema).append("-").append(table).append("-").append(
        column);
    return util::upperAscii(k);
}

}  // namespace norvan::schema
