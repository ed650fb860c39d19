#include "migrations/base/LeftRows.h"

namespace norvan::migrations::base {

void noteLeftRows(Stage& s, const std::string& query, std::string_view what) {
    const db::Rows rows = s.select(query);
    if (rows.empty()) return;
    constexpr std::size_t kShown = 20;
    std::string message(what);
    message += ": ";
    for (std::size_t i = 0; i < rows.size() && i < kShown; ++i) {
        if (i > 0) message += ", ";
        const db::Value& v = rows.rows[i].empty() ? db::Value() : rows.rows[i][0];
        message += v ? *v : std::string("NULL");
    }
    if (rows.size() > kShown) message += " and " + std::to_string(rows.size() - kShown) + " more";
    s.ui.workLeft(message);
}

}  // namespace norvan::migrations::base
