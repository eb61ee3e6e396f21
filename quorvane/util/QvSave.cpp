/*
 * Ties one named slot of a QvSharedObject store to an in-memory data object and records the
 * outcome of binding and writing as a status. A bind cleans the name and path, loads the store and
 * shares its data object; later edits go straight into that object, and flush asks the store to
 * write it. The status gates flush and erase through checkStatus, while binding_ remembers the
 * last good bind so that a failed write can be retried. Closing or destroying drops store, data
 * and status together.
 */
#include "quorvane/util/QvSave.h"

#include <unordered_set>

#include "kit/net/SharedObject.h"
#include "quorvane/util/QvSharedObject.h"
#include "quorvane/util/QvUtilHost.h"
#include "runtime/Error.h"
#include "runtime/Regex.h"
#include "runtime/Utf8.h"

namespace quorvane::util {

namespace {

using runtime::Dynamic;
using Level = QvUtilHost::Level;

// Takes the caller's method and line, so that the logged position is where the problem arose and
// not this helper.
void log(const std::string& text, Level level, const char* method, int line) {
    utilLog(level, Dynamic(text),
            system::debug::log::QvSourcePos(__FILE__, line, "quorvane.util.QvSave", method));
}

// Created on first use, so types can be registered from other files' static initialisers in
// whatever order those run. Types are known by address, and registering one twice changes nothing.
std::unordered_set<const void*>& saveTypes() {
    static std::unordered_set<const void*> types;
    return types;
}

}  // namespace

// The "+" takes a whole run at once and "g" takes every run, so "slot 1: new" becomes
// "slot-1-new". A slash is not in the set, so a path keeps its levels.
const runtime::Regex QvSave::invalidChars(R"([ ~%&\\;:"',<>?#]+)", "g");

void QvSave::clearBinding() {
    _sharedObject = nullptr;
    data = Dynamic();
    status = QvSaveStatus::EMPTY{};
    binding_.reset();
}

bool QvSave::bind(const std::string& rawName, const std::optional<std::string>& rawPath,
                  const BackupParser& backupParser) {
    return bindTo(rawName, rawPath, backupParser, true);
}

bool QvSave::bindTo(const std::string& rawName, const std::optional<std::string>& rawPath,
                    const BackupParser& backupParser, bool keep) {
    // An earlier binding is dropped first, without a flush, so a failed bind never leaves the old
    // slot's data in place.
    clearBinding();
    const std::string name = validate(rawName);
    const std::optional<std::string> path =
        rawPath ? std::optional<std::string>(validate(*rawPath)) : std::nullopt;
    try {
        const LoadResult result =
            keep ? QvSharedObject::getLocal(name, path) : QvSharedObject::readLocal(name, path);
        if (const auto* success = result.as<LoadResult::SUCCESS>()) {
            _sharedObject = success->store;
            // The data is shared with the store, not copied back at flush: edit this object, since
            // another one assigned to `data` would not reach the store.
            data = _sharedObject->data;
            status = QvSaveStatus::BOUND{name, path};
            binding_ = QvSaveStatus::BOUND{name, path};
            return true;
        }
        const auto& failure = std::get<LoadResult::FAILURE>(result.value);
        const auto* parsing = failure.type.as<LoadFailureType::PARSING>();
        if (parsing && failure.store) {
            // The store has kept the damaged file aside, so the slot stays usable with the
            // backup parser's data or with empty data, and saving goes on.
            Dynamic recovered = backupParser ? backupParser(parsing->rawText, parsing->error) : Dynamic();
            // With no parser, or a null answer from it, the store keeps the data it already has.
            if (!recovered.isNull()) failure.store->data = recovered;
            _sharedObject = failure.store;
            data = _sharedObject->data;
            status = QvSaveStatus::BOUND{name, path};
            binding_ = QvSaveStatus::BOUND{name, path};
            return true;
        }
        // The store stays reachable for inspection, but binding_ stays empty, so flush cannot turn
        // a load error back into a bound slot.
        _sharedObject = failure.store;
        status = QvSaveStatus::LOAD_ERROR{failure.type};
        return false;
    } catch (const std::exception& e) {
        log("Error:" + std::string(e.what()) + " name:\"" + name + "\", path:\"" + (path ? *path : "null") +
                "\".",
            Level::ERROR, "bind", __LINE__);
    }
    // An exception, including one from the backup parser, ends as EMPTY and not as a load error;
    // the log entry holds the reason.
    clearBinding();
    return false;
}

bool QvSave::flush(int minFileSize) {
    // Puts the bound status back before the check, which would otherwise refuse the retry. If the
    // write fails again, the status becomes a save error once more.
    if (status.is<QvSaveStatus::SAVE_ERROR>() && _sharedObject && binding_) status = *binding_;
    if (!checkStatus()) return false;
    try {
        if (_sharedObject->flush(minFileSize) != kit::net::SharedObject::FLUSHED)
            status = QvSaveStatus::SAVE_ERROR{SaveFailureType::STORAGE{}};
    } catch (const std::exception& e) {
        status = QvSaveStatus::SAVE_ERROR{SaveFailureType::ENCODING{e.what()}};
    }
    // Called only for its log entry when the write has just failed; the answer comes from the
    // status.
    checkStatus();
    return get_isBound();
}

bool QvSave::close(int minFileSize) {
    // The result is taken before unbinding, which resets the status. The slot is released even
    // when the flush failed, so no retry is possible afterwards.
    const bool result = flush(minFileSize);
    clearBinding();
    return result;
}

bool QvSave::erase() {
    if (!checkStatus()) return false;
    _sharedObject->clear();
    // Fetched again after the clear, so that `data` is still the object the store writes.
    data = _sharedObject->data;
    return true;
}

bool QvSave::mergeData(const Dynamic& sourceData, bool overwrite, int minFileSize) {
    const std::vector<std::string> names = sourceData.fieldNames();
    // Nothing to copy counts as success, with no flush and no status check.
    if (names.empty()) return true;
    if (!data.isNull()) {
        for (const std::string& field : names)
            if (overwrite || !data.hasField(field)) data.setField(field, sourceData.field(field));
    }
    return flush(minFileSize);
}

bool QvSave::mergeDataFrom(const std::string& name, const std::optional<std::string>& path, bool overwrite,
                           bool eraseSave, int minFileSize) {
    // This slot is checked before the other is opened, so an unusable target leaves the source
    // untouched.
    if (!checkStatus()) return false;
    // The older slot is only read: another game that has it open neither trips over this one nor
    // hears of it, and nothing writes it at exit.
    QvSave old;
    if (!old.bindTo(name, path, nullptr, false)) {
        old.clearBinding();
        return false;
    }
    const bool result = mergeData(old.data, overwrite, minFileSize);
    if (eraseSave && old.checkStatus()) old.erase();
    old.clearBinding();
    return result;
}

// Also true while unbound, because clearBinding leaves the data null.
bool QvSave::isEmpty() const { return data.isNull() || data.fieldNames().empty(); }

bool QvSave::checkStatus() {
    auto orEmpty = [](const std::optional<std::string>& text) { return text ? *text : std::string(); };
    if (status.is<QvSaveStatus::EMPTY>()) {
        log("You must call save.bind() before you can read or write data.", Level::WARNING, "checkStatus",
            __LINE__);
        return false;
    }
    if (status.is<QvSaveStatus::BOUND>()) return true;
    std::string message;
    if (const auto* save = status.as<QvSaveStatus::SAVE_ERROR>()) {
        if (const auto* encoding = save->type.as<SaveFailureType::ENCODING>())
            message = "There was an problem encoding the save data: " + encoding->error;
        else
            message = "QvSave is requesting extra storage space";
    } else if (const auto* load = status.as<QvSaveStatus::LOAD_ERROR>()) {
        const LoadFailureType& type = load->type;
        if (const auto* v = type.as<LoadFailureType::INVALID_NAME>())
            message = "Invalid name:\"" + v->name + "\", " + orEmpty(v->message) + ".";
        else if (const auto* v = type.as<LoadFailureType::INVALID_PATH>())
            message = "Invalid path:\"" + v->path + "\", " + v->message + ".";
        else if (const auto* v = type.as<LoadFailureType::IO>())
            message = "IO ERROR: " + v->error;
        else if (const auto* v = type.as<LoadFailureType::PARSING>())
            message = "Error parsing \"" + runtime::utf8::excerpt(v->rawText) + "\", " + v->error + ".";
    } else {
        // Reached only by a status that is none of the four kinds handled above.
        throw runtime::Error("Unexpected status: " + status.toString());
    }
    log(message, Level::ERROR, "checkStatus", __LINE__);
    return false;
}

void QvSave::destroy() { clearBinding(); }

std::optional<std::string> QvSave::get_name() const {
    // Reads the status and not binding_, so there is no name while a failed write stands.
    if (const auto* bound = status.as<QvSaveStatus::BOUND>()) return bound->name;
    return std::nullopt;
}

std::optional<std::string> QvSave::get_path() const {
    if (const auto* bound = status.as<QvSaveStatus::BOUND>()) return bound->path;
    return std::nullopt;
}

std::string QvSave::validate(const std::string& str) { return invalidChars.replace(str, "-"); }

std::string QvSave::validateAndWarn(const std::string& str, const std::string&) { return validate(str); }

bool QvSave::hasInvalidChars(const std::string& str) { return invalidChars.test(str); }

const runtime::Class* QvSave::resolveQuorvaneClasses(const std::optional<std::string>& name) {
    if (!name) return nullptr;
    return kit::net::SharedObject::__resolveClass(*name);
}

void QvSave::addSaveType(const runtime::Class& type) { saveTypes().insert(&type); }
void QvSave::addSaveType(const runtime::Enum& type) { saveTypes().insert(&type); }
bool QvSave::isSaveType(const runtime::Class& type) { return saveTypes().count(&type) > 0; }
bool QvSave::isSaveType(const runtime::Enum& type) { return saveTypes().count(&type) > 0; }

}  // namespace quorvane::util
