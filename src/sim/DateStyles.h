#pragma once
// Internal: the styles of CONVERT between date/time values and texts.

#include "sim/Value.h"

namespace norvan::sim {

/// The date/time kind a declared date/time type holds.
DtKind dtKindOf(BaseType base);

/// A date/time value as CONVERT writes it in `style`. A style the server does not have
/// fails with 281; one it has but the simulator does not write is refused as unsupported.
std::string dateStyleText(const Value& v, long long style);

/// How CONVERT reads a text in `style` to a date/time type: the default style (0, 100) in the
/// session's date format, the others in their own order whatever it is; the ISO styles (20,
/// 21, 23, 120, 121, 126, ...) read year, month, day.
DateOrder dateStyleOrder(long long style);

}  // namespace norvan::sim
