#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/util/IQvDestroyable.h"
#include "quorvane/util/QvSaveStatus.h"
#include "runtime/Callback.h"
#include "runtime/Dynamic.h"

namespace runtime {
class Class;
class Enum;
class Regex;
}  // namespace runtime

namespace quorvane::util {

class QvSharedObject;

/// A named, persistent data object: bind it to a slot, change `data` in memory, `flush` to write it.
/// Problems never throw: they become the status, which checkStatus reports through the log and
/// every reading or writing operation checks first.
class QvSave : public IQvDestroyable {
public:
    /// Turns the raw text of a damaged file and the reader's message into data, or null.
    using BackupParser =
        runtime::Callback<runtime::Dynamic(const std::string& rawText, const std::string& error)>;

    QvSave() = default;

    /// While bound, the very data object of the slot's store: what flush writes.
    runtime::Dynamic data;
    /// Empty, bound, or why the slot cannot be used.
    QvSaveStatus status;
    /// The store behind the slot; read it through get_sharedObject.
    std::shared_ptr<QvSharedObject> _sharedObject;

    /// The characters a slot name or local path may not hold, one run at a time.
    static const runtime::Regex invalidChars;

    /// Binds to the slot of that name (under the path, when given) and reads its data; false when it cannot
    /// be used.
    bool bind(const std::string& name, const std::optional<std::string>& path = std::nullopt,
              const BackupParser& backupParser = nullptr);
    /// Answers whether the slot is still bound afterwards. A slot whose last write failed tries
    /// again: the disk may have room by now, and a slot that never wrote again would lose all play
    /// since the failure.
    bool flush(int minFileSize = 0);
    /// Flushes and unbinds; answers whether the flush wrote.
    bool close(int minFileSize = 0);
    /// Empties the data and deletes the slot's files; `data` stays the store's data, so what is put
    /// into it afterwards reaches the next flush.
    bool erase();
    /// Copies the fields of other data into `data` (over existing ones when told), then flushes.
    bool mergeData(const runtime::Dynamic& sourceData, bool overwrite = false, int minFileSize = 0);
    /// mergeData of another slot's data, which is only read (no lock, nothing written at exit); that
    /// slot is erased afterwards when eraseSave is set.
    bool mergeDataFrom(const std::string& name, const std::optional<std::string>& path = std::nullopt,
                       bool overwrite = false, bool eraseSave = true, int minFileSize = 0);
    /// Whether the data holds no field.
    bool isEmpty() const;
    /// Reports a status other than BOUND through the log and answers whether the slot may be used.
    bool checkStatus();
    /// Unbinds without flushing, so changes not yet written are lost; the status becomes EMPTY.
    void destroy() override;

    /// The bound slot's name.
    std::optional<std::string> get_name() const;
    /// The bound slot's path.
    std::optional<std::string> get_path() const;
    /// Whether the slot is bound and usable.
    bool get_isBound() const { return status.is<QvSaveStatus::BOUND>(); }
    /// The store the slot reads and writes, its file: null before a bind and after close. A game asks
    /// it whether the file can be written (canWrite) or keeps a copy of a damaged file (keepOriginal).
    const std::shared_ptr<QvSharedObject>& get_sharedObject() const { return _sharedObject; }

    /// Every run of invalid characters becomes one "-".
    static std::string validate(const std::string& str);
    /// validate, with a warning naming the field when something changed.
    static std::string validateAndWarn(const std::string& str, const std::string& fieldId);
    /// Whether a text holds a character a slot name may not.
    static bool hasInvalidChars(const std::string& str);
    /// The registered class of a full dotted name, older kit package names moved to "kit.".
    static const runtime::Class* resolveQuorvaneClasses(const std::optional<std::string>& name);

    /// The classes and enumerations whose values a save may hold: a save file never makes an
    /// object of any other type, and data holding one cannot be written.
    ///@{
    static void addSaveType(const runtime::Class& type);
    static void addSaveType(const runtime::Enum& type);
    ///@}
    /// Whether a save may hold values of the class.
    static bool isSaveType(const runtime::Class& type);
    /// Whether a save may hold values of the enumeration.
    static bool isSaveType(const runtime::Enum& type);

private:
    /// bind; with `keep` false the slot is only read (QvSharedObject::readLocal).
    bool bindTo(const std::string& name, const std::optional<std::string>& path,
                const BackupParser& backupParser, bool keep);
    void clearBinding();
    /// The name and path of the last bind that succeeded, so that a slot whose write failed can be
    /// bound again by the next flush that writes.
    std::optional<QvSaveStatus::BOUND> binding_;
};

}  // namespace quorvane::util
