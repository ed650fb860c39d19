// Built-in functions: the table every call is looked up in, and the functions about NULLs,
// objects and databases.

#include "sim/Builtins.h"

#include <random>
#include <string>
#include <unordered_map>

#include "sim/Typing.h"

namespace norvan::sim {

bool Call::textArg(std::size_t k, Value& out) const {
    out = arg(k);
    if (!out.isNull() && out.kind != Kind::Text) out = Value::text(toText(out));
    return !out.isNull();
}

std::optional<std::int64_t> Call::intArg(std::size_t k) const {
    Value v = arg(k);
    if (v.isNull()) return std::nullopt;
    return convert(v, defaultSpec(BaseType::BigInt, true)).i;
}

namespace {

Value fnIsNull(const Call& c) {
    Value a = c.arg(0);
    if (!a.isNull()) return a;
    Value b = c.arg(1);
    // The replacement takes the type of the first argument, as ISNULL's result does (a text
    // is cut to its length).
    if (b.isNull()) return b;
    if (auto t = staticType(c.ex, *c.e.args[0], c.f)) {
        if (t->isText() && b.kind == Kind::Text) return c.ex.castValue(b, *t, nullptr);
        return coerce(b, *t);
    }
    return b;
}

// COALESCE takes the type of highest precedence among its arguments.
Value fnCoalesce(const Call& c) {
    for (std::size_t k = 0; k < c.e.args.size(); ++k) {
        Value v = c.arg(k);
        if (v.isNull()) continue;
        auto t = staticType(c.ex, c.e, c.f);
        return t ? coerce(v, *t) : v;
    }
    return Value();
}

Value fnNullIf(const Call& c) {
    Value a = c.arg(0), b = c.arg(1);
    if (!a.isNull() && !b.isNull() && compare(a, b) == 0) return Value();
    return a;
}

Value fnNewId(const Call&) {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789ABCDEF";
    std::string s;
    for (int k = 0; k < 32; ++k) {
        if (k == 8 || k == 12 || k == 16 || k == 20) s += '-';
        s += hex[rng() & 15];
    }
    return Value::text(s);
}

Value fnObjectName(const Call& c) {
    auto id = c.intArg(0);
    if (!id) return Value();
    std::string name = c.ex.objectNameById(c.ex.currentDb(), *id);
    return name.empty() ? Value() : Value::text(name);
}

// The type code of an object (U, V, FN, P, PK, UQ, F, D, ...), as sys.objects shows it.
std::string objectType(const DatabaseInfo& db, long long id) {
    for (const auto& t : db.tables) {
        if (t->objectId == id) return "U";
        for (const auto& ix : t->indexes)
            if (ix.objectId == id) return ix.primaryKey ? "PK" : "UQ";
        for (const auto& fk : t->foreignKeys)
            if (fk.objectId == id) return "F";
        for (const auto& col : t->columns)
            if (col.defaultExpr && col.defaultObjectId == id) return "D";
    }
    for (const auto& r : db.routines)
        if (r.objectId == id) return r.xtype;
    return {};
}

Value fnObjectId(const Call& c) {
    Value v;
    if (!c.textArg(0, v)) return v;
    auto id = c.ex.objectIdByName(v.s);
    if (!id) return Value();
    if (c.e.args.size() > 1) {
        // With a type, an object of another type is not found.
        Value type;
        if (!c.textArg(1, type)) return Value();
        const std::string want = foldCase(rtrimBlanks(type.s));
        if (objectType(c.ex.databaseOf(splitName(v.s)), *id) != want) return Value();
    }
    return Value::integer(*id);
}

Value fnDbName(const Call& c) {
    if (c.e.args.empty()) return Value::text(c.ex.currentDb().name);
    auto id = c.intArg(0);
    for (const auto& d : c.ex.engine().databases())
        if (id && d->id == *id) return Value::text(d->name);
    return Value();
}

Value fnDbId(const Call& c) {
    if (c.e.args.empty()) return Value::integer(c.ex.currentDb().id);
    Value v;
    if (!c.textArg(0, v)) return v;
    DatabaseInfo* d = c.ex.engine().findDatabase(v.s);
    return d ? Value::integer(d->id) : Value();
}

// Scripts of a database ask whether full-text search is installed before enabling it; the
// simulated server has none. Other properties are refused rather than guessed.
Value fnFullTextServiceProperty(const Call& c) {
    Value v;
    if (!c.textArg(0, v)) return v;
    if (foldCase(rtrimBlanks(v.s)) != "ISFULLTEXTINSTALLED")
        throw SqlError(
            50000, "Simulated server: unsupported function: FULLTEXTSERVICEPROPERTY('" + v.s + "')",
            true);
    return Value::integer(0);
}

const Builtin kMetaBuiltins[] = {
    {"ISNULL", 2, 2, fnIsNull},
    {"COALESCE", 0, kAnyArgs, fnCoalesce},
    {"NULLIF", 2, 2, fnNullIf},
    {"NEWID", 0, kAnyArgs, fnNewId},
    {"OBJECT_NAME", 1, 2, fnObjectName},
    {"OBJECT_ID", 1, 2, fnObjectId},
    {"DB_NAME", 0, kAnyArgs, fnDbName},
    {"DB_ID", 0, kAnyArgs, fnDbId},
    {"FULLTEXTSERVICEPROPERTY", 1, 1, fnFullTextServiceProperty},
};

Value fnRowCount(const Call& c) {
    return Value::integer(c.ex.lastStatementRows());
}

}  // namespace

const Builtin* findBuiltin(std::string_view name) {
    static const auto table = [] {
        std::unordered_map<std::string_view, const Builtin*> m;
        for (auto part : {std::span<const Builtin>(kMetaBuiltins), textBuiltins(),
                          dateNumberBuiltins(), numberBuiltins(), transactionBuiltins()})
            for (const Builtin& b : part) m.emplace(b.name, &b);
        static const Builtin rowCount{"@@ROWCOUNT", 0, kAnyArgs, fnRowCount};
        m.emplace(rowCount.name, &rowCount);
        return m;
    }();
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

}  // namespace norvan::sim
