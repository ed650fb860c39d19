#include "sim/Catalog.h"

#include <algorithm>

namespace norvan::sim {

int TableInfo::columnIndex(std::string_view n) const {
    for (std::size_t k = 0; k < columns.size(); ++k)
        if (compareText(columns[k].name, n) == 0 && columns[k].name.size() == rtrimBlanks(n).size())
            return static_cast<int>(k);
    return -1;
}

int TableInfo::identityColumn() const {
    for (std::size_t k = 0; k < columns.size(); ++k)
        if (columns[k].identity) return static_cast<int>(k);
    return -1;
}

IndexInfo* TableInfo::primaryKey() {
    for (auto& ix : indexes)
        if (ix.primaryKey) return &ix;
    return nullptr;
}

TableInfo* DatabaseInfo::findTable(std::string_view n) {
    auto it = byName_.find(foldCase(rtrimBlanks(n)));
    return it == byName_.end() ? nullptr : it->second;
}

const TableInfo* DatabaseInfo::findTable(std::string_view n) const {
    auto it = byName_.find(foldCase(rtrimBlanks(n)));
    return it == byName_.end() ? nullptr : it->second;
}

RoutineInfo* DatabaseInfo::findRoutine(std::string_view n) {
    for (auto& r : routines)
        if (compareText(r.name, n) == 0) return &r;
    return nullptr;
}

std::string DatabaseInfo::objectKind(std::string_view n) const {
    if (findTable(n)) return "U";
    for (const auto& r : routines)
        if (compareText(r.name, n) == 0) return r.xtype;
    for (const auto& t : tables) {
        for (const auto& ix : t->indexes) {
            if (ix.primaryKey && compareText(ix.name, n) == 0) return "PK";
            if (ix.uniqueConstraint && compareText(ix.name, n) == 0) return "UQ";
        }
        for (const auto& fk : t->foreignKeys)
            if (compareText(fk.name, n) == 0) return "F";
        for (const auto& c : t->columns)
            if (c.defaultExpr && compareText(c.defaultName, n) == 0) return "D";
    }
    return {};
}

void DatabaseInfo::addTable(std::unique_ptr<TableInfo> t) {
    byName_[foldCase(t->name)] = t.get();
    tables.push_back(std::move(t));
}

void DatabaseInfo::removeTable(std::string_view n) {
    // The name is often the removed table's own, and remove_if frees it while
    // it moves the later tables up: compare against a copy.
    const std::string target(n);
    byName_.erase(foldCase(rtrimBlanks(target)));
    tables.erase(std::remove_if(tables.begin(), tables.end(),
                                [&](const auto& t) { return compareText(t->name, target) == 0; }),
                 tables.end());
}

std::string rowKey(const Row& row, const std::vector<int>& columns) {
    std::string key;
    for (int c : columns) {
        key += hashKey(row[c]);
        key += '\x1f';
    }
    return key;
}

}  // namespace norvan::sim
