#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class QWidget;

namespace pitvault::ui {

// Acts on the next modal window (a chooser or a box) from inside the event loop that shows it, so a
// test of the real windows needs no timer racing the window's appearance. A window still open when
// the time is up is closed by force: a wrong or missing answer then fails the test instead of
// hanging the suite.
class ModalDriver final : public QObject {
public:
    explicit ModalDriver(std::function<void(QWidget&)> action,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // The window appeared, the action ran and the window closed without being forced.
    bool finishedCleanly() const { return m_acted && !m_forced; }

private:
    void poll();

    std::function<void(QWidget&)> m_action;
    QTimer m_timer;
    QDeadlineTimer m_deadline;
    bool m_acted = false;
    bool m_forced = false;
};

}  // namespace pitvault::ui
