#pragma once
// Whether Debian's FreeTDS ODBC driver is registered with the driver manager;
// the tests that drive it are skipped where it is not.

#include <fstream>
#include <string>

namespace norvan::db::testing {

inline bool freeTdsInstalled() {
    std::ifstream ini("/etc/odbcinst.ini");
    std::string line;
    while (std::getline(ini, line))
        if (line.rfind("[FreeTDS]", 0) == 0) return true;
    return false;
}

}  // namespace norvan::db::testing
