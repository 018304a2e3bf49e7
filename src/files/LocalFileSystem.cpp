#include "LocalFileSystem.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#include <share.h>
#else
#include <unistd.h>
#endif

namespace pitvault::files {

namespace {

constexpr std::string_view kNotRegularFile = "is not a regular file";

// Windows takes the UTF-8 form to its wide names; on POSIX the bytes pass unchanged, valid UTF-8 or not.
std::filesystem::path toNativePath(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string errorText(int error) {
    return std::generic_category().message(error);
}

std::string lastErrorText() {
    return errorText(errno);
}

enum class Access { Read, Update, Create };

#ifdef _WIN32

// Opening a pipe or a device does not wait for a partner here; the check on the open descriptor
// refuses anything but a regular file all the same.
int openDescriptor(const std::string& path, Access access) {
    int flags = _O_BINARY | _O_NOINHERIT | (access == Access::Read ? _O_RDONLY : _O_RDWR);
    if (access == Access::Create) {
        flags |= _O_CREAT;
    }
    int fd = -1;
    const errno_t error = _wsopen_s(&fd, toNativePath(path).c_str(), flags, _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return fd;
}

bool statDescriptor(int fd, bool& regular, bool& folder, std::uint64_t& size) {
    struct _stat64 info {};
    if (_fstat64(fd, &info) != 0) {
        return false;
    }
    regular = (info.st_mode & _S_IFMT) == _S_IFREG;
    folder = (info.st_mode & _S_IFMT) == _S_IFDIR;
    size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

bool leaveNonBlocking(int) {
    return true;
}

long long readSome(int fd, std::uint8_t* buffer, std::size_t count) {
    return _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(count, 1U << 30)));
}

long long writeSomeAt(int fd, std::uint64_t offset, const std::uint8_t* bytes, std::size_t count) {
    if (_lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) < 0) {
        return -1;
    }
    return _write(fd, bytes, static_cast<unsigned>(std::min<std::size_t>(count, 1U << 30)));
}

bool truncateDescriptor(int fd) {
    const errno_t error = _chsize_s(fd, 0);
    errno = error;
    return error == 0;
}

bool syncDescriptor(int fd) {
    return _commit(fd) == 0;
}

bool closeDescriptor(int fd) {
    return _close(fd) == 0;
}

#else

// Opening a pipe waits for a partner at its other end unless the open does not block; the flag is
// cleared again once the descriptor is known to be a regular file.
int openDescriptor(const std::string& path, Access access) {
    int flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (access == Access::Read ? O_RDONLY : O_RDWR);
    if (access == Access::Create) {
        flags |= O_CREAT;
    }
    int fd = -1;
    do {
        fd = ::open(toNativePath(path).c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool statDescriptor(int fd, bool& regular, bool& folder, std::uint64_t& size) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return false;
    }
    regular = S_ISREG(info.st_mode);
    folder = S_ISDIR(info.st_mode);
    size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

bool leaveNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

long long readSome(int fd, std::uint8_t* buffer, std::size_t count) {
    ssize_t result = -1;
    do {
        result = ::read(fd, buffer, count);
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

bool truncateDescriptor(int fd) {
    return ::ftruncate(fd, 0) == 0;
}

bool syncDescriptor(int fd) {
    return ::fsync(fd) == 0;
}

bool closeDescriptor(int fd) {
    return ::close(fd) == 0;
}

#endif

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

struct OpenedDescriptor {
    int fd = -1;
    std::string reason;
};

// Opens a regular file, or says why not; a folder keeps the system's own wording.
OpenedDescriptor openRegularFile(const std::string& path, Access access) {
    Descriptor file(openDescriptor(path, access));
    if (file.get() < 0) {
        return {-1, lastErrorText()};
    }
    bool regular = false;
    bool folder = false;
    std::uint64_t size = 0;
    if (!statDescriptor(file.get(), regular, folder, size)) {
        return {-1, lastErrorText()};
    }
    if (!regular) {
        return {-1, folder ? errorText(EISDIR) : std::string(kNotRegularFile)};
    }
    if (!leaveNonBlocking(file.get())) {
        return {-1, lastErrorText()};
    }
    return {file.release(), {}};
}

class DescriptorOutputFile final : public OutputFile {
public:
    explicit DescriptorOutputFile(int fd) : m_file(fd) {}

    IoStatus writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes, std::size_t& written) override {
        written = 0;
        while (written < bytes.size()) {
            const long long count =
                writeSomeAt(m_file.get(), offset + written, bytes.data() + written, bytes.size() - written);
            if (count < 0) {
                return IoStatus::failure(lastErrorText());
            }
            if (count == 0) {
                break;
            }
            written += static_cast<std::size_t>(count);
        }
        return {};
    }

    // Writes go straight to the system: there is no buffer of the program's own to empty.
    IoStatus flush() override { return {}; }

    IoStatus sync() override { return syncDescriptor(m_file.get()) ? IoStatus{} : IoStatus::failure(lastErrorText()); }

    IoStatus close() override {
        if (m_file.get() < 0) {
            return {};
        }
        return closeDescriptor(m_file.release()) ? IoStatus{} : IoStatus::failure(lastErrorText());
    }

    SizeResult currentSize() override {
        bool regular = false;
        bool folder = false;
        std::uint64_t size = 0;
        if (!statDescriptor(m_file.get(), regular, folder, size)) {
            return {false, 0, lastErrorText()};
        }
        return {true, size, {}};
    }

private:
    Descriptor m_file;
};

}  // namespace

bool LocalFileSystem::exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::exists(toNativePath(path), error);
}

ReadResult LocalFileSystem::readUpTo(const std::string& path, std::size_t maxBytes) const {
    ReadResult result;
    OpenedDescriptor opened = openRegularFile(path, Access::Read);
    if (opened.fd < 0) {
        result.reason = std::move(opened.reason);
        return result;
    }
    const Descriptor file(opened.fd);
    std::array<std::uint8_t, 65536> buffer;
    while (result.bytes.size() < maxBytes) {
        const long long count =
            readSome(file.get(), buffer.data(), std::min(buffer.size(), maxBytes - result.bytes.size()));
        if (count < 0) {
            result.bytes.clear();
            result.reason = lastErrorText();
            return result;
        }
        if (count == 0) {
            break;
        }
        result.bytes.insert(result.bytes.end(), buffer.begin(), buffer.begin() + count);
    }
    result.ok = true;
    return result;
}

TimeResult LocalFileSystem::modificationTime(const std::string& path) const {
    std::error_code error;
    const auto fileTime = std::filesystem::last_write_time(toNativePath(path), error);
    if (error) {
        return {false, {}, error.message()};
    }
    return {
        true,
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(fileTime)),
        {}};
}

OpenResult LocalFileSystem::openForUpdate(const std::string& path) {
    OpenedDescriptor opened = openRegularFile(path, Access::Update);
    if (opened.fd < 0) {
        return {nullptr, std::move(opened.reason)};
    }
    return {std::make_unique<DescriptorOutputFile>(opened.fd), {}};
}

// The file is emptied only once it is known to be a regular file, never by the open itself.
OpenResult LocalFileSystem::createOrTruncate(const std::string& path) {
    OpenedDescriptor opened = openRegularFile(path, Access::Create);
    if (opened.fd < 0) {
        return {nullptr, std::move(opened.reason)};
    }
    auto file = std::make_unique<DescriptorOutputFile>(opened.fd);
    if (!truncateDescriptor(opened.fd)) {
        const std::string reason = lastErrorText();
        file->close();
        return {nullptr, reason};
    }
    return {std::move(file), {}};
}

IoStatus LocalFileSystem::rename(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(toNativePath(from), toNativePath(to), error);
    return error ? IoStatus::failure(error.message()) : IoStatus{};
}

IoStatus LocalFileSystem::remove(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(toNativePath(path), error);
    return error ? IoStatus::failure(error.message()) : IoStatus{};
}

bool LocalFileSystem::sameFile(const std::string& a, const std::string& b) const {
    std::error_code error;
    const bool same = std::filesystem::equivalent(toNativePath(a), toNativePath(b), error);
    return !error && same;
}

// Through std::filesystem on every system: the path becomes the system's own wide or narrow
// form, and each step reports the system's reason.
IoStatus LocalFileSystem::createDirectory(const std::string& path) {
    const std::filesystem::path folder = toNativePath(path);
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    if (error) {
        return IoStatus::failure(error.message());
    }
    // Some libraries report nothing when a file, not a folder, already holds the name.
    if (!std::filesystem::is_directory(folder, error)) {
        return IoStatus::failure(error ? error.message() : errorText(ENOTDIR));
    }
    return {};
}

NamesResult LocalFileSystem::listFiles(const std::string& folder) const {
    NamesResult result;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(toNativePath(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code kindError;
        if (entry->is_regular_file(kindError)) {
            const std::u8string name = entry->path().filename().u8string();
            result.names.emplace_back(name.begin(), name.end());
        }
    }
    if (error) {
        result.names.clear();
        result.reason = error.message();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace pitvault::files
