/*
 * Reads T-SQL script text token by token to count the statements that load rows or create
 * functions, and to turn simple single-row INSERTs into a table name with column values. Lexer
 * hands out one token at a time and skips filler through util::skipSqlFiller, so text inside
 * literals, quoted names and comments is never taken for a keyword. Both scans keep the token
 * before the current one, which lets beginsInsert tell a statement-opening INSERT from one inside
 * a trigger or permission clause. Lookahead always works on a copy of a Lexer, and the caller
 * adopts that copy only when what it read fits.
 */
#include "refdata/ScriptStatements.h"

#include "util/Encoding.h"
#include "util/Text.h"

namespace norvan::refdata {
namespace {

struct Token {
    enum Kind { End, Word, Number, String, Punct } kind = End;
    std::string_view text;  ///< a quoted token's text still has its doubled quotes
    bool quoted = false;    ///< a Word written [like this] or "like this"
    char close = '\0';      ///< the closing quote of a String or quoted Word

    // Quoted words never match, so a column written [Insert] or "Insert" is not taken for a
    // keyword.
    bool is(std::string_view keyword) const {
        return kind == Word && !quoted && util::iequals(text, keyword);
    }
    bool isPunct(char c) const { return kind == Punct && text.size() == 1 && text[0] == c; }
};

// Any byte from 0x80 up counts as a word byte, so the bytes of a multi-byte UTF-8 letter stay
// inside one Word token.
bool isWordByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '_' || c == '@' || c == '#' || c == '$';
}

// T-SQL tokens of a script, one at a time; copies are cheap, so a copy looks ahead.
class Lexer {
  public:
    explicit Lexer(std::string_view sql) : s_(sql) {}

    Token next() {
        skipFiller();
        if (pos_ >= s_.size()) return {};
        const std::size_t start = pos_;
        const char c = s_[pos_];
        // An N before a quote opens a national string: the N is stepped over and the rest is read
        // like any other string literal.
        if ((c == 'N' || c == 'n') && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
            ++pos_;
            return quotedRun('\'', Token::String);
        }
        if (c == '\'') return quotedRun('\'', Token::String);
        if (c == '[') return quotedRun(']', Token::Word);
        if (c == '"') return quotedRun('"', Token::Word);
        // A dot opens a number only when a digit follows, so ".5" is a Number while the dot in
        // dbo.Konten stays a Punct separator.
        if ((c >= '0' && c <= '9') ||
            (c == '.' && pos_ + 1 < s_.size() && s_[pos_ + 1] >= '0' && s_[pos_ + 1] <= '9')) {
            while (pos_ < s_.size() && ((s_[pos_] >= '0' && s_[pos_] <= '9') || s_[pos_] == '.'))
                ++pos_;
            return {Token::Number, s_.substr(start, pos_ - start)};
        }
        if (isWordByte(c)) {
            // A word also ends where util::blankLength reports a blank, even when that blank is
            // made of bytes isWordByte would accept.
            while (pos_ < s_.size() && isWordByte(s_[pos_]) && util::blankLength(s_, pos_) == 0)
                ++pos_;
            return {Token::Word, s_.substr(start, pos_ - start)};
        }
        // Every other byte is a one-character Punct, so two-character operators come out as two
        // tokens.
        ++pos_;
        return {Token::Punct, s_.substr(start, 1)};
    }

    Token peek() const { return Lexer(*this).next(); }

  private:
    void skipFiller() { util::skipSqlFiller(s_, pos_); }

    // A run between quotes in which the closing quote is doubled to stand for itself.
    Token quotedRun(char close, Token::Kind kind) {
        // The token text excludes both quotes, so 'O''Brien' gives the text O''Brien; an unclosed
        // run reaches the end of the text and nothing is stepped past.
        const std::size_t start = ++pos_;
        while (pos_ < s_.size()) {
            if (s_[pos_] == close) {
                if (pos_ + 1 < s_.size() && s_[pos_ + 1] == close) {
                    pos_ += 2;
                    continue;
                }
                break;
            }
            ++pos_;
        }
        Token t{kind, s_.substr(start, pos_ - start), kind == Token::Word, close};
        if (pos_ < s_.size()) ++pos_;
        return t;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

// An INSERT that a statement begins with, not one named in a trigger
// (AFTER/FOR/INSTEAD OF INSERT) or a permission (GRANT SELECT, INSERT ON ...).
bool beginsInsert(const Token& t, const Token& before) {
    if (!t.is("INSERT")) return false;
    // A comma before the keyword means a list such as GRANT SELECT, INSERT ON, so that INSERT does
    // not open a statement either.
    return !(before.isPunct(',') || before.is("AFTER") || before.is("FOR") || before.is("OF") ||
             before.is("GRANT") || before.is("DENY") || before.is("REVOKE"));
}

// The lexer is taken by value, so reading past CREATE leaves the caller's position unchanged;
// CREATE OR followed by anything but ALTER is not a function.
bool beginsFunction(const Token& t, Lexer lexer) {
    if (!t.is("CREATE")) return false;
    Token object = lexer.next();
    if (object.is("OR")) {
        if (!lexer.next().is("ALTER")) return false;
        object = lexer.next();
    }
    return object.is("FUNCTION");
}

// Collapses each doubled closing quote to one: O''Brien becomes O'Brien. Tokens without quotes
// have close '\0' and are copied unchanged.
std::string unquoted(const Token& t) {
    std::string out;
    const char q = t.close;
    for (std::size_t i = 0; i < t.text.size(); ++i) {
        out += t.text[i];
        if (q && t.text[i] == q && i + 1 < t.text.size() && t.text[i + 1] == q) ++i;
    }
    return out;
}

// One plain value: a literal, NULL, or a negative number. False for anything else.
bool plainValue(Lexer& lexer, std::optional<std::string>& value) {
    Token t = lexer.next();
    std::string sign;
    // A minus joins only a Number right after it, so "-5" gives the value "-5", while a minus
    // before anything else is rejected.
    if (t.isPunct('-') && lexer.peek().kind == Token::Number) {
        sign = "-";
        t = lexer.next();
    }
    if (t.kind == Token::Number) {
        value = sign + std::string(t.text);
    } else if (t.kind == Token::String) {
        value = unquoted(t);
    } else if (t.is("NULL")) {
        value.reset();
    } else {
        return false;
    }
    return true;
}

// The rest of an INSERT after its keyword; false when it is not of a form the
// checks read (the row is then left out, the count is not affected).
bool readInsert(Lexer& lexer, InsertRow& row) {
    // For a name in several parts such as db.dbo.Konten, each later part overwrites the earlier
    // one, so the table kept is Konten.
    Token t = lexer.next();
    if (t.is("INTO")) t = lexer.next();
    if (t.kind != Token::Word) return false;
    row.table = unquoted(t);
    while (lexer.peek().isPunct('.')) {
        lexer.next();
        t = lexer.next();
        if (t.kind != Token::Word) return false;
        row.table = unquoted(t);
    }
    std::vector<std::string> columns;
    if (lexer.peek().isPunct('(')) {
        lexer.next();
        for (;;) {
            t = lexer.next();
            if (t.kind != Token::Word) return false;
            columns.push_back(unquoted(t));
            t = lexer.next();
            if (t.isPunct(')')) break;
            if (!t.isPunct(',')) return false;
        }
    }
    t = lexer.next();
    std::vector<std::pair<std::string, std::optional<std::string>>> values;
    // Only the first parenthesised row after VALUES is read; the scan ends at its closing
    // parenthesis.
    if (t.is("VALUES")) {
        if (!lexer.next().isPunct('(')) return false;
        for (;;) {
            std::optional<std::string> v;
            if (!plainValue(lexer, v)) return false;
            values.emplace_back(std::string(), std::move(v));
            t = lexer.next();
            if (t.isPunct(')')) break;
            if (!t.isPunct(',')) return false;
        }
    } else if (t.is("SELECT")) {
        for (;;) {
            std::string alias;
            // Checks on a copy whether the item has the form Word '='; for BUCHJAHR=2015 the copy
            // is adopted, giving the alias BUCHJAHR and the value "2015". An item without an alias
            // keeps an empty name.
            Lexer ahead = lexer;
            const Token name = ahead.next();
            if (name.kind == Token::Word && ahead.next().isPunct('=')) {
                alias = unquoted(name);
                lexer = ahead;
            }
            std::optional<std::string> v;
            if (!plainValue(lexer, v)) return false;
            values.emplace_back(std::move(alias), std::move(v));
            if (!lexer.peek().isPunct(',')) break;
            lexer.next();
        }
    } else {
        return false;
    }
    // A column list names the values in place of any SELECT aliases, and a list whose length
    // differs from the number of values rejects the row.
    if (!columns.empty()) {
        if (columns.size() != values.size()) return false;
        for (std::size_t i = 0; i < values.size(); ++i) values[i].first = columns[i];
    }
    row.values = std::move(values);
    return true;
}

}  // namespace

// Returns the first column whose name matches in any case; a NULL value and a missing column both
// give nullopt.
std::optional<std::string> InsertRow::value(std::string_view column) const {
    for (const auto& [name, v] : values)
        if (util::iequals(name, column)) return v;
    return std::nullopt;
}

long long countLoadStatements(std::string_view sql) {
    long long count = 0;
    Lexer lexer(sql);
    Token before;
    for (Token t = lexer.next(); t.kind != Token::End; before = t, t = lexer.next())
        if (beginsInsert(t, before) || beginsFunction(t, lexer)) ++count;
    return count;
}

std::vector<InsertRow> insertRows(std::string_view sql) {
    std::vector<InsertRow> rows;
    Lexer lexer(sql);
    Token before;
    for (Token t = lexer.next(); t.kind != Token::End; before = t, t = lexer.next()) {
        if (!beginsInsert(t, before)) continue;
        InsertRow row;
        // The row is parsed on a copy, and the scan moves past it only when readInsert succeeds;
        // otherwise scanning continues from the token after INSERT.
        Lexer ahead = lexer;
        if (readInsert(ahead, row)) {
            rows.push_back(std::move(row));
            lexer = ahead;
        }
    }
    return rows;
}

}  // namespace norvan::refdata
