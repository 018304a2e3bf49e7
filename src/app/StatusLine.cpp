#include "Application.h"

namespace pitvault::app {

namespace {

constexpr int kTimedMessageMs = 5000;

}  // namespace

void Application::setStatus(std::string text) {
    m_state.filePathStr = std::move(text);
    m_view->setStatusText(m_state.filePathStr);
}

std::string Application::fitPathText(std::string_view prefix, std::string_view path, std::string_view suffix) const {
    return ui::fitPathText(prefix, path, suffix, m_view->windowWidth(), ui::hostPlatform());
}

void Application::openFileLabel() {
    setStatus(m_state.openProfilePath.empty() ? std::string() : fitPathText("File: ", m_state.openProfilePath, ""));
}

bool Application::statusShowsPresetDetails() const {
    const std::string& text = m_state.filePathStr;
    return text.find("last modified") != std::string::npos || text.find("last path:") != std::string::npos;
}

void Application::cancelFileLabelTimers() {
    for (TimerHandle handle : m_state.fileLabelAfterIDs) {
        m_timers.cancel(handle);
    }
    m_state.fileLabelAfterIDs.clear();
}

void Application::showTimedMessage(const std::string& prefix, const std::string& path, const std::string& suffix) {
    if (statusShowsPresetDetails()) {
        cancelFileLabelTimers();
    }
    setStatus(fitPathText(prefix, path, suffix));
    // Not remembered: no selection or tab change cuts an operation's message short.
    m_timers.startOneShot(kTimedMessageMs, [this] { openFileLabel(); });
}

void Application::fileLabelResizeCheck() {
    const int width = m_view->windowWidth();
    if (m_state.rememberedWindowWidth == width) {
        return;
    }
    m_state.rememberedWindowWidth = width;
    openFileLabel();
}

}  // namespace pitvault::app
