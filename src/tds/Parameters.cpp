#include "tds/Parameters.h"

#include <algorithm>

#include "sim/Lexer.h"
#include "util/Text.h"

namespace norvan::tds {

std::vector<std::string> declaredNames(const std::string& declaration) {
    std::vector<std::string> names;
    int depth = 0;
    bool atItem = true;  // the next '@' begins an item's name
    for (std::size_t k = 0; k < declaration.size(); ++k) {
        const char c = declaration[k];
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) atItem = true;
        if (c == '@' && atItem) {
            std::size_t end = k + 1;
            while (end < declaration.size() &&
                   std::string_view(" \t\r\n,(").find(declaration[end]) == std::string_view::npos)
                ++end;
            names.push_back(declaration.substr(k, end - k));
            atItem = false;
            k = end - 1;
        }
    }
    return names;
}

std::variant<BoundStatement, BindError> bindParameters(const std::string& statement,
                                                       const std::string& declaration,
                                                       const std::vector<RpcParam>& values) {
    const std::vector<std::string> declared = declaredNames(declaration);
    const auto indexOf = [&](std::string_view name) -> std::size_t {
        for (std::size_t k = 0; k < declared.size(); ++k)
            if (util::iequals(declared[k], name)) return k;
        return declared.size();
    };
    std::vector<const db::Param*> valueOf(declared.size(), nullptr);
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::size_t at = values[k].name.empty() ? k : indexOf(values[k].name);
        if (at >= declared.size())
            return BindError{8145, (values[k].name.empty() ? "Parameter " + std::to_string(k + 1)
                                                           : values[k].name) +
                                       " is not a parameter for procedure sp_executesql."};
        valueOf[at] = &values[k].value;
    }
    for (std::size_t k = 0; k < declared.size(); ++k)
        if (!valueOf[k])
            return BindError{8178, "The parameterized query '(" + declaration + ")" + statement +
                                       "' expects the parameter '" + declared[k] +
                                       "', which was not supplied."};
    std::vector<sim::Token> tokens;
    try {
        tokens = sim::tokenize(statement);
    } catch (const sim::SqlError&) {
        // Unreadable (an unclosed quote): the server's own message when it runs.
        return BoundStatement{statement, {}};
    }
    BoundStatement bound;
    std::size_t copied = 0;
    for (const sim::Token& t : tokens) {
        if (t.type == sim::Tok::Param) return BindError{102, sim::syntaxNear("?")};
        if (t.type != sim::Tok::Variable) continue;
        const std::size_t at = indexOf(t.text);
        if (at == declared.size()) continue;  // a variable of the statement's own
        bound.sql.append(statement, copied, t.pos - copied);
        bound.sql += '?';
        copied = t.end;
        bound.params.push_back(*valueOf[at]);
    }
    bound.sql.append(statement, copied);
    return bound;
}

}  // namespace norvan::tds
