#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "presets/PerformanceTables.h"
#include "result/Result.h"
#include "uirules/AddXnameOpening.h"

namespace pitvault::app {

struct FileType {
    std::string label;
    std::string pattern;
};

// Named member by member where it is made: every member but the title may be left out.
struct FileChooserRequest {
    std::string title = {};
    // Empty: every file can be chosen.
    std::vector<FileType> fileTypes = {};
    // Empty: the chooser's own default folder.
    std::string startFolder = {};
    // Without the point; empty for none.
    std::string defaultExtension = {};
    // The name a save chooser offers in its folder; empty for none.
    std::string suggestedName = {};
};

// Named member by member where it is made: the start folder may be left out.
struct FolderChooserRequest {
    std::string title = {};
    // Empty: the chooser's own default folder.
    std::string startFolder = {};
};

enum class Answer { Yes, No, Cancel };

// The answers to "the file was changed by another program": read it again and lose the changes made
// here, write over it, or leave it.
enum class ChangedFileAnswer { Reload, Overwrite, Cancel };

// The answers to "Save it in a folder of its own name?", asked when Save As chose a file in the game folder itself:
// save into that folder, save where the chooser said, or save nothing.
enum class SaveThereAnswer { SaveThere, AsChosen, Cancel };

// How the add-XNAME dialog opens; uirules::addXnameOpening works it out for each caller.
using AddXnameOpening = uirules::AddXnameOpening;

// The two fields as the user left them at OK: the name as typed, the hash text as typed.
struct XnameFields {
    std::string xname;
    std::string hashText;
};

// Called by the add-XNAME dialog's OK once the dialog's own checks passed. Stores the entry, or fails
// with the message that tells why it could not, and the dialog stays open.
using StoreXnameFields = std::function<Result<void>(const XnameFields&)>;

// The choices of the "Export slot as preset" dialog.
struct PresetExportChoice {
    std::string presetName;
    bool sponsorCar = false;
    presets::PerformanceLevel performanceLevel = presets::PerformanceLevel::Stock;
};

// The choices of the "Import preset to slot" dialog.
using presets::PerformanceChoice;

// A step that stopped where the user already knows why: they were told in a box, or chose so themselves.
// The caller only decides whether to go on.
struct Told {};
using Reported = Result<void, Told>;

// Called by the "Change serialized preset XNAME" dialog's OK with the new XNAME once the dialog's
// own checks passed; done when the dialog may close. A failure (the save chooser was cancelled, or
// the file could not be written, which was told) keeps it open.
using ApplySerializedXname = std::function<Reported(const std::string& newXname)>;

// One backup in the "Restore backup" list.
struct BackupRow {
    // The local time it was made: "2026-12-16 21:04:05".
    std::string time;
    // Each slot whose car it holds differently from the profile now, with the car's name now and in the
    // backup: "My Cars 2: RX7 → (empty) · Career 1: SKYLINE, another part inventory", or "same garages".
    std::string differences;
};

// Everything that asks the user or tells them something in a box or a dialog. Each call is modal;
// an empty optional is Cancel, Escape or the window's close button.
class Prompts {
public:
    virtual ~Prompts() = default;
    // The chosen path, or empty when the user cancelled.
    virtual std::string chooseFileToOpen(const FileChooserRequest& request) = 0;
    virtual std::string chooseFileToSave(const FileChooserRequest& request) = 0;
    // The chosen folder, or empty when the user cancelled.
    virtual std::string chooseFolder(const FolderChooserRequest& request) = 0;
    virtual void showError(const std::string& title, const std::string& text) = 0;
    virtual void showInformation(const std::string& title, const std::string& text) = 0;
    // Closing the question counts as Cancel.
    virtual Answer askYesNoCancel(const std::string& title, const std::string& text) = 0;
    // A question without Cancel; true for Yes. Closing the question counts as No.
    virtual bool askYesNo(const std::string& title, const std::string& text) = 0;
    // The question with the buttons Reload, Overwrite and Cancel. Cancel is the default, and closing
    // the question counts as Cancel.
    virtual ChangedFileAnswer askReloadOverwriteCancel(const std::string& title, const std::string& text) = 0;
    // The question with the buttons Reload and "Keep my changes"; true for Reload. Keeping them is the
    // default, and closing the question keeps them too.
    virtual bool askReloadOrKeep(const std::string& title, const std::string& text) = 0;

    // The question with the buttons "Save there", "Save as chosen" and Cancel. Cancel is the default, and closing
    // the question counts as Cancel.
    virtual SaveThereAnswer askSaveThereOrAsChosen(const std::string& title, const std::string& text) = 0;

    // A damaged settings file at start: true for "Move it aside and start"; Quit is the default, and closing the
    // question quits too.
    virtual bool askMoveAsideOrQuit(const std::string& title, const std::string& text) = 0;

    // "Add car XNAME and hash". OK runs `store`; the result is the entry it stored.
    virtual std::optional<XnameFields> addXnameDialog(const AddXnameOpening& opening,
                                                      const StoreXnameFields& store) = 0;
    // "Export slot as preset", with the name entry pre-filled; `xname` is what the file will name
    // as the car, so that OK can refuse what the game's ASCII file can't hold.
    virtual std::optional<PresetExportChoice> exportPresetDialog(const std::string& defaultName,
                                                                 const std::string& xname) = 0;
    // "Import preset to slot"; `detectedLevelName` labels the automatic choice.
    virtual std::optional<PerformanceChoice> importPerformanceDialog(const std::string& detectedLevelName) = 0;
    // "Change serialized preset XNAME". OK runs `apply`; the result is the new XNAME it wrote.
    virtual std::optional<std::string> changeSerializedXnameDialog(const std::string& currentXname,
                                                                   const std::string& newXname,
                                                                   const ApplySerializedXname& apply) = 0;
    // "Restore backup": the index of the row chosen to restore.
    virtual std::optional<std::size_t> restoreBackupDialog(const std::vector<BackupRow>& rows) = 0;
};

// The error box every command uses.
void reportError(Prompts& prompts, const std::string& text);

// Tells a failure in the error box and passes it on as told.
Reported reportFailure(Prompts& prompts, const Result<void>& result);

}  // namespace pitvault::app
