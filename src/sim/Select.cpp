// SELECT: opening the sources of a FROM clause (tables, catalogue views, stored views, derived
// tables), enumerating their row combinations, grouping, ordering and UNION.

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "sim/Typing.h"

namespace norvan::sim {

Source Executor::openSource(const TableRef& ref, const Frame* outer) {
    if (ref.derived) {
        checkNestedOrderBy(*ref.derived);
        ResultSet rs = runSelect(*ref.derived, outer);
        Source s;
        s.alias = ref.alias;
        s.names = rs.names;
        s.types = rs.types;
        s.owned = std::make_shared<std::vector<Row>>(std::move(rs.rows));
        s.rows = s.owned.get();
        return s;
    }
    const Name& n = ref.name;
    DatabaseInfo& db = databaseOf(n);
    if (ref.call) return callTableFunction(ref, db, outer);
    std::string schema = n.size() >= 2 ? n[n.size() - 2] : "";
    if (auto view = catalogView(db, schema, n.back())) {
        if (!ref.alias.empty()) view->alias = ref.alias;
        return *view;
    }
    TableInfo* t = tryTable(n);
    if (!t) {
        RoutineInfo* r = db.findRoutine(n.back());
        if (r && r->xtype == "V") return readView(*r, db, ref.alias);
        if (r && (r->xtype == "IF" || r->xtype == "TF"))
            throw SqlError(216, "Parameters were not supplied for the function '" + n.back() + "'.",
                           true);
        throw invalidObject(nameText(n));
    }
    Source s;
    s.alias = ref.alias.empty() ? t->name : ref.alias;
    s.table = t;
    s.db = &db;
    s.rows = &t->rows;
    s.names.reserve(t->columns.size());
    s.layout = std::hash<const void*>{}(t);
    for (const auto& c : t->columns) {
        s.names.push_back(c.name);
        s.types.push_back(c.type.columnType());
        s.declaredTypes.push_back(c.type);
        s.layout = s.layout * 1000003u + static_cast<std::size_t>(c.id);
    }
    return s;
}

std::vector<Source> Executor::buildSources(const std::vector<TableRef>& refs, const Frame* outer) {
    std::vector<Source> out;
    out.reserve(refs.size());
    for (const auto& r : refs) out.push_back(openSource(r, outer));
    return out;
}

void Executor::enumerate(std::vector<Source>& sources, const std::vector<TableRef>& refs,
                         const Expr* where, const Frame* outer,
                         const std::function<void(const Frame&)>& emit) {
    Frame f;
    f.sources = &sources;
    f.outer = outer;
    f.current.assign(sources.size(), nullptr);
    if (sources.empty()) {
        if (!where || test(*where, f) == Tri::True) emit(f);
        return;
    }
    std::function<void(std::size_t)> level = [&](std::size_t k) {
        if (k == sources.size()) {
            if (!where || test(*where, f) == Tri::True) emit(f);
            return;
        }
        bool matched = false;
        for (const Row& r : *sources[k].rows) {
            f.current[k] = &r;
            if (refs[k].on && test(*refs[k].on, f) != Tri::True) continue;
            matched = true;
            level(k + 1);
        }
        if (!matched && refs[k].join == JoinType::Left) {
            f.current[k] = nullptr;
            level(k + 1);
        }
        f.current[k] = nullptr;
    };
    level(0);
}

namespace {
struct OutRow {
    Row values;
    Row keys;
};

void sortRows(std::vector<OutRow>& rows, const std::vector<OrderItem>& order) {
    std::stable_sort(rows.begin(), rows.end(), [&](const OutRow& a, const OutRow& b) {
        for (std::size_t k = 0; k < order.size(); ++k) {
            const Value& x = a.keys[k];
            const Value& y = b.keys[k];
            int c;
            if (x.isNull() || y.isNull())
                c = x.isNull() == y.isNull() ? 0 : (x.isNull() ? -1 : 1);
            else
                c = compare(x, y);
            if (c != 0) return order[k].desc ? c > 0 : c < 0;
        }
        return false;
    });
}
}  // namespace

ResultSet Executor::runSelect(const Select& s, const Frame* outer) {
    ResultSet out = selectArm(s, outer);
    // UNION and UNION ALL combine from the left, arm by arm: (a UNION b) UNION ALL c keeps the
    // duplicates c brings. Each arm runs on its own; ORDER BY over a whole UNION is not taken.
    for (const Select* arm = &s; arm->unionNext; arm = arm->unionNext.get()) {
        ResultSet next = selectArm(*arm->unionNext, outer);
        if (out.names.size() != next.names.size())
            throw SqlError(205,
                           "All queries combined using a UNION, INTERSECT or EXCEPT operator must "
                           "have an equal number of expressions in their target lists.",
                           true);
        for (auto& r : next.rows) out.rows.push_back(std::move(r));
        unifyColumns(out.rows);
        for (std::size_t k = 0; k < out.notNull.size(); ++k)
            out.notNull[k] = out.notNull[k] && k < next.notNull.size() && next.notNull[k];
        if (!arm->unionAll) {
            std::unordered_set<std::string> seen;
            std::vector<Row> kept;
            for (auto& r : out.rows) {
                std::string key;
                for (const auto& v : r) key += hashKey(v) + '\x1f';
                if (seen.insert(key).second) kept.push_back(std::move(r));
            }
            out.rows = std::move(kept);
        }
    }
    return out;
}

ResultSet Executor::selectArm(const Select& s, const Frame* outer) {
    std::vector<Source> sources = buildSources(s.from, outer);
    ResultSet rs;

    // Output columns.
    struct OutCol {
        const Expr* expr = nullptr;
        int source = -1, column = -1;
    };
    std::vector<OutCol> cols;
    for (const auto& it : s.items) {
        if (it.star) {
            bool any = false;
            for (std::size_t k = 0; k < sources.size(); ++k) {
                if (!it.starQualifier.empty() &&
                    compareText(sources[k].alias, it.starQualifier) != 0)
                    continue;
                any = true;
                for (std::size_t c = 0; c < sources[k].names.size(); ++c) {
                    cols.push_back({nullptr, static_cast<int>(k), static_cast<int>(c)});
                    rs.names.push_back(sources[k].names[c]);
                    rs.types.push_back(sources[k].types[c]);
                }
            }
            if (!any) {
                if (it.starQualifier.empty())
                    throw SqlError(263, "Must specify table to select from.", true);
                throw SqlError(
                    4104,
                    "The multi-part identifier \"" + it.starQualifier + "\" could not be bound.",
                    true);
            }
            continue;
        }
        cols.push_back({it.expr.get(), -1, -1});
        std::string n = it.alias;
        if (n.empty() && it.expr->kind == ExprKind::Column) n = it.expr->name.back();
        rs.names.push_back(n);
        rs.types.push_back(db::ColumnType::Other);
    }

    bool aggregated = !s.groupBy.empty() || s.having;
    for (const auto& it : s.items)
        if (it.expr && hasAggregate(*it.expr)) aggregated = true;
    if (aggregated) checkGrouping(*this, s, sources, outer);

    std::vector<OutRow> out;
    auto project = [&](const Frame& f) {
        OutRow r;
        r.values.reserve(cols.size());
        for (std::size_t k = 0; k < cols.size(); ++k) {
            const OutCol& c = cols[k];
            if (!c.expr) {
                const Row* row = f.current[c.source];
                r.values.push_back(row ? (*row)[c.column] : Value());
            } else {
                r.values.push_back(eval(*c.expr, f));
            }
        }
        for (const auto& o : s.orderBy) {
            const Expr& e = *o.expr;
            if (e.kind == ExprKind::Literal && e.literal.kind == Kind::Int) {
                std::int64_t pos = e.literal.i;
                if (pos < 1 || pos > static_cast<std::int64_t>(r.values.size()))
                    throw SqlError(
                        108,
                        "The ORDER BY position number " + std::to_string(pos) +
                            " is out of range of the number of items in the select list.",
                        true);
                r.keys.push_back(r.values[pos - 1]);
                continue;
            }
            if (e.kind == ExprKind::Column && e.name.size() == 1) {
                bool found = false;
                for (std::size_t k = 0; k < s.items.size() && !found; ++k)
                    if (!s.items[k].alias.empty() &&
                        compareText(s.items[k].alias, e.name[0]) == 0) {
                        // Map the item index to the output column index (stars expand).
                        std::size_t outIndex = 0;
                        for (std::size_t j = 0; j < k; ++j) {
                            if (!s.items[j].star) {
                                ++outIndex;
                                continue;
                            }
                            for (std::size_t z = 0; z < sources.size(); ++z)
                                if (s.items[j].starQualifier.empty() ||
                                    compareText(sources[z].alias, s.items[j].starQualifier) == 0)
                                    outIndex += sources[z].names.size();
                        }
                        r.keys.push_back(r.values[outIndex]);
                        found = true;
                    }
                if (found) continue;
            }
            r.keys.push_back(eval(e, f));
        }
        out.push_back(std::move(r));
    };

    // SELECT @v = expr [FROM ...]: assigns from each row (or group) in turn; no result.
    const bool assigning = std::any_of(s.items.begin(), s.items.end(),
                                       [](const auto& it) { return it.assignsVariable; });
    long long assignedRows = 0;
    auto assign = [&](const Frame& f) {
        ++assignedRows;
        for (const auto& item : s.items) {
            if (!item.assignsVariable)
                throw SqlError(141,
                               "A SELECT statement that assigns a value to a variable must "
                               "not be combined with data-retrieval operations.",
                               true);
            auto v = variables_.find(item.variable);
            if (v == variables_.end())
                throw SqlError(137, "Must declare the scalar variable \"" + item.variable + "\".",
                               true);
            v->second.value = castValue(eval(*item.expr, f), v->second.type, nullptr);
        }
    };
    const std::function<void(const Frame&)> emit =
        assigning ? std::function<void(const Frame&)>(assign) : project;

    if (!aggregated) {
        enumerate(sources, s.from, s.where.get(), outer, emit);
    } else {
        std::vector<std::vector<Combo>> groups;
        std::unordered_map<std::string, std::size_t> groupIndex;
        enumerate(sources, s.from, s.where.get(), outer, [&](const Frame& f) {
            std::string key;
            for (const auto& g : s.groupBy) key += hashKey(eval(*g, f)) + '\x1f';
            auto [it, inserted] = groupIndex.emplace(key, groups.size());
            if (inserted) groups.emplace_back();
            groups[it->second].push_back(f.current);
        });
        if (groups.empty() && s.groupBy.empty()) groups.emplace_back();
        for (const auto& g : groups) {
            Frame gf;
            gf.sources = &sources;
            gf.outer = outer;
            gf.group = &g;
            gf.current = g.empty() ? Combo(sources.size(), nullptr) : g.front();
            if (s.having && test(*s.having, gf) != Tri::True) continue;
            emit(gf);
        }
    }
    if (assigning) {
        setStatementRows(assignedRows);  // @@ROWCOUNT: the rows assigned from
        rs.names.clear();
        rs.types.clear();
        rs.names.push_back("\x01assign");
        return rs;
    }

    if (s.distinct) {
        std::unordered_set<std::string> seen;
        std::vector<OutRow> kept;
        for (auto& r : out) {
            std::string key;
            for (const auto& v : r.values) key += hashKey(v) + '\x1f';
            if (seen.insert(key).second) kept.push_back(std::move(r));
        }
        out = std::move(kept);
    }
    if (!s.orderBy.empty()) sortRows(out, s.orderBy);
    if (s.top) {
        Frame empty;
        Value t = eval(*s.top, empty);
        std::int64_t n = convert(t, defaultSpec(BaseType::BigInt, true)).i;
        if (n >= 0 && static_cast<std::size_t>(n) < out.size())
            out.resize(static_cast<std::size_t>(n));
    }
    rs.rows.reserve(out.size());
    for (auto& r : out) rs.rows.push_back(std::move(r.values));

    // Column types: a plain column keeps its table type, the rest take the kind of their values.
    rs.declared.assign(cols.size(), std::nullopt);
    rs.notNull.assign(cols.size(), false);
    const bool outerJoin = std::any_of(s.from.begin(), s.from.end(),
                                       [](const TableRef& r) { return r.join == JoinType::Left; });
    const auto tableColumnNotNull = [&](int source, std::size_t column) {
        if (outerJoin || source < 0) return false;
        const TableInfo* t = sources[static_cast<std::size_t>(source)].table;
        return t && column < t->columns.size() && !t->columns[column].nullable;
    };
    for (std::size_t k = 0; k < cols.size(); ++k) {
        if (cols[k].expr) {
            const Expr& x = *cols[k].expr;
            if (x.kind == ExprKind::Cast)
                rs.declared[k] = x.castType;
            else if (x.kind == ExprKind::Column && x.rDepth == 0 && x.rSource >= 0 &&
                     !sources[x.rSource].declaredTypes.empty())
                rs.declared[k] = sources[x.rSource].declaredTypes[x.rColumn];
            if (x.kind == ExprKind::Column && x.rDepth == 0)
                rs.notNull[k] = tableColumnNotNull(x.rSource, static_cast<std::size_t>(x.rColumn));
        } else if (cols[k].source >= 0 && !sources[cols[k].source].declaredTypes.empty()) {
            rs.declared[k] = sources[cols[k].source].declaredTypes[cols[k].column];
            rs.notNull[k] =
                tableColumnNotNull(cols[k].source, static_cast<std::size_t>(cols[k].column));
        }
        if (!cols[k].expr) continue;
        db::ColumnType type = db::ColumnType::Other;
        if (cols[k].expr->kind == ExprKind::Column && cols[k].expr->rDepth == 0 &&
            cols[k].expr->rSource >= 0)
            type = sources[cols[k].expr->rSource].types[cols[k].expr->rColumn];
        if (type == db::ColumnType::Other)
            for (const auto& r : rs.rows)
                if (!r[k].isNull()) {
                    type = columnTypeOf(r[k]);
                    break;
                }
        if (type == db::ColumnType::Other && cols[k].expr->kind == ExprKind::Literal)
            type = columnTypeOf(cols[k].expr->literal);
        if (type == db::ColumnType::Other) type = db::ColumnType::Text;
        rs.types[k] = type;
    }
    return rs;
}

}  // namespace norvan::sim
