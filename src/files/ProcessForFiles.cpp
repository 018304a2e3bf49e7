/*
 * Ignores the file size signal process-wide on systems that define it.
 */
#include "ProcessForFiles.h"

#include <csignal>

namespace pitvault::files {

void prepareProcessForFiles() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace pitvault::files
