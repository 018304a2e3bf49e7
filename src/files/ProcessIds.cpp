/*
 * Gives this process's id and tells whether a given id is in use, through Win32 or POSIX calls.
 */
#include "ProcessIds.h"

#include <cerrno>
#include <limits>

#include "WindowsHeader.h"

#ifndef _WIN32
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace pitvault::files {

#ifdef _WIN32

std::int64_t currentProcessId() {
    return static_cast<std::int64_t>(GetCurrentProcessId());
}

bool processRuns(std::int64_t pid) {
    if (pid <= 0 || pid > static_cast<std::int64_t>(std::numeric_limits<DWORD>::max())) {
        return false;
    }
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        // An invalid parameter means that no process has this id; another error, such as denied
        // access, doesn't prove it gone.
        return GetLastError() != ERROR_INVALID_PARAMETER;
    }
    DWORD exitCode = 0;
    // An ended process can still be opened while a handle to it is held, so its exit code decides.
    const bool runs = !GetExitCodeProcess(process, &exitCode) || exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return runs;
}

#else

std::int64_t currentProcessId() {
    return static_cast<std::int64_t>(::getpid());
}

bool processRuns(std::int64_t pid) {
    // For kill, 0 and negative ids address whole process groups.
    if (pid <= 0 || pid > static_cast<std::int64_t>(std::numeric_limits<pid_t>::max())) {
        return false;
    }
    // Signal 0 delivers nothing and only checks the id.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

#endif

}  // namespace pitvault::files
