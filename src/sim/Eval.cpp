// Expression evaluation and SELECT execution.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "sim/Builtins.h"

namespace norvan::sim {

SqlError invalidObject(const std::string& name) {
    return SqlError(208, "Invalid object name '" + name + "'.", true, "42S02");
}

SqlError invalidColumn(const std::string& name) {
    return SqlError(207, "Invalid column name '" + name + "'.", true, "42S22");
}

namespace {

[[noreturn]] void unsupportedFunction(const std::string& name) {
    throw SqlError(50000, "Simulated server: unsupported function: " + name, true);
}

bool isAggregateName(const Expr& e) {
    if (e.kind != ExprKind::Function || e.name.size() != 1) return false;
    const std::string& n = e.name[0];
    return n == "COUNT" || n == "MAX" || n == "MIN" || n == "SUM" || n == "AVG" || n == "COUNT_BIG";
}

Tri triNot(Tri t) {
    return t == Tri::True ? Tri::False : (t == Tri::False ? Tri::True : Tri::Unknown);
}

std::string twoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

bool Executor::hasAggregate(const Expr& e) {
    if (isAggregateName(e)) return true;
    for (const auto& a : e.args)
        if (a && hasAggregate(*a)) return true;
    return false;
}

// ---- names ---------------------------------------------------------------

DatabaseInfo& Executor::currentDb() {
    DatabaseInfo* db = engine_.findDatabase(session_.database);
    if (!db)
        throw SqlError(911,
                       "Database '" + session_.database +
                           "' does not exist. Make sure that the name is entered correctly.",
                       true);
    return *db;
}

DatabaseInfo& Executor::databaseOf(const Name& n) {
    if (n.size() >= 3 && !n[n.size() - 3].empty()) {
        DatabaseInfo* db = engine_.findDatabase(n[n.size() - 3]);
        if (!db)
            throw SqlError(911,
                           "Database '" + n[n.size() - 3] +
                               "' does not exist. Make sure that the name is entered correctly.",
                           true);
        return *db;
    }
    return currentDb();
}

TableInfo* Executor::tryTable(const Name& n) {
    DatabaseInfo& db = databaseOf(n);
    if (n.size() >= 2) {
        std::string schema = foldCase(n[n.size() - 2]);
        if (!schema.empty() && schema != "DBO") return nullptr;
    }
    return db.findTable(n.back());
}

TableInfo& Executor::table(const Name& n) {
    TableInfo* t = tryTable(n);
    if (!t) throw invalidObject(nameText(n));
    return *t;
}

std::string Executor::objectNameById(DatabaseInfo& db, long long id) {
    for (const auto& t : db.tables) {
        if (t->objectId == id) return t->name;
        for (const auto& ix : t->indexes)
            if (ix.objectId == id) return ix.name;
        for (const auto& fk : t->foreignKeys)
            if (fk.objectId == id) return fk.name;
        for (const auto& c : t->columns)
            if (c.defaultObjectId == id && c.defaultExpr) return c.defaultName;
    }
    for (const auto& r : db.routines)
        if (r.objectId == id) return r.name;
    return {};
}

namespace {
// A subquery used as a value or after IN must give exactly one column.
void requireOneColumn(const ResultSet& rs) {
    if (rs.names.size() != 1)
        throw SqlError(116,
                       "Only one expression can be specified in the select list when the "
                       "subquery is not introduced with EXISTS.",
                       true);
}
}  // namespace

std::optional<long long> Executor::objectIdByName(const std::string& text) {
    const Name n = splitName(text);
    DatabaseInfo* db = nullptr;
    try {
        db = &databaseOf(n);
    } catch (const SqlError&) {
        return std::nullopt;
    }
    const std::string& name = n.back();
    if (auto* t = db->findTable(name)) return t->objectId;
    for (const auto& r : db->routines)
        if (compareText(r.name, name) == 0) return r.objectId;
    for (const auto& t : db->tables) {
        for (const auto& ix : t->indexes)
            if (ix.objectId && compareText(ix.name, name) == 0) return ix.objectId;
        for (const auto& fk : t->foreignKeys)
            if (compareText(fk.name, name) == 0) return fk.objectId;
        for (const auto& c : t->columns)
            if (c.defaultExpr && compareText(c.defaultName, name) == 0) return c.defaultObjectId;
    }
    return std::nullopt;
}

// ---- sources and SELECT ----------------------------------------------------

Source Executor::openSource(const TableRef& ref, const Frame* outer) {
    if (ref.derived) {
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
    std::string schema = n.size() >= 2 ? n[n.size() - 2] : "";
    if (auto view = catalogView(db, schema, n.back())) {
        if (!ref.alias.empty()) view->alias = ref.alias;
        return *view;
    }
    TableInfo* t = tryTable(n);
    if (!t) {
        RoutineInfo* r = db.findRoutine(n.back());
        if (r && r->xtype == "V") {
            // A view reads as the result of its SELECT, run in the view's database.
            std::vector<std::string> columns;
            auto sel = parseView(r->text, columns);
            std::string saved = session_.database;
            session_.database = db.name;
            ResultSet rs;
            try {
                rs = runSelect(*sel, nullptr);
            } catch (...) {
                session_.database = saved;
                throw;
            }
            session_.database = saved;
            if (!columns.empty()) {
                if (columns.size() != rs.names.size())
                    throw SqlError(8158,
                                   "'" + r->name +
                                       "' has more columns than were specified in the column list.",
                                   true);
                rs.names = columns;
            }
            Source s;
            s.alias = ref.alias.empty() ? r->name : ref.alias;
            s.names = std::move(rs.names);
            s.types = std::move(rs.types);
            s.owned = std::make_shared<std::vector<Row>>(std::move(rs.rows));
            s.rows = s.owned.get();
            return s;
        }
        if (r)
            throw SqlError(
                50000,
                "Simulated server: unsupported statement: reading the function " + nameText(n),
                true);
        throw invalidObject(nameText(n));
    }
    Source s;
    s.alias = ref.alias.empty() ? t->name : ref.alias;
    s.table = t;
    s.db = &db;
    s.rows = &t->rows;
    s.names.reserve(t->columns.size());
    for (const auto& c : t->columns) {
        s.names.push_back(c.name);
        s.types.push_back(c.type.columnType());
        s.declaredTypes.push_back(c.type);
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
    if (s.unionNext) {
        // Each arm runs on its own; ORDER BY is not supported across a UNION here.
        Select& self = const_cast<Select&>(s);
        auto next = std::move(self.unionNext);
        ResultSet a;
        try {
            a = runSelect(s, outer);
        } catch (...) {
            self.unionNext = std::move(next);
            throw;
        }
        self.unionNext = std::move(next);
        ResultSet b = runSelect(*s.unionNext, outer);
        if (a.names.size() != b.names.size())
            throw SqlError(205,
                           "All queries combined using a UNION, INTERSECT or EXCEPT operator must "
                           "have an equal number of expressions in their target lists.",
                           true);
        for (auto& r : b.rows) a.rows.push_back(std::move(r));
        if (!s.unionAll) {
            std::unordered_set<std::string> seen;
            std::vector<Row> kept;
            for (auto& r : a.rows) {
                std::string key;
                for (const auto& v : r) key += hashKey(v) + '\x1f';
                if (seen.insert(key).second) kept.push_back(std::move(r));
            }
            a.rows = std::move(kept);
        }
        return a;
    }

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
    auto assign = [&](const Frame& f) {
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
            v->second.value = convert(eval(*item.expr, f), v->second.type);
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
    for (std::size_t k = 0; k < cols.size(); ++k) {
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

// ---- expressions ---------------------------------------------------------

const Value* Executor::columnRef(const Expr& e, const Frame& f, db::ColumnType* type) {
    static const Value kNull;
    if (e.rDepth < 0) {
        const std::string& col = e.name.back();
        std::string qualifier = e.name.size() >= 2 ? e.name[e.name.size() - 2] : std::string();
        int depth = 0;
        for (const Frame* fr = &f; fr; fr = fr->outer, ++depth) {
            if (!fr->sources) continue;
            int foundSource = -1, foundColumn = -1;
            for (std::size_t s = 0; s < fr->sources->size(); ++s) {
                const Source& src = (*fr->sources)[s];
                if (!qualifier.empty() && compareText(src.alias, qualifier) != 0) continue;
                for (std::size_t c = 0; c < src.names.size(); ++c)
                    if (compareText(src.names[c], col) == 0) {
                        if (foundSource >= 0)
                            throw SqlError(209, "Ambiguous column name '" + col + "'.", true);
                        foundSource = static_cast<int>(s);
                        foundColumn = static_cast<int>(c);
                        break;
                    }
            }
            if (foundSource >= 0) {
                e.rDepth = depth;
                e.rSource = foundSource;
                e.rColumn = foundColumn;
                break;
            }
        }
        if (e.rDepth < 0) {
            if (!qualifier.empty()) {
                // Is the qualifier known at all?
                bool known = false;
                for (const Frame* fr = &f; fr; fr = fr->outer)
                    if (fr->sources)
                        for (const auto& src : *fr->sources)
                            if (compareText(src.alias, qualifier) == 0) known = true;
                if (!known)
                    throw SqlError(4104,
                                   "The multi-part identifier \"" + nameText(e.name) +
                                       "\" could not be bound.",
                                   true);
            }
            throw invalidColumn(col);
        }
    }
    const Frame* fr = &f;
    for (int d = 0; d < e.rDepth && fr; ++d) fr = fr->outer;
    if (!fr || !fr->sources) return &kNull;
    if (type) *type = (*fr->sources)[e.rSource].types[e.rColumn];
    const Row* row = fr->current.empty() ? nullptr : fr->current[e.rSource];
    return row ? &(*row)[e.rColumn] : &kNull;
}

Value Executor::arith(char op, const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return Value();
    if (op == '+' && a.kind == Kind::Text && b.kind == Kind::Text) return Value::text(a.s + b.s);
    if (op == '+' && a.kind == Kind::Binary && b.kind == Kind::Binary)
        return Value::binary(a.s + b.s);
    // Date arithmetic: datetime +/- number of days.
    if (a.kind == Kind::DateTime && b.kind != Kind::DateTime && b.kind != Kind::Text &&
        (op == '+' || op == '-')) {
        std::int64_t delta = static_cast<std::int64_t>(std::llround(toDouble(b) * 86400000.0));
        return Value::dateTime(op == '+' ? a.i + delta : a.i - delta, static_cast<DtKind>(a.sub));
    }
    if (a.kind == Kind::DateTime && b.kind == Kind::DateTime && (op == '+' || op == '-'))
        return Value::dateTime(op == '+' ? a.i + b.i : a.i - b.i);
    if (b.kind == Kind::DateTime && a.kind != Kind::Text && op == '+') return arith('+', b, a);
    if ((a.kind == Kind::DateTime && b.kind != Kind::Text) ||
        (b.kind == Kind::DateTime && a.kind != Kind::Text))
        throw SqlError(8117, "Operand data type datetime is invalid for this operator.", true);
    // A text meeting a number converts to the number's type.
    Value x = a, y = b;
    auto toNum = [](const Value& t, const Value& other) {
        if (t.kind != Kind::Text) return t;
        TypeSpec numberType = defaultSpec(other.kind == Kind::Float     ? BaseType::Float
                                          : other.kind == Kind::Decimal ? BaseType::Decimal
                                                                        : BaseType::Int,
                                          true);
        if (other.kind == Kind::Decimal) {
            auto n = parseNumber(t.s);
            if (!n)
                throw SqlError(8114, "Error converting data type varchar to numeric.", true,
                               "22018");
            return *n;
        }
        if (other.kind == Kind::DateTime) return convert(t, defaultSpec(BaseType::DateTime, true));
        return convert(t, numberType);
    };
    if (x.kind == Kind::Text) x = toNum(x, y);
    if (y.kind == Kind::Text) y = toNum(y, x);
    if (x.kind == Kind::DateTime || y.kind == Kind::DateTime) {
        if (x.kind != y.kind)
            throw SqlError(8117, "Operand data type datetime is invalid for this operator.", true);
        return arith(op, x, y);
    }
    if (x.kind == Kind::Binary || y.kind == Kind::Binary)
        throw SqlError(8117, "Operand data type varbinary is invalid for operator.", true);
    if (x.kind == Kind::Float || y.kind == Kind::Float) {
        double p = toDouble(x), q = toDouble(y);
        switch (op) {
            case '+':
                return Value::floating(p + q);
            case '-':
                return Value::floating(p - q);
            case '*':
                return Value::floating(p * q);
            case '/':
                if (q == 0) throw terminated(8134, "Divide by zero error encountered.", "22012");
                return Value::floating(p / q);
            default:
                throw SqlError(
                    402, "The data types float and float are incompatible in the modulo operator.",
                    true);
        }
    }
    if (x.kind == Kind::Int && y.kind == Kind::Int) {
        // Whole numbers are held in 64 bits; past that range the server reports an overflow.
        std::int64_t r = 0;
        auto overflow = [] {
            return terminated(8115,
                              "Arithmetic overflow error converting expression to data type "
                              "bigint.",
                              "22003");
        };
        switch (op) {
            case '+':
                if (__builtin_add_overflow(x.i, y.i, &r)) throw overflow();
                return Value::integer(r);
            case '-':
                if (__builtin_sub_overflow(x.i, y.i, &r)) throw overflow();
                return Value::integer(r);
            case '*':
                if (__builtin_mul_overflow(x.i, y.i, &r)) throw overflow();
                return Value::integer(r);
            case '/':
                if (y.i == 0) throw terminated(8134, "Divide by zero error encountered.", "22012");
                if (y.i == -1 && x.i == std::numeric_limits<std::int64_t>::min()) throw overflow();
                return Value::integer(x.i / y.i);
            case '%':
                if (y.i == 0) throw terminated(8134, "Divide by zero error encountered.", "22012");
                return Value::integer(x.i % y.i);
        }
    }
    // Decimal arithmetic on scaled integers, worked in 128 bits so that a result
    // too large for the stored 64 bits is refused rather than wrapped.
    __extension__ typedef __int128 Wide;
    auto fits = [](Wide v) {
        return v >= std::numeric_limits<std::int64_t>::min() &&
               v <= std::numeric_limits<std::int64_t>::max();
    };
    // The server would go on to 38 digits; the simulator holds 64 bits and says so.
    auto decimalOverflow = [] {
        return SqlError(
            50000, "Simulated server: unsupported value: an exact number beyond 64 bits", true);
    };
    int sx = x.kind == Kind::Decimal ? x.scale : 0, sy = y.kind == Kind::Decimal ? y.scale : 0;
    switch (op) {
        case '+':
        case '-':
        case '%': {
            int s = std::max(sx, sy);
            const Wide p = static_cast<Wide>(x.i) * pow10(s - sx);
            const Wide q = static_cast<Wide>(y.i) * pow10(s - sy);
            if (op == '%' && q == 0)
                throw terminated(8134, "Divide by zero error encountered.", "22012");
            const Wide r = op == '+' ? p + q : op == '-' ? p - q : p % q;
            if (!fits(r)) throw decimalOverflow();
            return Value::decimal(static_cast<std::int64_t>(r), s);
        }
        case '*': {
            int s = sx + sy;
            Wide p = static_cast<Wide>(x.i) * y.i;
            while (s > 6 && p % 10 == 0) {
                p /= 10;
                --s;
            }
            // Like the server, give up fraction digits (down to six) before overflowing.
            while (s > 6 && !fits(p)) {
                p = (p + (p < 0 ? -5 : 5)) / 10;
                --s;
            }
            if (!fits(p)) throw decimalOverflow();
            return Value::decimal(static_cast<std::int64_t>(p), s);
        }
        default: {
            double q = toDouble(y);
            if (q == 0) throw terminated(8134, "Divide by zero error encountered.", "22012");
            double r = toDouble(x) / q;
            int s = std::max(6, sx);
            return Value::decimal(std::llround(r * static_cast<double>(pow10(s))), s);
        }
    }
}

Value Executor::castValue(const Value& v, const TypeSpec& t, const Value* style) {
    if (v.isNull()) return v;
    if (t.isText() && v.kind == Kind::DateTime && style && !style->isNull()) {
        std::int64_t st = style->kind == Kind::Int ? style->i : 0;
        std::int64_t days = v.i / 86400000LL, rest = v.i % 86400000LL;
        int y, m, d;
        civilFromDays(days, y, m, d);
        std::string ys = std::to_string(y), out;
        std::string time = twoDigits(static_cast<int>(rest / 3600000)) + ":" +
                           twoDigits(static_cast<int>(rest / 60000 % 60)) + ":" +
                           twoDigits(static_cast<int>(rest / 1000 % 60));
        switch (st) {
            case 104:
                out = twoDigits(d) + "." + twoDigits(m) + "." + ys;
                break;
            case 4:
                out = twoDigits(d) + "." + twoDigits(m) + "." + ys.substr(2);
                break;
            case 103:
                out = twoDigits(d) + "/" + twoDigits(m) + "/" + ys;
                break;
            case 101:
                out = twoDigits(m) + "/" + twoDigits(d) + "/" + ys;
                break;
            case 112:
                out = ys + twoDigits(m) + twoDigits(d);
                break;
            case 111:
                out = ys + "/" + twoDigits(m) + "/" + twoDigits(d);
                break;
            case 23:
                out = ys + "-" + twoDigits(m) + "-" + twoDigits(d);
                break;
            case 120:
                out = ys + "-" + twoDigits(m) + "-" + twoDigits(d) + " " + time;
                break;
            case 121:
                out = formatDateTime(v.i, DtKind::DateTime);
                break;
            case 108:
                out = time;
                break;
            case 0:
            case 100:
                out = toText(v);
                break;
            default:
                throw SqlError(
                    50000,
                    "Simulated server: unsupported function: CONVERT style " + std::to_string(st),
                    true);
        }
        return convert(Value::text(out), t);
    }
    if (t.isDateTime() && v.kind == Kind::Text && style && !style->isNull()) {
        // Styles 104/103/112/120 all parse with the day-first reader.
        return convert(v, t);
    }
    if (t.isText() && t.length > 0 && v.kind != Kind::Text) {
        std::string s = toText(v);
        if (utf8Length(s) > static_cast<std::size_t>(t.length)) {
            if (v.kind == Kind::Int || v.kind == Kind::Decimal) return Value::text("*");
        }
    }
    if (t.isText() && v.kind == Kind::Text && t.length > 0 &&
        utf8Length(v.s) > static_cast<std::size_t>(t.length)) {
        // An explicit CAST to a shorter text truncates silently.
        Value cut = Value::text(utf8Substr(v.s, 0, t.length));
        return convert(cut, t);
    }
    return convert(v, t);
}

Value Executor::eval(const Expr& e, const Frame& f) {
    switch (e.kind) {
        case ExprKind::Literal:
            return e.literal;
        case ExprKind::Column:
            return *columnRef(e, f);
        case ExprKind::Param: {
            if (e.param >= static_cast<int>(params_.size()))
                throw SqlError(
                    50000,
                    "Simulated server: statement has more ? placeholders than bound parameters",
                    true, "07002");
            const db::Param& p = params_[e.param];
            if (std::holds_alternative<std::int64_t>(p))
                return Value::integer(std::get<std::int64_t>(p));
            if (std::holds_alternative<double>(p)) return Value::floating(std::get<double>(p));
            if (std::holds_alternative<std::string>(p))
                return Value::text(std::get<std::string>(p));
            return Value();
        }
        case ExprKind::Variable: {
            auto it = variables_.find(e.text);
            if (it == variables_.end())
                throw SqlError(137, "Must declare the scalar variable \"" + e.text + "\".", true);
            return it->second.value;
        }
        case ExprKind::Negate: {
            Value v = eval(*e.args[0], f);
            if (v.isNull()) return v;
            if (v.kind == Kind::Text) v = convert(v, defaultSpec(BaseType::Float, true));
            if (v.kind == Kind::Float)
                v.f = -v.f;
            else
                v.i = -v.i;
            return v;
        }
        case ExprKind::Arith:
            return arith(e.op, eval(*e.args[0], f), eval(*e.args[1], f));
        case ExprKind::Function:
            return isAggregateName(e) ? aggregate(e, f) : function(e, f);
        case ExprKind::Cast: {
            Value v = eval(*e.args[0], f);
            Value style;
            if (e.args.size() > 1) style = eval(*e.args[1], f);
            return castValue(v, e.castType, e.args.size() > 1 ? &style : nullptr);
        }
        case ExprKind::Case: {
            std::size_t k = 0;
            Value operand;
            if (e.simpleCase) operand = eval(*e.args[k++], f);
            std::size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
            for (; k + 1 < pairsEnd; k += 2) {
                bool hit;
                if (e.simpleCase) {
                    Value w = eval(*e.args[k], f);
                    hit = !operand.isNull() && !w.isNull() && compare(operand, w) == 0;
                } else {
                    hit = test(*e.args[k], f) == Tri::True;
                }
                if (hit) return eval(*e.args[k + 1], f);
            }
            return e.hasElse ? eval(*e.args.back(), f) : Value();
        }
        case ExprKind::Subquery: {
            ResultSet rs = runSelect(*e.select, &f);
            requireOneColumn(rs);
            if (rs.rows.empty()) return Value();
            if (rs.rows.size() > 1)
                throw terminated(
                    512,
                    "Subquery returned more than 1 value. This is not permitted when the subquery "
                    "follows =, !=, <, <= , >, >= or when the subquery is used as an expression.",
                    "21000");
            return rs.rows[0][0];
        }
        case ExprKind::Star:
            throw SqlError(102, "Incorrect syntax near '*'.", true);
        default: {
            Tri t = test(e, f);
            if (t == Tri::Unknown) return Value();
            return Value::integer(t == Tri::True ? 1 : 0);
        }
    }
}

Tri Executor::test(const Expr& e, const Frame& f) {
    switch (e.kind) {
        case ExprKind::And: {
            Tri a = test(*e.args[0], f);
            if (a == Tri::False) return Tri::False;
            Tri b = test(*e.args[1], f);
            if (b == Tri::False) return Tri::False;
            return a == Tri::True && b == Tri::True ? Tri::True : Tri::Unknown;
        }
        case ExprKind::Or: {
            Tri a = test(*e.args[0], f);
            if (a == Tri::True) return Tri::True;
            Tri b = test(*e.args[1], f);
            if (b == Tri::True) return Tri::True;
            return a == Tri::False && b == Tri::False ? Tri::False : Tri::Unknown;
        }
        case ExprKind::Not:
            return triNot(test(*e.args[0], f));
        case ExprKind::Compare: {
            Value a = eval(*e.args[0], f);
            Value b = eval(*e.args[1], f);
            if (a.isNull() || b.isNull()) return Tri::Unknown;
            int c = compare(a, b);
            bool r = false;
            switch (e.op) {
                case '=':
                    r = c == 0;
                    break;
                case '<':
                    r = c < 0;
                    break;
                case '>':
                    r = c > 0;
                    break;
                case 'l':
                    r = c <= 0;
                    break;
                case 'g':
                    r = c >= 0;
                    break;
                case 'n':
                    r = c != 0;
                    break;
            }
            return r ? Tri::True : Tri::False;
        }
        case ExprKind::IsNull: {
            bool isNull = eval(*e.args[0], f).isNull();
            return isNull != e.negated ? Tri::True : Tri::False;
        }
        case ExprKind::InList: {
            Value a = eval(*e.args[0], f);
            Tri r = Tri::False;
            if (a.isNull())
                r = Tri::Unknown;
            else
                for (std::size_t k = 1; k < e.args.size(); ++k) {
                    Value b = eval(*e.args[k], f);
                    if (b.isNull()) {
                        r = Tri::Unknown;
                        continue;
                    }
                    if (compare(a, b) == 0) {
                        r = Tri::True;
                        break;
                    }
                }
            return e.negated ? triNot(r) : r;
        }
        case ExprKind::InSelect: {
            Value a = eval(*e.args[0], f);
            ResultSet rs = runSelect(*e.select, &f);
            requireOneColumn(rs);
            Tri r = Tri::False;
            if (a.isNull())
                r = rs.rows.empty() ? Tri::False : Tri::Unknown;
            else
                for (const auto& row : rs.rows) {
                    if (row[0].isNull()) {
                        r = Tri::Unknown;
                        continue;
                    }
                    if (compare(a, row[0]) == 0) {
                        r = Tri::True;
                        break;
                    }
                }
            return e.negated ? triNot(r) : r;
        }
        case ExprKind::Exists: {
            ResultSet rs = runSelect(*e.select, &f);
            return rs.rows.empty() ? Tri::False : Tri::True;
        }
        case ExprKind::Like: {
            Value a = eval(*e.args[0], f), p = eval(*e.args[1], f);
            if (a.isNull() || p.isNull()) return Tri::Unknown;
            bool m = likeMatch(toText(a), toText(p));
            return m != e.negated ? Tri::True : Tri::False;
        }
        case ExprKind::Between: {
            Value a = eval(*e.args[0], f), lo = eval(*e.args[1], f), hi = eval(*e.args[2], f);
            if (a.isNull() || lo.isNull() || hi.isNull()) return Tri::Unknown;
            bool in = compare(a, lo) >= 0 && compare(a, hi) <= 0;
            return in != e.negated ? Tri::True : Tri::False;
        }
        default: {
            // A bare value used as a condition (e.g. in IF @x) is not T-SQL.
            throw SqlError(4145,
                           "An expression of non-boolean type specified in a context where a "
                           "condition is expected.",
                           true);
        }
    }
}

Value Executor::aggregate(const Expr& e, const Frame& f) {
    const std::string& n = e.name[0];
    if (!f.group)
        throw SqlError(147,
                       "An aggregate may not appear in the WHERE clause unless it is in a subquery "
                       "contained in a HAVING clause or a select list, and the column being "
                       "aggregated is an outer reference.",
                       true);
    if (e.args.size() != 1)
        throw SqlError(174, "The " + n + " function requires 1 argument(s).", true);
    bool star = e.args[0]->kind == ExprKind::Star;
    long long count = 0;
    Value best, sum;
    double fsum = 0;
    bool anyFloat = false;
    std::unordered_set<std::string> seen;
    Frame rf;
    rf.sources = f.sources;
    rf.outer = f.outer;
    for (const auto& combo : *f.group) {
        if (star) {
            ++count;
            continue;
        }
        rf.current = combo;
        Value v = eval(*e.args[0], rf);
        if (v.isNull()) continue;
        if (e.distinct && !seen.insert(hashKey(v)).second) continue;
        ++count;
        if (n == "MAX" || n == "MIN") {
            if (best.isNull())
                best = v;
            else {
                int c = compare(v, best);
                if ((n == "MAX" && c > 0) || (n == "MIN" && c < 0)) best = v;
            }
        } else if (n == "SUM" || n == "AVG") {
            if (v.kind == Kind::Text)
                throw SqlError(
                    8117, "Operand data type varchar is invalid for " + foldCase(n) + " operator.",
                    true);
            if (v.kind == Kind::Float) anyFloat = true;
            fsum += toDouble(v);
            sum = sum.isNull() ? v : arith('+', sum, v);
        }
    }
    if (n == "COUNT" || n == "COUNT_BIG") return Value::integer(count);
    if (n == "MAX" || n == "MIN") return best;
    if (count == 0) return Value();
    if (n == "SUM") return sum;
    // AVG keeps the argument's type: integer average truncates.
    if (anyFloat) return Value::floating(fsum / static_cast<double>(count));
    if (sum.kind == Kind::Int) return Value::integer(sum.i / count);
    return arith('/', sum, Value::integer(count));
}

std::optional<TypeSpec> Executor::declaredType(const Expr& e, const Frame& f) {
    if (e.kind == ExprKind::Cast) return e.castType;
    if (e.kind == ExprKind::Function && e.name.size() == 1 &&
        (e.name[0] == "MAX" || e.name[0] == "MIN") && e.args.size() == 1)
        return declaredType(*e.args[0], f);
    if (e.kind != ExprKind::Column) return std::nullopt;
    columnRef(e, f);
    const Frame* fr = &f;
    for (int d = 0; d < e.rDepth && fr; ++d) fr = fr->outer;
    if (!fr || !fr->sources) return std::nullopt;
    const Source& src = (*fr->sources)[e.rSource];
    if (src.declaredTypes.empty()) return std::nullopt;
    return src.declaredTypes[e.rColumn];
}

Value Executor::function(const Expr& e, const Frame& f) {
    if (e.name.size() > 1) return callUserFunction(e, f);
    const std::string& n = e.name.back();
    const Builtin* b = findBuiltin(n);
    if (!b) unsupportedFunction(n);
    if (e.args.size() < b->minArgs || e.args.size() > b->maxArgs)
        throw SqlError(174,
                       "The " + foldCase(n) + " function requires " + std::to_string(b->minArgs) +
                           " argument(s).",
                       true);
    return b->run(Call{*this, e, f, n});
}

}  // namespace norvan::sim
