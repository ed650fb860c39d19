#pragma once
// The stored password of the configuration file: each Windows-1252 byte complemented.

#include <string>
#include <string_view>

namespace norvan::config {

/// Every byte replaced by its bitwise complement (b becomes 255 - b).
std::string fBytesInvertieren(std::string_view bytes);

/// The stored (scrambled) password in clear: the text as Windows-1252 bytes,
/// each complemented, read back as Windows-1252. Applying it twice gives the
/// text back, so it also scrambles. Every byte value round-trips, including
/// those that Windows-1252 leaves undefined (see util::cp1252ToUtf8).
/// Throws util::EncodingError when the text holds a character outside Windows-1252.
std::string fPasswortDekodieren(std::string_view password);

}  // namespace norvan::config
