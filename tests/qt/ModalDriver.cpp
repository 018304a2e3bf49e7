#include "ModalDriver.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace pitvault::ui {

namespace {

constexpr int kPollIntervalMs = 10;

}  // namespace

ModalDriver::ModalDriver(std::function<void(QWidget&)> action, std::chrono::milliseconds timeout)
    : m_action(std::move(action)), m_deadline(timeout) {
    connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
    m_timer.start(kPollIntervalMs);
}

void ModalDriver::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && !m_acted) {
        m_acted = true;
        // Queued, so that polling goes on should the action open a window of its own.
        QMetaObject::invokeMethod(
            this,
            [this, window = QPointer<QWidget>(modal)] {
                if (window) {
                    m_action(*window);
                }
            },
            Qt::QueuedConnection);
        return;
    }
    if (!modal && m_acted) {
        m_timer.stop();
        return;
    }
    if (modal && m_deadline.hasExpired()) {
        m_forced = true;
        qWarning("Closing by force: %s \"%s\"", modal->metaObject()->className(), qPrintable(modal->windowTitle()));
        // Hiding a dialog ends the event loop of its exec(); polling goes on for any window below it.
        modal->hide();
    }
}

}  // namespace pitvault::ui
