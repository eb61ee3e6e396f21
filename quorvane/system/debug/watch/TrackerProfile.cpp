/*
 * Keeps the lists that describe a class for trackers, shared with the caller, and writes them as
 * debug text.
 */
#include "quorvane/system/debug/watch/TrackerProfile.h"

#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvStringUtil.h"

namespace quorvane::system::debug::watch {

using util::LabelValuePair;

TrackerProfile::TrackerProfile(const runtime::Class* objectClass,
                               std::shared_ptr<std::vector<std::string>> variables,
                               std::shared_ptr<runtime::Array> extensions)
    : objectClass(objectClass), variables(std::move(variables)), extensions(std::move(extensions)) {}

std::string TrackerProfile::toString() const {
    runtime::Dynamic names;
    // The names are copied into a run-time array for printing; without a list, names stays absent
    // and prints as null rather than as an empty array.
    if (variables) names = runtime::Dynamic::array(runtime::Array(variables->begin(), variables->end()));
    return util::QvStringUtil::getDebugString(
        {LabelValuePair::weak("variables", names),
         LabelValuePair::weak("extensions", runtime::Dynamic(extensions))});
}

}  // namespace quorvane::system::debug::watch
