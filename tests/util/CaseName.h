#pragma once
// Readable names for the cases of value-parameterised tests, so that ctest
// lists them by what they check rather than as bytes.

#include <string>
#include <string_view>

namespace norvan::testcase {

/// A test name from a case's description: letters and digits kept, everything
/// else joined into single '_'.
inline std::string caseName(std::string_view what) {
    std::string name;
    for (char c : what) {
        bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (word)
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

}  // namespace norvan::testcase
