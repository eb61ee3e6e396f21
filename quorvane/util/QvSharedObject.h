#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/net/SharedObject.h"
#include "quorvane/util/LoadResult.h"
#include "quorvane/util/QvSaveResolver.h"
#include "quorvane/util/QvSaveSpelling.h"
#include "runtime/OrderedMap.h"

namespace quorvane::util {

/// The file store behind save slots: one store object per open slot, kept for the whole run and
/// written once more when the application exits. A slot's file is written whole to a temporary
/// file beside it and then renamed over it, so a failed write never harms the previous save; such
/// temporary files that a killed run left are removed when the slot is opened.
/// A running copy of the game locks "<file>.lock" beside the slot's file while the slot is open (from
/// opening when the folder exists, else from the first write): a second copy on the same file is
/// refused, so that neither takes the other's temporary file nor overwrites its progress. The lock
/// ends with the process, however it ends. A slot that is only read (readLocal) takes none.
/// A file that cannot be read as a save is renamed beside itself to a name nothing holds before the
/// slot opens empty; one that cannot be renamed stays, and its slot is refused as a second copy's is,
/// so that nothing is written over it.
class QvSharedObject : public kit::net::SharedObject {
    QV_OBJECT

    /// Open stores by the path of their file, in the order they were opened.
    using Cache = runtime::OrderedMap<std::string, std::shared_ptr<QvSharedObject>>;

    QvSharedObject();

    /// Every store opened in this run, by the path of its file (a slot reached by two spellings of
    /// one file is one store); none until the first getLocal.
    static std::optional<Cache> all;

    /// Opens a slot: the cached store, else a new one with the file's content as its data.
    static LoadResult getLocal(const std::string& name, const std::optional<std::string>& localPath);
    /// Reads a slot that this run does not keep, as a merge reads an older slot: the cached store
    /// when there is one, else a store that no cache holds, which takes no lock, changes nothing in
    /// the folder and says nothing on standard error, so that another game that has the file open
    /// neither trips over it nor hears of it. A damaged file stays where it is (PARSING, no store).
    /// The store takes the lock at its first write or clear.
    static LoadResult readLocal(const std::string& name, const std::optional<std::string>& localPath);
    /// The text of the slot's file, at its location or else at the older one; none when neither
    /// exists. Throws runtime::Error when a file is there but cannot be read.
    static std::optional<std::string> getData(const std::string& name, const std::string& localPath);
    /// The slot's file: the storage folder, "/../../../" and the local path (the default one when
    /// empty), normalised, then the name with every folder part marked by "#", then ".sol". Empty
    /// when there is no storage folder (platform::system::System::applicationStorageDirectory): the
    /// slot then opens with empty data, reads nothing and refuses every write.
    static std::string getPath(const std::string& localPath, const std::string& name);
    /// This slot's file: getPath of its local path and name.
    std::string get_filePath() const { return getPath(__localPath, __name); }
    /// The "company" setting, validated; "Quorvane" when it is missing or empty.
    static std::string getDefaultLocalPath();
    /// Registers the exit hook once.
    static void init();
    /// Writes every store whose data changed since this run last read or wrote its file, or whose
    /// file no longer holds what was read or written; one that cannot be written does not keep the
    /// others from it, says on standard error that the play since the last save is lost (or, when
    /// the file was written but the disk did not confirm it, that the save is not certain), and
    /// makes the run end with EXIT_UNSAVED (Application::failExit). A file whose data nothing changed
    /// keeps its bytes. The last listener of the application's exit event.
    static void onExit(int exitCode);
    /// The status of a run that ends with its save not certain: a store it could not write, or one
    /// whose write the disk did not confirm.
    static constexpr int EXIT_UNSAVED = 3;

    /// Whether the slot has a file, at its location or at the older one.
    static bool exists(const std::string& localPath, const std::string& name);
    /// Whether the slot's file is at its location (getPath).
    static bool newExists(const std::string& name, const std::string& localPath);
    /// Whether the slot's file is at the older location (getLegacyPath).
    static bool legacyExists(const std::string& name, const std::string& localPath);
    /// The slot's file at the older location: in the storage folder itself, the local path taken as it
    /// is (the kit store's path).
    static std::string getLegacyPath(const std::string& localPath, const std::string& name);

    /// Whether a local path climbs out of its folder: a ".." part, with either kind of slash.
    static bool hasParentPart(const std::string& localPath);
    /// The resolver of save files: only registered save types (QvSave::addSaveType).
    static const QvSaveResolver& resolver();
    /// A save file's text read into values, refused (runtime::Error) unless the writer could write
    /// those values out again within its limits and they are a record of named fields (an anonymous
    /// object): a lone value takes no field. `readTo` gets where the values ended in the text.
    static runtime::Dynamic readWritable(const std::string& text, std::size_t* readTo = nullptr);

    /// Makes the file match `data` (data without fields and no file, or an empty one, write nothing); a
    /// field whose value is as the file last held it keeps that field's bytes (QvSaveSpelling).
    /// FLUSHED, or PENDING when the file could not be written or the disk did not confirm the write
    /// (said on standard error, but at exit, where onExit says it); a writer error is thrown.
    int flush(int minDiskSpace = 0) override;
    /// Empty data, and the slot's files deleted at both locations; while another copy holds the
    /// file they stay, and the log says so.
    void clear() override;
    /// False while the slot's file is known not to take a write: the last write failed or the disk
    /// did not confirm it, the folder would not take the lock file (or the save's own files) when
    /// the slot was opened, there is no folder to save in, or another copy holds the slot.
    bool canWrite() const { return !unwritable_; }
    /// Copies the text the slot was read from, as it was read, to a new file beside the slot's file
    /// ("<file>.original", else the first free one of "-2" and on, never replacing one), once a run:
    /// for a reader that cannot use all of it, before anything writes over it. Answers the copy's
    /// path; none when there was no text or it is already kept. Throws runtime::Error when the copy
    /// cannot be written.
    std::optional<std::string> keepOriginal();

private:
    /// A save file's text as readWritable reads it, with where the values ended, how the text spelt
    /// the record's fields and the values' save text as the writer writes them.
    struct Reading {
        runtime::Dynamic data;
        std::size_t readTo = 0;
        QvSaveSpelling spelling;
        std::string dataText;
    };
    static Reading readSave(const std::string& text);
    static LoadResult open(const std::string& name, const std::optional<std::string>& localPath, bool keep);
    /// The slot's file and its text: at its location, else at the older one; none when neither
    /// exists. Throws as getData does.
    static std::optional<std::pair<std::string, std::string>> readFileOf(const std::string& name,
                                                                         const std::string& localPath);
    /// Notes the file's text as read from or written to `path`: the data's save text then, and
    /// how the text spelt its fields.
    void synced(const std::string& path, const std::string& text, std::string dataText,
                QvSaveSpelling spelling);
    /// Whether the file still holds what this run last read or wrote, and the data is as it was then.
    bool unchangedSinceSynced() const;
    std::vector<std::string> legacyPaths() const;
    /// Keeps the file's text as "<file>.original" when more than blanks follow the data read from it,
    /// and says so on standard error.
    void keepWhatFollows(std::size_t readTo);
    /// Renames a damaged file beside itself, to a name nothing holds, and says so in the log and on
    /// standard error. Answers what was said when the file could not be renamed and so stays where
    /// the slot's writes would replace it.
    static std::optional<std::string> keepAside(const std::string& path, const std::string& error);
    /// Writes the whole text to a new file beside `path` (beside the file its links end at), flushes
    /// it to the disk and renames it over that file, folder synced; throws runtime::Error on any
    /// failure before the rename and leaves the file untouched. A read-only file is refused; the new
    /// file keeps the old one's mode. Answers why the write is not confirmed when the folder's sync
    /// fails (the file holds the text, which a crash could still take back); none when it is.
    static std::optional<std::string> writeFileSafely(const std::string& path, const std::string& text);
    /// Notes a write that failed, or that the disk did not confirm, and tells the player in play.
    void failed(const std::string& why, bool unconfirmed);
    /// A store of a slot that has no folder to be in: empty data, nothing read, every write refused.
    static LoadResult openWithoutFolder(const std::string& name, const std::string& localPath, bool keep);
    /// A new store of the slot with empty data, its local path defaulted.
    static std::shared_ptr<QvSharedObject> made(const std::string& name, const std::string& localPath);

    /// What the player was last told of this store's writes: each kind of failure is said once until a
    /// write succeeds again, not at every save.
    enum class Told { NOTHING, NOT_SAVED, UNCONFIRMED };
    Told told_ = Told::NOTHING;
    /// Why a write would fail, as far as is known; none once one succeeds.
    std::optional<std::string> unwritable_;
    /// Whether the last write reached the file but the disk did not confirm it (unwritable_ says why).
    bool unconfirmed_ = false;
    /// This run's hold on the slot's lock file, shared by every store of the file; none until taken.
    std::shared_ptr<void> lock_;
    /// The file's text as getLocal read it, and whether keepOriginal copied it.
    std::optional<std::string> originalText_;
    bool originalKept_ = false;
    /// The file as this run last read or wrote it: where, its text, and the data's save text then.
    struct Synced {
        std::string path;
        std::string text;
        std::string dataText;
    };
    std::optional<Synced> synced_;
    /// How the file last read or written spelt its fields.
    QvSaveSpelling spelling_;
};

}  // namespace quorvane::util
