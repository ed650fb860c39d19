// The split of a script into its batches at GO lines, and the line split under it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "sim/Server.h"
#include "util/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace util = norvan::util;
    const std::string script(reinterpret_cast<const char*>(data), size);

    // The lines with their breaks give the text back, and no line holds a break.
    std::string joined;
    std::size_t goLines = 0;
    for (const util::TextLine& line : util::splitLines(script)) {
        NORVAN_FUZZ_CHECK(line.text.find_first_of("\r\n") == std::string_view::npos);
        joined.append(line.text).append(line.ending);
        if (util::isGoLine(line.text)) ++goLines;
    }
    NORVAN_FUZZ_CHECK(joined == script);

    // No batch is blank or holds a GO line; there are at most one more than GO lines.
    const auto batches = norvan::sim::splitBatches(script);
    NORVAN_FUZZ_CHECK(batches.size() <= goLines + 1);
    for (const std::string& batch : batches) {
        NORVAN_FUZZ_CHECK(!util::trim(batch).empty());
        for (const util::TextLine& line : util::splitLines(batch))
            NORVAN_FUZZ_CHECK(!util::isGoLine(line.text));
    }
    return 0;
}
