#include "run/RunReferenceData.h"

#include <memory>

#include "refdata/ReferenceData.h"

namespace norvan::run {

migrations::ReferenceSets referenceSets(const refdata::ReferenceData* data, bool realServer) {
    std::shared_ptr<const refdata::ReferenceData> owned;
    if (data == nullptr) {
        owned = std::make_shared<const refdata::ReferenceData>(refdata::ReferenceData::builtIn());
        data = owned.get();
    }
    migrations::ReferenceSets sets{
        [data, owned](std::string_view name) { return data->scriptCopy(name); },
        [data, owned](std::string_view name) { return data->complete(name); },
        [data, owned](std::string_view name) { return data->skipNote(name); },
    };
    if (realServer)
        sets.loadNote = [data, owned](std::string_view name) { return data->loadNote(name); };
    return sets;
}

}  // namespace norvan::run
