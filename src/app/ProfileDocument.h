#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Controls.h"
#include "EditHistory.h"
#include "Pause.h"
#include "ProfileBackups.h"
#include "ProfileModel.h"
#include "ProfileOverwrite.h"
#include "WallClock.h"
#include "core/Garages.h"
#include "files/FileSystem.h"
#include "files/FileWriter.h"

namespace pitvault::app {

// The open profile's file as it is on disk now.
struct DiskState {
    enum class Kind { WholeProfile, Gone, Unreadable, NotWhole };
    Kind kind = Kind::Gone;
    // WholeProfile: what the file holds.
    files::Bytes bytes = {};
};

// What a write over a profile file asks the user, through the command that runs it; the command tells the user why
// when it says no.
struct WriteQuestions {
    // The open profile's file no longer holds what Pitvault last read or wrote there: another program, the game above
    // all, saved it since. True: the write goes over that save. `askedBefore`: this write asked so a moment ago.
    std::function<bool(bool askedBefore)> writeOverOtherSave;
    // No backup of the file at `path` could be made, for `reason`: true writes all the same.
    std::function<bool(const std::string& path, const std::string& reason)> writeWithoutBackup;
};

// How a write of the garages into a profile file ended.
struct WriteOutcome {
    OverwriteEnd end = OverwriteEnd::Stopped;
    // Failed: which step failed, and what the file is now.
    files::WriteFailure failure = {};
    // The bytes the write went over are among the backups; not when the user chose to write without a backup.
    bool oldBytesKept = false;
};

struct SaveAsOutcome {
    WriteOutcome write;
    // The target is the open profile's own file: the garages were written into it in place, as Save writes them.
    bool inPlace = false;
    // Why the copy was made from the profile as Pitvault last read or saved it, not from the file on disk, which
    // is gone or no longer a profile; empty when it was made from the file.
    std::string copiedFromMemoryBecause = {};
    // Where a file that the copy took the place of stays, when it can't be removed (ProfileBackups::settleSwappedOut).
    std::optional<std::string> swappedOutNote = {};
};

struct RestoreOutcome {
    enum class End {
        Restored,
        // The file there now could not be copied into the backups; `noBackupReason` says why.
        NoBackup,
        // Another program kept writing the file while it was copied.
        KeptChanging,
        // A step of the disk failed; `failure` says which.
        Failed,
    };
    End end = End::Failed;
    files::WriteFailure failure = {};
    std::string noBackupReason = {};
    // Restored: the backup that holds what the file held right before, none when it held no profile.
    std::optional<std::string> replacedKeptAs = {};
    // Restored: where a file swapped out of the profile's place stays.
    std::optional<std::string> swappedOutNote = {};
};

// The open profile: its file, the garages read from it, the edits made since and whether they are saved, the bytes
// Pitvault last read or wrote there, and the backups of every profile it writes over. Every read and every write of
// a profile file goes through here; the commands ask the user and tell them what happened.
class ProfileDocument {
public:
    ProfileDocument(files::FileSystem& fs, const WallClock& clock, const Pause& pause)
        : m_fs(fs), m_backups(fs, clock, pause) {}

    const ProfileModel& model() const { return m_model; }
    bool isOpen() const { return m_model.path.has_value(); }
    // The open profile's file; asked for only while one is open.
    const std::string& path() const { return m_model.path.value(); }
    bool isDirty() const { return m_model.dirty; }

    const core::Garages& garages() const { return m_model.garages; }
    // The slots as the commands change them in place (after recordEdit has kept them for undo).
    std::vector<core::GarageSlot>& slotsOf(Garage garage);
    const std::vector<core::GarageSlot>& slotsOf(Garage garage) const;

    // The profile file at `path` read whole, to be opened; fails with the error box's text when it is none.
    Result<files::Bytes> readProfile(const std::string& path) const;
    // A profile file read whole: its garages, with nothing changed yet and nothing to undo.
    void open(std::string path, files::Bytes image);

    // An edit that `what` describes is about to change the slots of `garage`, where the slot it acts on moves from
    // `rowBefore` to `rowAfter`: the slots are kept as they are now, for undo.
    void recordEdit(std::string what, Garage garage, std::size_t rowBefore, std::size_t rowAfter);
    const EditHistory& history() const { return m_history; }
    // The last edit taken back, or nullptr when there is none.
    const EditStep* undo();
    // The next edit made again, or nullptr when there is none.
    const EditStep* redo();

    // Writes the garages into the open profile's file in place (overwriteProfile), the bytes there backed up first;
    // once written, the garages are saved.
    WriteOutcome save(const WriteQuestions& questions);
    // Writes the garages into the profile file at `target`, whose file name is `fileName`: a copy of the open
    // profile made from the file on disk, or from the bytes last read or written there when it is gone. Onto the
    // open profile's own file, in place as Save writes; the open profile's edits stay unsaved otherwise.
    SaveAsOutcome saveAs(const std::string& target, std::string_view fileName, const WriteQuestions& questions);

    // The backups of every profile Pitvault writes over, shared with Restore backup.
    const ProfileBackups& backups() const { return m_backups; }
    // The garages a restore would replace: those of the file on disk, else of the bytes last read or written there.
    core::Garages garagesOnDisk() const;
    // The backup read again, as a restore writes it: the folder is anyone's. Fails with the error box's text.
    Result<files::Bytes> readBackup(const ProfileBackup& backup) const;
    // Puts `backup`'s bytes in the open profile's file, what the file holds now backed up first.
    RestoreOutcome restore(const files::Bytes& backup);

    // The open profile's file as it is now.
    DiskState readDiskState() const;
    // The file as it is now, when it holds what Pitvault did not read or write there and that was not told before:
    // the same content is told once, until a profile is opened or the bytes Pitvault knows change.
    std::optional<DiskState> newChangeOnDisk();

private:
    // What becomes of the bytes a write is about to replace.
    enum class OldBytes { Kept, LostByChoice, Stop };
    // Before a write into the profile file at `path`: backed up or needing no backup, the user choosing to write
    // without one, or the write stopped.
    OldBytes backUpOrAsk(const std::string& path, const Result<files::Bytes>& onDisk, const WriteQuestions& questions);
    // Writes `regions` into the open profile's file in place, guarded against another program's save.
    WriteOutcome writeIn(const std::vector<files::Region>& regions, const WriteQuestions& questions);
    // A write into the open profile that failed part-way left Pitvault's own bytes in it: they are what the file now
    // holds, and no other program's save to ask about at the next write.
    void adoptPartWrite(const std::string& path, const files::WriteFailure& failure, OldBytes oldBytes);
    // The file holds `image` now, written by Pitvault, and the garages are saved there.
    void markSaved(files::Bytes image);

    files::FileSystem& m_fs;
    ProfileModel m_model;
    EditHistory m_history;
    ProfileBackups m_backups;
    // What the file held when a change was last told or asked about, so that the same content is not told or asked
    // about again: the MD5 of a whole profile, or why it was none; and the bytes Pitvault knew then, since after an
    // Open or a Save the same content is news again.
    std::string m_lastNoticed;
    files::Bytes m_noticedAgainst;
};

}  // namespace pitvault::app
