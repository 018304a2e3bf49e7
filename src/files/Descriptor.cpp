/*
 * Puts one set of descriptor calls over two systems. Each half of the #ifdef defines the same
 * functions, and the two loops at the end build on readSomeAt and writeSomeAt whichever half is
 * compiled. The descriptor calls report a failure by their return value and leave the reason in
 * errno, so it has to be read before another call can change it.
 */
#include "Descriptor.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace pitvault::files {

std::filesystem::path toNativePath(const std::string& path) {
    // The char8_t string tells the path that the bytes are UTF-8; on Windows a plain string would
    // be read in the process's code page.
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string errorText(int error) {
    return std::generic_category().message(error);
}

std::string lastErrorText() {
    return errorText(errno);
}

#ifdef _WIN32

int openDescriptor(const std::string& path, int flags, NewFileAccess) {
    int fd = -1;
    // _O_BINARY keeps line ends and Ctrl-Z from being translated, and _SH_DENYNO lets others open
    // the file meanwhile.
    const errno_t error =
        _wsopen_s(&fd, toNativePath(path).c_str(), flags | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (error != 0) {
        // The call returns its error, which is put in errno so that lastErrorText() words it as on
        // POSIX.
        errno = error;
        return -1;
    }
    return fd;
}

std::optional<DescriptorStatus> statDescriptor(int fd) {
    struct _stat64 info {};
    if (_fstat64(fd, &info) != 0) {
        return std::nullopt;
    }
    return DescriptorStatus{.regular = (info.st_mode & _S_IFMT) == _S_IFREG,
                            .folder = (info.st_mode & _S_IFMT) == _S_IFDIR};
}

long long readSomeAt(int fd, std::uint64_t offset, std::uint8_t* buffer, std::size_t count) {
    // Seeking moves the position that all users of this descriptor share, so two threads must not
    // read or write through it at once.
    if (_lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) < 0) {
        return -1;
    }
    // _read takes an unsigned count and returns an int, so one call is held to 1 GiB; a larger
    // request comes back short.
    return _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(count, 1U << 30)));
}

long long writeSomeAt(int fd, std::uint64_t offset, const std::uint8_t* bytes, std::size_t count) {
    if (_lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) < 0) {
        return -1;
    }
    return _write(fd, bytes, static_cast<unsigned>(std::min<std::size_t>(count, 1U << 30)));
}

bool syncDescriptor(int fd) {
    return _commit(fd) == 0;
}

bool closeDescriptor(int fd) {
    return _close(fd) == 0;
}

#else

int openDescriptor(const std::string& path, int flags, NewFileAccess access) {
    // The mode matters just when the open creates the file, and the process's umask can still take
    // bits away.
    const mode_t mode = access == NewFileAccess::OwnerOnly ? 0600 : 0644;
    int fd = -1;
    do {
        fd = ::open(toNativePath(path).c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::optional<DescriptorStatus> statDescriptor(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return std::nullopt;
    }
    return DescriptorStatus{.regular = S_ISREG(info.st_mode), .folder = S_ISDIR(info.st_mode)};
}

long long readSomeAt(int fd, std::uint64_t offset, std::uint8_t* buffer, std::size_t count) {
    ssize_t result = -1;
    do {
        // pread leaves the descriptor's own position alone. A signal that interrupts it before any
        // byte came is no failure, so the call is repeated.
        result = ::pread(fd, buffer, count, static_cast<off_t>(offset));
    } while (result < 0 && errno == EINTR);
    return result;
}

long long writeSomeAt(int fd, std::uint64_t offset, const std::uint8_t* bytes, std::size_t count) {
    ssize_t result = -1;
    do {
        result = ::pwrite(fd, bytes, count, static_cast<off_t>(offset));
    } while (result < 0 && errno == EINTR);
    return result;
}

bool syncDescriptor(int fd) {
    return ::fsync(fd) == 0;
}

bool closeDescriptor(int fd) {
    // Not repeated on EINTR, unlike open, pread and pwrite: Linux has already freed the number,
    // and a second close could hit a descriptor opened since.
    return ::close(fd) == 0;
}

#endif

Result<Bytes> readFromStart(int fd, std::size_t maxBytes) {
    Bytes bytes;
    std::array<std::uint8_t, 65536> buffer;
    // What has been gathered so far is also the next offset. With maxBytes 100000 and full reads,
    // the first asks for 65536 bytes and the second for 34464. A short read just leads to another;
    // 0 marks the end.
    while (bytes.size() < maxBytes) {
        const long long count =
            readSomeAt(fd, bytes.size(), buffer.data(), std::min(buffer.size(), maxBytes - bytes.size()));
        if (count < 0) {
            return fail(lastErrorText());
        }
        if (count == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + count);
    }
    return bytes;
}

bool writeAllAt(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes, std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        const long long count = writeSomeAt(fd, offset + written, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            return false;
        }
        // Without this stop a system that takes nothing would keep the loop running forever. The
        // caller learns of it by comparing `written` with the size it asked for.
        if (count == 0) {
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace pitvault::files
