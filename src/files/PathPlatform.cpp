/*
 * Settles at compile time which system's path rules count as the host's.
 */
#include "PathPlatform.h"

namespace pitvault::files {

PathPlatform hostPlatform() {
#ifdef _WIN32
    return PathPlatform::Windows;
#else
    return PathPlatform::Posix;
#endif
}

}  // namespace pitvault::files
