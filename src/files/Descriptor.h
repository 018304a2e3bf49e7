#pragma once

// The system's file descriptors as both systems give them: the one place that opens, reads, writes, syncs,
// closes and examines a file by descriptor and words the system's reasons. Internal to the files library.

#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "FileSystem.h"

#ifdef _WIN32
#include <io.h>
#include <share.h>
#endif
#include "WindowsHeader.h"

namespace pitvault::files {

// The ways to open a file, combined with |. A flag that one system lacks is 0 there: Windows never makes a
// new file through a link, and opening a pipe there doesn't wait for a partner.
#ifdef _WIN32
inline constexpr int kOpenRead = _O_RDONLY;
inline constexpr int kOpenWrite = _O_WRONLY;
inline constexpr int kOpenReadWrite = _O_RDWR;
inline constexpr int kOpenCreateNew = _O_CREAT | _O_EXCL;
inline constexpr int kOpenNoFollow = 0;
inline constexpr int kOpenNonBlocking = 0;
#else
inline constexpr int kOpenRead = O_RDONLY;
inline constexpr int kOpenWrite = O_WRONLY;
inline constexpr int kOpenReadWrite = O_RDWR;
inline constexpr int kOpenCreateNew = O_CREAT | O_EXCL;
inline constexpr int kOpenNoFollow = O_NOFOLLOW;
inline constexpr int kOpenNonBlocking = O_NONBLOCK;
#endif

// Who may read a file that an open creates. Windows keeps no such bits: there every new file is the same.
enum class NewFileAccess {
    // A side file stays the owner's alone until it holds its whole content and has the bits it is to keep.
    OwnerOnly,
    // A lock file tells every user's Pitvault who holds the lock.
    EveryoneReads,
};

// Windows takes the UTF-8 form to its wide names; on POSIX the bytes pass unchanged, valid UTF-8 or not.
std::filesystem::path toNativePath(const std::string& path);

std::string errorText(int error);
// The reason for errno as it stands.
std::string lastErrorText();

// The descriptor of `path` opened with `flags` (never handed to a child process), or -1 with errno set.
int openDescriptor(const std::string& path, int flags, NewFileAccess access);

struct DescriptorStatus {
    bool regular = false;
    bool folder = false;
};

// Empty with errno set when the system can't tell.
std::optional<DescriptorStatus> statDescriptor(int fd);

// At most `count` bytes from `offset`: how many came (0 at the end), or -1 with errno set.
long long readSomeAt(int fd, std::uint64_t offset, std::uint8_t* buffer, std::size_t count);
long long writeSomeAt(int fd, std::uint64_t offset, const std::uint8_t* bytes, std::size_t count);

// The file from its first byte, never more than `maxBytes` of it.
Result<Bytes> readFromStart(int fd, std::size_t maxBytes);

// Writes `bytes` from `offset` on, counting them in `written`; false with errno set when a write failed. Stops
// short, still true, when the system takes no more.
bool writeAllAt(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes, std::size_t& written);

bool syncDescriptor(int fd);
bool closeDescriptor(int fd);

// Closes the descriptor on every road out, unless it was handed on.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) {
            closeDescriptor(m_fd);
        }
    }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

}  // namespace pitvault::files
