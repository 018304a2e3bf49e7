/*
 * Builds the parts behind the window, ties each command to the object that carries it out, and
 * wraps the window's actions in one common frame. A command comes in through run and the table
 * filled by the constructor; a drop, a drag or a library action comes in through its own method
 * and asCommand. Both routes tell the follower that a command has begun, do the work, refresh the
 * edit state and the library rows, and then tell the follower that it has ended. The view has to
 * be attached before the first of them, because the refresh dereferences it.
 */
#include "Application.h"

#include <type_traits>

#include "EditStateDisplay.h"
#include "files/Md5.h"

namespace pitvault::app {

namespace {

// Around every command and question of the window: a change of the profile on disk seen while it
// runs is looked at when it ends.
class CommandRun {
public:
    // Start and end are paired by scope, so the follower hears of the end on an early return or an
    // exception too.
    explicit CommandRun(ProfileFollower& follower) : m_follower(follower) { m_follower.commandStarted(); }
    ~CommandRun() { m_follower.commandEnded(); }
    // A copy would report a second end for a single start.
    CommandRun(const CommandRun&) = delete;
    CommandRun& operator=(const CommandRun&) = delete;

private:
    ProfileFollower& m_follower;
};

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here. The clock
// and the pause therefore already have their defaults when the profile takes them, and the context
// stands before the command families built on it.
Application::Application(files::FileSystem& fs, Prompts& prompts, Timers& timers)
    : m_prompts(prompts),
      m_profile(fs, m_wallClock, m_pause),
      m_settings(fs, prompts),
      m_statusLine(timers),
      m_selection(m_profile, m_settings, m_statusLine),
      m_context{fs, prompts, m_profile, m_settings, m_selection, m_statusLine},
      m_profileCommands(m_context),
      m_backupCommands(m_context, m_profileCommands),
      m_slotCommands(m_context),
      m_xnameCommands(m_context),
      m_presetCommands(m_context, m_xnameCommands),
      m_libraryCommands(m_context, m_slotCommands, m_presetCommands),
      m_windowCommands(m_context, m_profileCommands),
      m_editCommands(m_context),
      m_dropCommands(m_context, m_profileCommands, m_slotCommands, m_presetCommands, m_libraryCommands),
      m_follower(m_context, timers) {
    // The enum value is the index into the table; a command that is never bound keeps an empty
    // function, which run skips.
    const auto bind = [this](Command command, std::function<void()> action) {
        m_commands[static_cast<std::size_t>(command)] = std::move(action);
    };
    bind(Command::OpenProfile, [this] { m_profileCommands.openProfile(); });
    // From the tool bar or its key, whatever stopped a save has been told, and nothing waits on it.
    bind(Command::SaveProfile, [this] { static_cast<void>(m_profileCommands.saveProfile()); });
    bind(Command::SaveProfileAs, [this] { m_profileCommands.saveProfileAs(); });
    bind(Command::ReloadProfile, [this] { m_profileCommands.reloadProfile(); });
    bind(Command::Undo, [this] { m_editCommands.undo(); });
    bind(Command::Redo, [this] { m_editCommands.redo(); });
    bind(Command::ExportSlot, [this] { m_slotCommands.exportSlot(); });
    bind(Command::ImportSlot, [this] { m_slotCommands.importSlot(); });
    bind(Command::ClearSlot, [this] { m_slotCommands.clearSlot(); });
    bind(Command::MoveSlotUp, [this] { m_slotCommands.moveSlotUp(); });
    bind(Command::MoveSlotDown, [this] { m_slotCommands.moveSlotDown(); });
    bind(Command::ExportPreset, [this] { m_presetCommands.exportPreset(); });
    bind(Command::ImportPreset, [this] { m_presetCommands.importPreset(); });
    bind(Command::RestoreBackup, [this] { m_backupCommands.restoreBackup(); });
    bind(Command::KeepSlotInLibrary, [this] { m_libraryCommands.keepSlot(); });
    bind(Command::KeepGarageInLibrary, [this] { m_libraryCommands.keepGarage(); });
    // The pointer is read when the command runs, not when it is bound, so a second window attached
    // after construction still counts.
    bind(Command::OpenProfileInNewWindow, [this] { m_profileCommands.openProfileInNewWindow(m_secondWindow); });
    bind(Command::ChangeSerializedXname, [this] { m_presetCommands.changeSerPresetXname(); });
    bind(Command::AddXname, [this] { m_xnameCommands.addXnameSolo(); });
    bind(Command::About, [this] { m_windowCommands.aboutDlg(); });
}

void Application::setPathPlatform(files::PathPlatform platform) {
    m_settings.setPathPlatform(platform);
    m_profileCommands.setPathPlatform(platform);
    m_statusLine.setPathPlatform(platform);
    m_follower.setPathPlatform(platform);
}

Reported Application::startUp() {
    // A failed MD5 check returns at once, before any settings are loaded.
    if (Reported md5 = reportFailure(m_prompts, files::checkMd5()); !md5) {
        return md5;
    }
    return m_settings.loadStartupSettings(m_wallClock);
}

void Application::attachView(View& view) {
    m_statusLine.attachView(view);
    m_selection.attachView(view);
    m_libraryCommands.attachView(view);
    m_view = &view;
}

// Any command may edit the garages, save them, restore them or open another profile: Undo and Redo
// follow each one. It may also teach Pitvault a car or register a build, which names the library's rows.
void Application::run(Command command) {
    // Declared first and so destroyed last: the follower looks at the disk only after commandEnded
    // has refreshed the window.
    const CommandRun running(m_follower);
    if (const std::function<void()>& action = m_commands[static_cast<std::size_t>(command)]) {
        action();
    }
    commandEnded();
}

// The return type is deduced from the body, so this definition has to stand above its callers.
template <typename Step>
auto Application::asCommand(Step step) {
    const CommandRun running(m_follower);
    // A void result cannot be held in a variable, hence the two branches. The other one keeps the
    // step's result while the window is refreshed, then returns it by value: startDrag gets its
    // slot back this way.
    if constexpr (std::is_void_v<decltype(step())>) {
        step();
        commandEnded();
    } else {
        auto result = step();
        commandEnded();
        return result;
    }
}

void Application::commandEnded() {
    showEditState(*m_view, m_profile.model(), m_profile.history());
    m_libraryCommands.refreshRows();
}

void Application::openProfileAt(const std::string& path) {
    // Capturing by reference is sound here because asCommand runs the step before it returns.
    asCommand([&] { m_profileCommands.openProfileAt(path); });
}

void Application::dropFiles(const std::vector<std::string>& paths, std::optional<SlotRow> row) {
    asCommand([&] { m_dropCommands.dropFiles(paths, row); });
}

void Application::dropSlot(SlotRow row, const core::SlotTransfer& transfer) {
    asCommand([&] { m_dropCommands.dropSlot(row, transfer); });
}

void Application::moveRow(Garage garage, std::size_t from, std::size_t to) {
    asCommand([&] { m_dropCommands.moveRow(garage, from, to); });
}

std::optional<core::SlotTransfer> Application::startDrag(SlotRow row) {
    return asCommand([&] { return m_dropCommands.startDrag(row); });
}

std::optional<std::string> Application::writeDragFiles(SlotRow row, const std::string& folder) {
    return asCommand([&] { return m_dropCommands.writeDragFiles(row, folder); });
}

void Application::dragFilesTaken(const core::SlotTransfer& slot, const std::string& path) {
    asCommand([&] { m_dropCommands.dragFilesTaken(slot, path); });
}

bool Application::chooseLibraryFolder() {
    return asCommand([&] { return m_libraryCommands.chooseFolder(); });
}

// Not run as a command: handing over a scan neither signals the follower nor refreshes the edit
// state.
void Application::showLibrary(library::LibraryScan scan) {
    m_libraryCommands.showScan(std::move(scan));
}

void Application::importLibraryRows(const std::vector<std::string>& paths) {
    asCommand([&] { m_libraryCommands.importFiles(paths); });
}

void Application::dropLibraryRows(const std::vector<std::string>& paths, SlotRow row) {
    asCommand([&] { m_dropCommands.dropLibraryRows(paths, row); });
}

void Application::dropSlotOnLibrary(SlotRow row) {
    asCommand([&] { m_dropCommands.dropSlotOnLibrary(row); });
}

void Application::copyIntoLibrary(const std::vector<std::string>& paths) {
    asCommand([&] { m_libraryCommands.copyIn(paths); });
}

void Application::removeLibraryRows(const std::vector<std::string>& paths) {
    asCommand([&] { m_libraryCommands.moveToTrash(paths); });
}

// Guarded like a command but without the closing refresh. The follower is stopped only when the
// window may close; after a refusal it goes on following the profile.
bool Application::mayClose() {
    const CommandRun running(m_follower);
    const bool mayClose = m_windowCommands.mayClose();
    if (mayClose) {
        // Comes before the guard's destructor, so the follower is already stopped when it hears
        // that the question has ended.
        m_follower.stop();
    }
    return mayClose;
}

}  // namespace pitvault::app
