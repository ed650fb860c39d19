# cmake -DOUTPUT=file.cpp -DFILES="a.sql;b.sql" -P EmbedScripts.cmake
# Writes a source that holds each file as a byte array, byte for byte.
set(_decls "")
set(_table "")
set(_i 0)
foreach(_f IN LISTS FILES)
  file(READ "${_f}" _hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," _bytes "${_hex}")
  get_filename_component(_name "${_f}" NAME)
  string(APPEND _decls "const char kScript${_i}[] = {${_bytes}'\\0'};\n")
  string(APPEND _table "    {\"${_name}\", std::string_view(kScript${_i}, sizeof kScript${_i} - 1)},\n")
  math(EXPR _i "${_i} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from data/sim by src/app/EmbedScripts.cmake.
#include \"app/DemoScripts.h\"

#include <utility>

namespace norvan::app {
namespace {

${_decls}
const std::pair<std::string_view, std::string_view> kScripts[] = {
${_table}    {\"\", \"\"},
};

}  // namespace

std::optional<std::string_view> demoScript(std::string_view fileName) {
    for (const auto& [name, text] : kScripts) {
        if (!name.empty() && name == fileName) return text;
    }
    return std::nullopt;
}

}  // namespace norvan::app
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
