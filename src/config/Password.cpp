#include "config/Password.h"

#include "util/Encoding.h"

namespace norvan::config {

std::string fBytesInvertieren(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out) c = static_cast<char>(~static_cast<unsigned char>(c));
    return out;
}

std::string fPasswortDekodieren(std::string_view password) {
    if (password.empty()) return {};
    return util::cp1252ToUtf8(fBytesInvertieren(util::utf8ToCp1252(password)));
}

}  // namespace norvan::config
