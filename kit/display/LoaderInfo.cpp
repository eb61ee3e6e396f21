/*
 * Hands each caller the same shared object, built on the first call.
 */
#include "kit/display/LoaderInfo.h"

namespace kit::display {

std::shared_ptr<LoaderInfo> LoaderInfo::current() {
    static const std::shared_ptr<LoaderInfo> info = std::make_shared<LoaderInfo>();
    return info;
}

}  // namespace kit::display
