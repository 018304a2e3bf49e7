#include "Application.h"

namespace pitvault::app {

Application::Application(files::FileSystem& fs, Prompts& prompts, Timers& timers) : m_context(fs, prompts, timers) {
    const auto bind = [this](Command command, std::function<void()> action) {
        m_commands[static_cast<std::size_t>(command)] = std::move(action);
    };
    bind(Command::OpenProfile, [this] { m_profile.openProfile(); });
    bind(Command::SaveProfile, [this] { m_profile.saveProfile(); });
    bind(Command::SaveProfileAs, [this] { m_profile.saveProfileAs(); });
    bind(Command::ReloadProfile, [this] { m_profile.reloadProfile(); });
    bind(Command::ExportSlot, [this] { m_slots.exportSlot(); });
    bind(Command::ImportSlot, [this] { m_slots.importSlot(); });
    bind(Command::ClearSlot, [this] { m_slots.clearSlot(); });
    bind(Command::MoveSlotUp, [this] { m_slots.moveSlotUp(); });
    bind(Command::MoveSlotDown, [this] { m_slots.moveSlotDown(); });
    bind(Command::ExportPreset, [this] { m_presets.exportPreset(); });
    bind(Command::ImportPreset, [this] { m_presets.importPreset(); });
    bind(Command::ChangeSerializedXname, [this] { m_presets.changeSerPresetXname(); });
    bind(Command::AddXname, [this] { m_xnames.addXnameSolo(); });
    bind(Command::About, [this] { m_window.aboutDlg(); });
}

bool Application::loadStartupSettings() {
    if (!m_context.loadUserXnames()) {
        return false;
    }
    if (const auto error = m_context.state.userDirPaths.load(m_context.fs)) {
        m_context.reportError(*error);
        return false;
    }
    return true;
}

void Application::run(Command command) {
    if (const std::function<void()>& action = m_commands[static_cast<std::size_t>(command)]) {
        action();
    }
}

}  // namespace pitvault::app
