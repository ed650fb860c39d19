#pragma once
// The reference data sets as the stages see them.

#include "migrations/Stage.h"

namespace norvan::refdata {
class ReferenceData;
}

namespace norvan::run {

/// The sets of `data`, or the built-in sets when `data` is nullptr. `data` must
/// outlive the returned object. Loads against a `realServer` carry the sets'
/// load notes (the day the carried bank codes are valid from).
migrations::ReferenceSets referenceSets(const refdata::ReferenceData* data,
                                        bool realServer = false);

}  // namespace norvan::run
