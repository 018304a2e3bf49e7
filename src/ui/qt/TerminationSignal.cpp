#include "TerminationSignal.h"

#include <QCoreApplication>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace pitvault::ui {

namespace {

constexpr int kTerminatedExitCode = 128 + SIGTERM;

// The end of the pipe the handler writes to; -1 while no TerminationSignal stands.
std::atomic<int> s_wakeUpEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// Only what is safe in a signal handler: one byte into the pipe. A byte that finds the pipe full is not needed.
void onTerminate(int) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_wakeUpEnd.load(), &byte, 1);
    errno = savedErrno;
}

bool makePipe(std::array<int, 2>& ends) {
    if (::pipe(ends.data()) != 0) {
        return false;
    }
    for (int end : ends) {
        if (::fcntl(end, F_SETFD, FD_CLOEXEC) != 0 || ::fcntl(end, F_SETFL, O_NONBLOCK) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

TerminationSignal::TerminationSignal() {
    // Without its pipe the signal keeps its own way of ending the run.
    if (!makePipe(m_wakeUp)) {
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_wakeUp[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
        char bytes[16];
        while (::read(m_wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::exit(kTerminatedExitCode);
    });
    s_wakeUpEnd.store(m_wakeUp[1]);
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    m_installed = ::sigaction(SIGTERM, &action, &m_before) == 0;
}

TerminationSignal::~TerminationSignal() {
    if (m_installed) {
        ::sigaction(SIGTERM, &m_before, nullptr);
    }
    s_wakeUpEnd.store(-1);
    // Before its pipe closes: the event loop must not watch a descriptor that is gone.
    m_notifier.reset();
    for (int end : m_wakeUp) {
        if (end >= 0) {
            ::close(end);
        }
    }
}

}  // namespace pitvault::ui
