#pragma once
// Internal: the tokens of T-SQL text.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/Value.h"

namespace norvan::sim {

enum class Tok : std::uint8_t {
    Ident,
    Quoted,
    Number,
    String,
    Binary,
    Param,
    Variable,
    Symbol,
    End
};

struct Token {
    Tok type = Tok::End;
    std::string text;   // identifier without brackets, string contents, symbol
    std::string upper;  // upper-cased identifier / symbol
    std::size_t pos = 0, end = 0;
    bool national = false;
};

/// Splits a batch into tokens; throws SqlError on an unclosed quote or comment.
std::vector<Token> tokenize(const std::string& s);
/// The server's message for a syntax error at a token.
std::string syntaxNear(const std::string& t);
/// Words that end an expression or a name and so can never be an alias.
bool isReserved(const std::string& upper);

}  // namespace norvan::sim
