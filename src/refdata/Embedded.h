#pragma once
// The data files that the build links into the program (data/refdata),
// byte for byte: line ends, trailing blanks and UTF-8 stay as they are.

#include <span>
#include <string_view>

namespace norvan::refdata {

struct EmbeddedFile {
    std::string_view name;  ///< file name, such as "Memo1.sql"
    std::string_view data;  ///< the file's exact bytes
};

/// Every embedded file, in a fixed order. The views stay valid for the whole run.
std::span<const EmbeddedFile> embeddedFiles();

}  // namespace norvan::refdata
