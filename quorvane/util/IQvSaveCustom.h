#pragma once

namespace quorvane::util {

class QvSaveReader;
class QvSaveWriter;

/// A class instance that writes its own body into save text instead of its fields. The body is a
/// run of values written with the writer's writeValue and read back, in the same order, with the
/// reader's read.
class IQvSaveCustom {
public:
    virtual ~IQvSaveCustom() = default;
    /// Writes the object's body as a run of values.
    virtual void saveWrite(QvSaveWriter& writer) const = 0;
    /// Reads back the values saveWrite wrote, in the same order, into a fresh instance.
    virtual void saveRead(QvSaveReader& reader) = 0;
};

}  // namespace quorvane::util
