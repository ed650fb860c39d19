#pragma once
// Helpers the reference data tests share: reading repo files and cutting
// script texts the way the script runner and the stored commands do.

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "util/Text.h"

namespace norvan::refdata::test {

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Lines split at CR LF, lone CR or lone LF.
inline std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = text.find_first_of("\r\n", pos);
        out.emplace_back(
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        if (end == std::string_view::npos) break;
        pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return out;
}

using util::isGoLine;

struct Batches {
    std::vector<std::string> sent;  ///< batches ended by a GO line
    std::string rest;               ///< text after the last GO line, never sent
};

/// The batches a GO-script run sends: lines up to each GO line, each line followed by LF.
inline Batches goBatches(std::string_view text) {
    Batches b;
    for (const std::string& line : lines(text)) {
        if (isGoLine(line)) {
            b.sent.push_back(b.rest);
            b.rest.clear();
        } else {
            b.rest += line;
            b.rest += '\n';
        }
    }
    return b;
}

/// Statements of a stored command: the text split at CR LF.
inline std::vector<std::string> crlfStatements(std::string_view text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = text.find("\r\n", pos);
        out.emplace_back(
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        if (end == std::string_view::npos) break;
        pos = end + 2;
    }
    return out;
}

}  // namespace norvan::refdata::test
