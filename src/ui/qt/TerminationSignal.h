#pragma once

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <memory>

namespace pitvault::ui {

// SIGTERM, as the system or the session asks the program to end, ends the event loop with the exit code a shell
// gives a run the signal ended, as closing the window would end it but without the unsaved-changes question: what
// the run made for itself, such as the folder of dragged-out files and the settings locks, goes with it. Left to
// the signal, the run would stop on the spot and leave them behind. One at a time, for the time of the event loop;
// POSIX only.
class TerminationSignal final {
public:
    TerminationSignal();
    ~TerminationSignal();
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

private:
    // The handler writes to the one end; the event loop watches the other.
    std::array<int, 2> m_wakeUp{-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_before {};
    bool m_installed = false;
};

}  // namespace pitvault::ui
