#include "run/RunReferenceData.h"

#include "refdata/ReferenceData.h"

namespace norvan::run {

migrations::ReferenceSets referenceSets(const refdata::ReferenceData* data) {
    if (data == nullptr) data = &refdata::ReferenceData::builtIn();
    return migrations::ReferenceSets{
        [data](std::string_view name) { return std::string(data->script(name)); },
        [data](std::string_view name) { return data->complete(name); },
    };
}

}  // namespace norvan::run
