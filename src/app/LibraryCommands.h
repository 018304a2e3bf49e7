#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CommandContext.h"
#include "PresetFileSteps.h"
#include "SlotFileSteps.h"
#include "SlotTarget.h"
#include "Trash.h"
#include "View.h"
#include "files/FileSystem.h"
#include "library/LibraryRows.h"
#include "library/LibraryScan.h"

namespace pitvault::app {

// The car library: a folder of slot files and preset files beside the garages. Where it is, what the window lists of
// it, a car taken from it into the shown garage as Import slot or Import preset takes it, a slot kept in it as Export
// slot writes one (never over a file there), files copied into it from outside, and its files moved to the trash.
// The window scans the folder (library::scanLibrary) and hands the scan here; the folder is made once a car is kept.
class LibraryCommands {
public:
    // Cars go into the garages through the imports of the slot and preset commands, and a kept slot is written by
    // the slot commands.
    LibraryCommands(const CommandContext& context, SlotFileSteps& slotCommands, PresetFileSteps& presetCommands);

    void attachView(View& view) { m_view = &view; }
    // Where removed files go; without it nothing is removed.
    void attachTrash(Trash& trash) { m_trash = &trash; }
    // The calendar the rows' times are told in; the system's local time unless set.
    void setLocalCalendar(library::LocalCalendar calendar) { m_calendar = std::move(calendar); }

    // The library folder, absolute, as the system spells it.
    std::string folder() const;
    bool panelShown() const;
    // The panel is shown or hidden now, which the library settings file keeps.
    void setPanelShown(bool shown);
    // "Choose library folder...": a folder chooser that starts in the library folder; the folder chosen becomes the
    // library, which the window scans again. False when the user cancelled or it could not be stored, which is told.
    bool chooseFolder();

    // A scan of the library folder: its rows and the line under them go to the window.
    void showScan(library::LibraryScan scan);
    // The rows of the last scan named again after the XNAME tables and the preset history as they are now, given to
    // the window only when they changed: a command may have taught Pitvault a car or a build's name.
    void refreshRows();
    // What the file of the library row at `path` holds, on the status line.
    void showDetails(const std::string& path);

    // The cars of the library's files at `paths` go into the shown garage. One goes into the selected slot as Import
    // slot or Import preset takes its file in; several go into the empty slots from the selected one on, in order,
    // each file checked and asked about as its import does, and all of them or none: too few empty slots, or any
    // file refused, and nothing is imported. The cars are one edit, undone at once.
    void importFiles(const std::vector<std::string>& paths);
    // Keep slot in library: the selected slot written into the library folder as "{car}.u2cc" (a Career slot with
    // its "{car}.u2ci" beside it), or "{car} 2.u2cc", ..., whichever nothing holds; never over a file there.
    void keepSlot();
    // Keep garage in library: every slot of the shown garage that holds a car, kept as keepSlot keeps one. The first
    // that can't be kept stops it, and the user is told how many were kept before it.
    void keepGarage();
    // Files from outside copied into the library folder, each under its own name or a number after it when the name
    // is taken there; only regular files that are car files, a Career slot file with its part inventory file. A copy
    // is whole or not there. Whatever was not copied is told, with why.
    void copyIn(const std::vector<std::string>& paths);
    // The library's files at `paths`, with the part inventory file beside a slot file, moved to the trash. Only
    // regular files below the library folder, reached through no link, are ever moved: any other path refuses it
    // all before anything is moved.
    void moveToTrash(const std::vector<std::string>& paths);

private:
    // The library folder, made when it isn't there; the error box's text when it can't be.
    Result<std::string> madeFolder();
    // Writes the slot of `target` new into `folder`, its build registered with the file: the slot file's path, or
    // the error box's text.
    Result<std::string> keep(const SlotTarget& target, const std::string& folder);
    // The file at `path`, absolute, when it may be moved to the trash: a regular file below `folder` reached
    // through no link; none when nothing is there. Else why it may not, to follow its path in a sentence.
    Result<std::optional<std::string>> removableFile(const std::string& folder, const std::string& path) const;
    // The line under the rows: what the scan left out and why, or why the folder gave nothing.
    std::string noteOf(const library::LibraryScan& scan) const;
    std::vector<library::LibraryRow> rowsOf(const std::vector<library::LibraryCar>& cars) const;
    void showRows();
    void rescan();

    files::FileSystem& m_fs;
    Prompts& m_prompts;
    ProfileDocument& m_profile;
    SettingsTables& m_settings;
    Selection& m_selection;
    StatusLine& m_statusLine;
    SlotFileSteps& m_slotCommands;
    PresetFileSteps& m_presetCommands;
    View* m_view = nullptr;
    Trash* m_trash = nullptr;
    library::LocalCalendar m_calendar;
    // The last scan's cars, their rows as the window shows them and the line under them; none before the first scan.
    std::optional<std::vector<library::LibraryCar>> m_cars;
    std::vector<library::LibraryRow> m_rows;
    std::string m_note;
    // SettingsTables::namesChanges as the rows were last named.
    std::size_t m_namesSeen = 0;
};

}  // namespace pitvault::app
