#pragma once
// The application's title: the window caption outside a database, the second
// half of the caption during a pass, the caption of plain message boxes.

namespace norvan::run {

inline constexpr const char* kApplicationTitle = "Norvan vereinsverwaltung - SQL Update";

}  // namespace norvan::run
