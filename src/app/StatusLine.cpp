#include "StatusLine.h"

#include "uirules/ShownText.h"

namespace pitvault::app {

namespace {

constexpr int kTimedMessageMs = 5000;
constexpr int kPathLineDelayMs = 3500;
constexpr int kFileLineDelayMs = 7000;

}  // namespace

// The one way a text reaches the status line: a path or a preset name from outside shows its hidden characters
// written out, and neither breaks the line nor turns the text after it around.
void StatusLine::setStatus(const std::string& text, const std::string& whole) {
    m_text = uirules::shownText(text);
    m_view->setStatusText(m_text, whole.empty() ? m_text : uirules::shownText(whole));
}

std::string StatusLine::fitPathText(std::string_view prefix, std::string_view path, std::string_view suffix) const {
    // A message without a path has nothing to shorten; read as a path, the empty one would be ".".
    if (path.empty()) {
        return std::string(prefix) + std::string(suffix);
    }
    return uirules::fitPathText(prefix, path, suffix, m_view->windowWidth(), m_pathPlatform);
}

void StatusLine::openFileLabel() {
    if (!m_profile.isOpen()) {
        setStatus({});
        return;
    }
    setStatus(fitPathText("File: ", m_profile.path(), ""), "File: " + m_profile.path());
}

void StatusLine::fitToWindowWidth() {
    const int width = m_view->windowWidth();
    if (m_fittedWidth == width) {
        return;
    }
    m_fittedWidth = width;
    openFileLabel();
}

bool StatusLine::showsPresetDetails() const {
    return m_text.find("last modified") != std::string::npos || m_text.find("last path:") != std::string::npos;
}

void StatusLine::cancelFileLabelTimers() {
    for (TimerHandle handle : m_fileLabelAfterIDs) {
        m_timers.cancel(handle);
    }
    m_fileLabelAfterIDs.clear();
}

void StatusLine::showTimedMessage(const std::string& prefix, const std::string& path, const std::string& suffix) {
    if (showsPresetDetails()) {
        cancelFileLabelTimers();
    }
    setStatus(fitPathText(prefix, path, suffix), prefix + path + suffix);
    // Not remembered: no selection or tab change cuts an operation's message short.
    m_timers.startOneShot(kTimedMessageMs, [this] { openFileLabel(); });
}

void StatusLine::showPresetDetails(const presets::PresetRecord& record) {
    const std::string pathLine = fitPathText("Preset last path: ", record.lastPath, "");
    const std::string wholePathLine = "Preset last path: " + record.lastPath;
    const std::string longForm = "Preset " + record.presetName + " last modified " + record.lastDate;
    const double ratio = uirules::getWindowTextRatio(m_pathPlatform);
    setStatus(uirules::textFits(m_view->windowWidth(), uirules::characterCount(uirules::shownText(longForm)), ratio)
                  ? longForm
                  : "Preset last modified " + record.lastDate);
    m_fileLabelAfterIDs.push_back(m_timers.startOneShot(
        kPathLineDelayMs, [this, pathLine, wholePathLine] { setStatus(pathLine, wholePathLine); }));
    m_fileLabelAfterIDs.push_back(m_timers.startOneShot(kFileLineDelayMs, [this] { openFileLabel(); }));
}

}  // namespace pitvault::app
