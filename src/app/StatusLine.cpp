#include "StatusLine.h"

#include "text/ShownText.h"

namespace pitvault::app {

namespace {

constexpr int kTimedMessageMs = 5000;
constexpr int kPathLineDelayMs = 3500;
constexpr int kFileLineDelayMs = 7000;

}  // namespace

// The one way a text reaches the status line: a path or a preset name from outside shows its hidden characters
// written out, and neither breaks the line nor turns the text after it around.
void StatusLine::show(Shown shown, const std::string& text, const std::string& whole) {
    m_shown = shown;
    const std::string line = text::shownText(text);
    m_view->setStatusText(line, whole.empty() ? line : text::shownText(whole));
}

std::string StatusLine::fitPathText(std::string_view prefix, std::string_view path, std::string_view suffix) const {
    // A message without a path has nothing to shorten; read as a path, the empty one would be ".".
    if (path.empty()) {
        return std::string(prefix) + std::string(suffix);
    }
    return uirules::fitPathText(prefix, path, suffix, m_view->windowWidth(), m_pathPlatform);
}

void StatusLine::openFileLabel() {
    if (!m_openFile) {
        show(Shown::FileLine, {});
        return;
    }
    show(Shown::FileLine, fitPathText("File: ", *m_openFile, ""), "File: " + *m_openFile);
}

void StatusLine::fitToWindowWidth() {
    const int width = m_view->windowWidth();
    // An unset m_fittedWidth equals no width, so the first call fits the line. A call at an
    // unchanged width ends here and leaves a message on show alone.
    if (m_fittedWidth == width) {
        return;
    }
    m_fittedWidth = width;
    openFileLabel();
}

void StatusLine::showSlotDetails(Garage garage, const core::GarageSlot& slot, const presets::PresetRecord* known) {
    if (showsDetails()) {
        cancelDetailTimers();
        openFileLabel();
    }
    // In My Cars an empty slot brings the file line back at once; an empty Career slot leaves an
    // operation's message to its own timer.
    if (garage == Garage::MyCars && slot.record.isEmpty()) {
        cancelDetailTimers();
        openFileLabel();
    }
    if (known) {
        showPresetDetails(*known);
    }
}

bool StatusLine::showsDetails() const {
    return m_shown == Shown::PresetDetails || m_shown == Shown::PresetLastPath || m_shown == Shown::LibraryDetails;
}

void StatusLine::cancelDetailTimers() {
    for (TimerHandle handle : m_detailTimers) {
        m_timers.cancel(handle);
    }
    m_detailTimers.clear();
}

void StatusLine::showTimedMessage(const std::string& prefix, const std::string& path, const std::string& suffix) {
    if (showsDetails()) {
        cancelDetailTimers();
    }
    show(Shown::TimedMessage, fitPathText(prefix, path, suffix), prefix + path + suffix);
    // Not remembered: no selection or tab change cuts an operation's message short.
    m_timers.startOneShot(kTimedMessageMs, [this] { openFileLabel(); });
}

void StatusLine::showPresetDetails(const presets::PresetRecord& record) {
    const std::string pathLine = fitPathText("Preset last path: ", record.lastPath, "");
    const std::string wholePathLine = "Preset last path: " + record.lastPath;
    const std::string longForm = "Preset " + record.presetName + " last modified " + record.lastDate;
    const double ratio = uirules::pixelsPerCharacter(m_pathPlatform);
    show(Shown::PresetDetails,
         uirules::textFits(m_view->windowWidth(), uirules::characterCount(text::shownText(longForm)), ratio)
             ? longForm
             : "Preset last modified " + record.lastDate);
    m_detailTimers.push_back(m_timers.startOneShot(
        kPathLineDelayMs, [this, pathLine, wholePathLine] { show(Shown::PresetLastPath, pathLine, wholePathLine); }));
    m_detailTimers.push_back(m_timers.startOneShot(kFileLineDelayMs, [this] { openFileLabel(); }));
}

void StatusLine::showLibraryDetails(const std::string& text, const std::string& path) {
    cancelDetailTimers();
    show(Shown::LibraryDetails, fitPathText(text, path, ""), text + path);
    m_detailTimers.push_back(m_timers.startOneShot(kFileLineDelayMs, [this] { openFileLabel(); }));
}

}  // namespace pitvault::app
