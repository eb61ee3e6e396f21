#pragma once

#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace runtime {
class Class;
}

namespace kit::net {

/// The answers of SharedObject::flush.
struct SharedObjectFlushStatus {
    static constexpr int FLUSHED = 0;  ///< written
    static constexpr int PENDING = 1;  ///< not written (yet)
};

/// Base of a store of named data kept between runs. The base holds the data and the store's local
/// path and name; where and how the data is written is the subclass's `flush`. The statics are the
/// helpers such stores share.
class SharedObject : public runtime::Object {
    QV_OBJECT

    /// The answers of flush, as SharedObjectFlushStatus has them.
    ///@{
    static constexpr int FLUSHED = SharedObjectFlushStatus::FLUSHED;
    static constexpr int PENDING = SharedObjectFlushStatus::PENDING;
    ///@}

    /// `data` starts as a new empty anonymous object.
    SharedObject();

    /// Makes `data` a new empty anonymous object.
    virtual void clear();
    /// Writes `data`; answers FLUSHED or PENDING.
    virtual int flush(int minDiskSpace = 0) = 0;

    /// The data kept, an anonymous object whose fields the game reads and writes by name.
    runtime::Dynamic data;
    std::string __localPath;
    std::string __name;

    /// The file of a store in the application's storage folder: that folder, "/", the local path
    /// as it is, "/", the name and ".sol". In the name, doubled slashes become one and a leading and
    /// a trailing "/" are dropped; every folder part of it gets a leading "#", so that the folders a
    /// name makes never collide with store files. Empty when there is no storage folder
    /// (platform::system::System::applicationStorageDirectory).
    static std::string __getPath(const std::string& localPath, const std::string& name);
    /// The name part of that path, without the ".sol".
    static std::string __fileName(const std::string& name);
    /// Makes the folder and every missing folder above it; throws runtime::Error when it cannot.
    static void __mkdir(const std::string& path);
    /// The registered class of a full dotted name, after moving names of older kit packages
    /// ("neash.", "native.", "flash.", "kit._v2.", "kit._legacy.") to "kit."; null when unknown.
    static const runtime::Class* __resolveClass(const std::string& name);
};

}  // namespace kit::net
