#include "run/RunReferenceData.h"

#include <memory>

#include "refdata/ReferenceData.h"

namespace norvan::run {

migrations::ReferenceSets referenceSets(const refdata::ReferenceData* data) {
    std::shared_ptr<const refdata::ReferenceData> owned;
    if (data == nullptr) {
        owned = std::make_shared<const refdata::ReferenceData>(refdata::ReferenceData::builtIn());
        data = owned.get();
    }
    return migrations::ReferenceSets{
        [data, owned](std::string_view name) { return data->script(name); },
        [data, owned](std::string_view name) { return data->complete(name); },
    };
}

}  // namespace norvan::run
