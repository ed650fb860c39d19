#pragma once
// The existence test of a scalar function of dbo, as the follow-up stretches send it.

#include <string>
#include <string_view>

namespace norvan::migrations::followup {

/// The query that returns a row when the function `name` of dbo exists.
inline std::string routineTest(std::string_view name) {
    return "SELECT * FROM Information_schema.Routines\n"
           "WHERE Specific_schema = 'dbo'\n"
           "AND specific_name = '" +
           std::string(name) +
           "'\n"
           "AND Routine_Type = 'FUNCTION'\n";
}

}  // namespace norvan::migrations::followup
