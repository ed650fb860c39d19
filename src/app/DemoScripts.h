#pragma once
// The T-SQL scripts that set up the simulated demo server, carried inside
// the program so that an installed norvan-update runs --demo on its own.

#include <optional>
#include <string_view>

namespace norvan::app {

/// The text of a bundled script by its file name ("base_schema.sql", ...),
/// or nullopt when the program carries no such script.
std::optional<std::string_view> demoScript(std::string_view fileName);

}  // namespace norvan::app
