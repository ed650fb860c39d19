// Expression evaluation: columns, variables, parameters, conditions, aggregates and calls.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "sim/Builtins.h"
#include "sim/Typing.h"

namespace norvan::sim {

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

// A subquery used as a value or after IN must give exactly one column.
void requireOneColumn(const ResultSet& rs) {
    if (rs.names.size() != 1)
        throw SqlError(116,
                       "Only one expression can be specified in the select list when the "
                       "subquery is not introduced with EXISTS.",
                       true);
}

// A bound date and time, as a datetime: the driver refuses one naming no day (month 13,
// April 31st) or a time past 23:59:59 before the statement reaches the server.
Value timestampValue(const db::Timestamp& t) {
    int y = 0, m = 0, d = 0;
    const bool sameDay = t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 &&
                         (civilFromDays(daysFromCivil(t.year, t.month, t.day), y, m, d),
                          y == t.year && m == t.month && d == t.day);
    const bool time = t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
                      t.second >= 0 && t.second <= 59;
    const std::int64_t ms = daysFromCivil(t.year, t.month, t.day) * 86400000LL +
                            ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000;
    const auto fitted = sameDay && time ? fitDateTime(ms, DtKind::DateTime) : std::nullopt;
    if (!fitted) throw SqlError(0, "Datetime field overflow", true, "22008");
    return Value::dateTime(*fitted);
}

}  // namespace

bool Executor::hasAggregate(const Expr& e) {
    // Down the first operand in a loop: a long chain a + b + c ... nests that way.
    for (const Expr* x = &e; x;) {
        if (isAggregateName(*x)) return true;
        if (x->args.empty()) return false;
        for (std::size_t k = 1; k < x->args.size(); ++k)
            if (x->args[k] && hasAggregate(*x->args[k])) return true;
        x = x->args[0].get();
    }
    return false;
}

ColumnPlace findColumn(const Frame& f, const Name& name) {
    const std::string& col = name.back();
    std::string qualifier = name.size() >= 2 ? name[name.size() - 2] : std::string();
    auto answers = [&](const Source& src) {
        return qualifier.empty() || compareText(src.alias, qualifier) == 0;
    };
    bool open = false, known = false;
    int depth = 0;
    for (const Frame* fr = &f; fr; fr = fr->outer, ++depth) {
        if (!fr->sources) continue;
        ColumnPlace found;
        for (std::size_t s = 0; s < fr->sources->size(); ++s) {
            const Source& src = (*fr->sources)[s];
            if (!answers(src)) continue;
            known = true;
            open = open || src.open;
            for (std::size_t c = 0; c < src.names.size(); ++c)
                if (compareText(src.names[c], col) == 0) {
                    if (found.source >= 0)
                        throw SqlError(209, "Ambiguous column name '" + col + "'.", true);
                    found = {depth, static_cast<int>(s), static_cast<int>(c)};
                    break;
                }
        }
        if (found.source >= 0) return found;
    }
    if (open) return {};
    if (!qualifier.empty() && !known)
        throw SqlError(
            4104, "The multi-part identifier \"" + nameText(name) + "\" could not be bound.", true);
    throw invalidColumn(col);
}

const Value* Executor::columnRef(const Expr& e, const Frame& f, db::ColumnType* type) {
    static const Value kNull;
    if (e.rDepth >= 0) {
        // A stored routine's tree outlives a change of the tables it reads: a column found before
        // is looked up again when it is no longer where it was.
        const Frame* fr = &f;
        for (int d = 0; d < e.rDepth && fr; ++d) fr = fr->outer;
        if (fr && fr->sources &&
            (e.rSource >= static_cast<int>(fr->sources->size()) ||
             (*fr->sources)[e.rSource].layout != e.rLayout ||
             e.rColumn >= static_cast<int>((*fr->sources)[e.rSource].names.size())))
            e.rDepth = -1;
    }
    if (e.rDepth < 0) {
        ColumnPlace at = findColumn(f, e.name);
        if (at.source < 0) throw invalidColumn(e.name.back());  // no open source runs
        e.rDepth = at.depth;
        e.rSource = at.source;
        e.rColumn = at.column;
        const Frame* found = &f;
        for (int d = 0; d < at.depth && found; ++d) found = found->outer;
        e.rLayout = (*found->sources)[at.source].layout;
    }
    const Frame* fr = &f;
    for (int d = 0; d < e.rDepth && fr; ++d) fr = fr->outer;
    if (!fr || !fr->sources) return &kNull;
    if (type) *type = (*fr->sources)[e.rSource].types[e.rColumn];
    const Row* row = fr->current.empty() ? nullptr : fr->current[e.rSource];
    return row ? &(*row)[e.rColumn] : &kNull;
}

// A CASE gives every branch the type of highest precedence among its results, so a text
// result meeting an int result is converted when its branch is taken.
Value Executor::caseResult(const Expr& caseExpr, const Expr& branch, const Frame& f) {
    Value v = eval(branch, f);
    if (v.isNull()) return v;
    auto type = staticType(*this, caseExpr, f);
    return type ? coerce(v, *type) : v;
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
            if (const std::string* text = db::textOf(p)) return Value::text(*text);
            if (const auto* stamp = std::get_if<db::Timestamp>(&p)) return timestampValue(*stamp);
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
        case ExprKind::Arith: {
            if (e.args[0]->kind != ExprKind::Arith)
                return arith(e.op, eval(*e.args[0], f), eval(*e.args[1], f));
            // a + b + c ... nests to the left as long as it is: folded in a loop, not by recursion.
            std::vector<const Expr*> chain;
            const Expr* x = &e;
            for (; x->kind == ExprKind::Arith; x = x->args[0].get()) chain.push_back(x);
            Value acc = eval(*x, f);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                acc = arith((*it)->op, acc, eval(*(*it)->args[1], f));
            return acc;
        }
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
                if (hit) return caseResult(e, *e.args[k + 1], f);
            }
            return e.hasElse ? caseResult(e, *e.args.back(), f) : Value();
        }
        case ExprKind::Subquery: {
            checkNestedOrderBy(*e.select);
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
        case ExprKind::And:
        case ExprKind::Or: {
            // a AND b AND c ... nests to the left: the chain is walked in a loop, left to right,
            // and stops at the first term that decides it (FALSE for AND, TRUE for OR).
            const Tri decides = e.kind == ExprKind::And ? Tri::False : Tri::True;
            auto combine = [decides](Tri a, Tri b) {
                if (b == decides) return decides;
                return a == Tri::Unknown || b == Tri::Unknown ? Tri::Unknown : a;
            };
            if (e.args[0]->kind != e.kind) {
                Tri a = test(*e.args[0], f);
                return a == decides ? a : combine(a, test(*e.args[1], f));
            }
            std::vector<const Expr*> chain;
            const Expr* x = &e;
            for (; x->kind == e.kind; x = x->args[0].get()) chain.push_back(x);
            Tri acc = test(*x, f);
            for (auto it = chain.rbegin(); it != chain.rend() && acc != decides; ++it)
                acc = combine(acc, test(*(*it)->args[1], f));
            return acc;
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
            checkNestedOrderBy(*e.select);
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
            checkNestedOrderBy(*e.select);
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
    if (n == "COUNT") return Value::integer(count, IntType::Int);
    if (n == "COUNT_BIG") return Value::integer(count, IntType::BigInt);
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
    if (e.kind == ExprKind::Variable) {
        auto it = variables_.find(e.text);
        if (it == variables_.end()) return std::nullopt;
        return it->second.type;
    }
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
