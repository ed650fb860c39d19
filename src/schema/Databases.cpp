#include "schema/Databases.h"

#include "util/Text.h"

namespace norvan::schema {

bool isUpdatedDatabase(std::string_view name) {
    return util::upperAscii(name).find("TMP") == std::string::npos;
}

bool isSystemDatabase(std::string_view name) {
    return util::upperAscii(util::trim(name)) == "NORVAN";
}

}  // namespace norvan::schema
