#pragma once

namespace kit::filters {

/// Base of the filters a display object can carry in its `filters` list. Filters are shared objects
/// (std::shared_ptr): a list assigned again with the same objects is the same list.
class BitmapFilter {
public:
    BitmapFilter() = default;
    BitmapFilter(const BitmapFilter&) = delete;
    BitmapFilter& operator=(const BitmapFilter&) = delete;
    virtual ~BitmapFilter() = default;
};

}  // namespace kit::filters
