#include "CommandContext.h"

namespace pitvault::app {

namespace {

constexpr int kTimedMessageMs = 5000;

}  // namespace

void CommandContext::setStatus(std::string text) {
    state.filePathStr = std::move(text);
    m_view->setStatusText(state.filePathStr);
}

std::string CommandContext::fitPathText(std::string_view prefix, std::string_view path, std::string_view suffix) const {
    return ui::fitPathText(prefix, path, suffix, m_view->windowWidth(), ui::hostPlatform());
}

void CommandContext::openFileLabel() {
    setStatus(state.profileOpen() ? fitPathText("File: ", state.openProfilePath, "") : std::string());
}

bool CommandContext::statusShowsPresetDetails() const {
    const std::string& text = state.filePathStr;
    return text.find("last modified") != std::string::npos || text.find("last path:") != std::string::npos;
}

void CommandContext::cancelFileLabelTimers() {
    for (TimerHandle handle : state.fileLabelAfterIDs) {
        timers.cancel(handle);
    }
    state.fileLabelAfterIDs.clear();
}

void CommandContext::showTimedMessage(const std::string& prefix, const std::string& path, const std::string& suffix) {
    if (statusShowsPresetDetails()) {
        cancelFileLabelTimers();
    }
    setStatus(fitPathText(prefix, path, suffix));
    // Not remembered: no selection or tab change cuts an operation's message short.
    timers.startOneShot(kTimedMessageMs, [this] { openFileLabel(); });
}

}  // namespace pitvault::app
