#include "LocalFileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <system_error>

#include "Descriptor.h"
#include "LockFile.h"

#ifndef _WIN32
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <memory>
#include <unistd.h>
#endif

namespace pitvault::files {

namespace {

constexpr std::string_view kNotRegularFile = "is not a regular file";

std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Create makes a new file only: never one that exists, and never through a link.
enum class Access { Read, Update, Create };

// Opening a pipe or a device on Windows does not wait for a partner; on POSIX it does unless the open does not
// block, and the flag is cleared again once the descriptor is known to be a regular file. The check on the open
// descriptor refuses anything but a regular file all the same. The profile may be a link: it is read and written
// through, so only a new file is refused a link.
int openForAccess(const std::string& path, Access access) {
    int flags = kOpenNonBlocking | (access == Access::Read ? kOpenRead : kOpenReadWrite);
    if (access == Access::Create) {
        flags |= kOpenCreateNew | kOpenNoFollow;
    }
    const int fd = openDescriptor(path, flags, NewFileAccess::OwnerOnly);
#ifdef _WIN32
    // Windows opens no folder as a file and calls that a denied access; the user is told what the name is.
    if (fd < 0) {
        const int error = errno;
        std::error_code kindError;
        errno = error == EACCES && std::filesystem::is_directory(toNativePath(path), kindError) ? EISDIR : error;
    }
#endif
    return fd;
}

#ifdef _WIN32

bool leaveNonBlocking(int) {
    return true;
}

// A volume and the file's index on it name one file whatever path leads to it.
bool fileIdOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
    return handle != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(handle, &info) != 0;
}

// Whether `path` leads to the file open as `fd`; errno is set when that can't be told.
std::optional<bool> descriptorIsAt(int fd, const std::string& path) {
    BY_HANDLE_FILE_INFORMATION held{};
    if (!fileIdOf(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), held)) {
        errno = EBADF;
        return std::nullopt;
    }
    // Opened for its attributes only, sharing everything, so no program that holds the file open is disturbed.
    const HANDLE named = ::CreateFileW(toNativePath(path).c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return false;
        }
        errno = EACCES;
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION found{};
    const bool known = fileIdOf(named, found);
    ::CloseHandle(named);
    if (!known) {
        errno = EIO;
        return std::nullopt;
    }
    return held.dwVolumeSerialNumber == found.dwVolumeSerialNumber && held.nFileIndexHigh == found.nFileIndexHigh &&
           held.nFileIndexLow == found.nFileIndexLow;
}

// Windows keeps no POSIX mode bits; its read-only attribute is never set on a file being replaced.
bool setDescriptorPermissions(int, std::uint32_t) {
    return true;
}

#else

bool leaveNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Whether `path` leads to the file open as `fd`; errno is set when that can't be told.
std::optional<bool> descriptorIsAt(int fd, const std::string& path) {
    struct stat held {};
    if (::fstat(fd, &held) != 0) {
        return std::nullopt;
    }
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return false;
        }
        return std::nullopt;
    }
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool setDescriptorPermissions(int fd, std::uint32_t permissions) {
    return ::fchmod(fd, static_cast<mode_t>(permissions & 07777)) == 0;
}

#endif

// Opens a regular file, giving its descriptor, or says why not; a folder keeps the system's own wording.
Result<int> openRegularFile(const std::string& path, Access access) {
    Descriptor file(openForAccess(path, access));
    if (file.get() < 0) {
        return fail(lastErrorText());
    }
    const std::optional<DescriptorStatus> status = statDescriptor(file.get());
    if (!status) {
        return fail(lastErrorText());
    }
    if (!status->regular) {
        return fail(status->folder ? errorText(EISDIR) : std::string(kNotRegularFile));
    }
    if (!leaveNonBlocking(file.get())) {
        return fail(lastErrorText());
    }
    return file.release();
}

class DescriptorOutputFile final : public OutputFile {
public:
    explicit DescriptorOutputFile(int fd) : m_file(fd) {}

    Result<Bytes> readUpTo(std::size_t maxBytes) override { return readFromStart(m_file.get(), maxBytes); }

    Result<bool> isAt(const std::string& path) override {
        const std::optional<bool> same = descriptorIsAt(m_file.get(), path);
        if (!same) {
            return fail(lastErrorText());
        }
        return *same;
    }

    IoStatus writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes, std::size_t& written) override {
        if (!writeAllAt(m_file.get(), offset, bytes, written)) {
            return ioFailure(lastErrorText());
        }
        return {};
    }

    // Writes go straight to the system: there is no buffer of the program's own to empty.
    IoStatus flush() override { return {}; }

    IoStatus sync() override {
        if (!syncDescriptor(m_file.get())) {
            return ioFailure(lastErrorText());
        }
        return {};
    }

    IoStatus close() override {
        if (m_file.get() < 0) {
            return {};
        }
        if (!closeDescriptor(m_file.release())) {
            return ioFailure(lastErrorText());
        }
        return {};
    }

    IoStatus setPermissions(std::uint32_t permissions) override {
        if (!setDescriptorPermissions(m_file.get(), permissions)) {
            return ioFailure(lastErrorText());
        }
        return {};
    }

private:
    Descriptor m_file;
};

}  // namespace

Result<Bytes> LocalFileSystem::readUpTo(const std::string& path, std::size_t maxBytes) const {
    Result<int> opened = openRegularFile(path, Access::Read);
    if (!opened) {
        return fail(opened.error());
    }
    const Descriptor file(*opened);
    return readFromStart(file.get(), maxBytes);
}

Result<std::chrono::system_clock::time_point> LocalFileSystem::modificationTime(const std::string& path) const {
    std::error_code error;
    const auto fileTime = std::filesystem::last_write_time(toNativePath(path), error);
    if (error) {
        return fail(error.message());
    }
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(fileTime));
}

Result<std::unique_ptr<OutputFile>, IoError> LocalFileSystem::openForUpdate(const std::string& path) {
    Result<int> opened = openRegularFile(path, Access::Update);
    if (!opened) {
        return ioFailure(opened.error());
    }
    return std::unique_ptr<OutputFile>(std::make_unique<DescriptorOutputFile>(*opened));
}

Result<std::unique_ptr<OutputFile>, IoError> LocalFileSystem::createNew(const std::string& path) {
    Result<int> opened = openRegularFile(path, Access::Create);
    if (!opened) {
        return fail(IoError{opened.error(), opened.error() == errorText(EEXIST)});
    }
    return std::unique_ptr<OutputFile>(std::make_unique<DescriptorOutputFile>(*opened));
}

#ifdef _WIN32

bool LocalFileSystem::exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::exists(toNativePath(path), error);
}

// Windows gives no serial number through the C runtime's stat, and a file written over in place
// within its time stamp's granularity would look unchanged: every settings file is read again.
std::optional<FileVersion> LocalFileSystem::version(const std::string&) const {
    return std::nullopt;
}

std::optional<FileVersion> LocalFileSystem::folderVersion(const std::string&) const {
    return std::nullopt;
}

#else

// Every Open looks for the settings files by name: a plain stat, with no path object built.
bool LocalFileSystem::exists(const std::string& path) const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

namespace {

std::optional<FileVersion> versionOfKind(const std::string& path, mode_t kind) {
    // Taken before the status: a write that lands between the two can't look older than this.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || (info.st_mode & S_IFMT) != kind) {
        return std::nullopt;
    }
    const auto nanoseconds = [](const timespec& time) {
        return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
    };
    // Time stamps move in ticks as coarse as 2 s (FAT): a write in the tick of the last one keeps
    // the time stamp, and with it the size, so only a file older than that can be told apart.
    constexpr std::int64_t kCoarsestTimeStampTick = 2'000'000'000;
    const std::int64_t modified = nanoseconds(info.st_mtim);
    if (modified > nanoseconds(now) - kCoarsestTimeStampTick) {
        return std::nullopt;
    }
    return FileVersion{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                       static_cast<std::uint64_t>(info.st_size), modified};
}

}  // namespace

std::optional<FileVersion> LocalFileSystem::version(const std::string& path) const {
    return versionOfKind(path, S_IFREG);
}

std::optional<FileVersion> LocalFileSystem::folderVersion(const std::string& path) const {
    return versionOfKind(path, S_IFDIR);
}

#endif

Result<FileStatus> LocalFileSystem::status(const std::string& path) const {
    const std::filesystem::path name = toNativePath(path);
    std::error_code error;
    const std::filesystem::file_status own = std::filesystem::symlink_status(name, error);
    if (error && own.type() != std::filesystem::file_type::not_found) {
        return fail(error.message());
    }
    FileStatus result;
    result.link = own.type() == std::filesystem::file_type::symlink;
    const std::filesystem::file_status led = result.link ? std::filesystem::status(name, error) : own;
    if (error && led.type() != std::filesystem::file_type::not_found) {
        return fail(error.message());
    }
    switch (led.type()) {
        case std::filesystem::file_type::not_found:
            result.kind = FileKind::Missing;
            return result;
        case std::filesystem::file_type::regular:
            result.kind = FileKind::Regular;
            break;
        case std::filesystem::file_type::directory:
            result.kind = FileKind::Folder;
            break;
        default:
            result.kind = FileKind::Other;
            break;
    }
    using std::filesystem::perms;
    result.permissions = static_cast<std::uint32_t>(led.permissions() & perms::mask);
    const perms writable = perms::owner_write | perms::group_write | perms::others_write;
    result.readOnly = result.kind == FileKind::Regular && (led.permissions() & writable) == perms::none;
    return result;
}

Result<std::string> LocalFileSystem::linkTarget(const std::string& path) const {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(toNativePath(path), error);
    if (error) {
        return fail(error.message());
    }
    return pathText(target);
}

std::string LocalFileSystem::absolutePath(const std::string& path) const {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(toNativePath(path), error);
    return error ? path : pathText(absolute.lexically_normal());
}

#ifdef _WIN32

namespace {

IoStatus moveFile(const std::string& from, const std::string& to, DWORD flags) {
    if (::MoveFileExW(toNativePath(from).c_str(), toNativePath(to).c_str(), flags | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    const DWORD error = ::GetLastError();
    return fail(IoError{std::system_category().message(static_cast<int>(error)),
                        error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS});
}

}  // namespace

IoStatus LocalFileSystem::rename(const std::string& from, const std::string& to) {
    return moveFile(from, to, MOVEFILE_REPLACE_EXISTING);
}

IoStatus LocalFileSystem::renameNoReplace(const std::string& from, const std::string& to) {
    return moveFile(from, to, 0);
}

// Windows swaps no names in one step; ReplaceFileW comes nearest: `b` goes to a third name as `a` takes its place,
// and the third name then becomes `a`. A file moved under `b` meanwhile is the one that goes to the third name.
IoStatus LocalFileSystem::exchange(const std::string& a, const std::string& b) {
    const std::string parked = a + ".exchange";
    if (!::ReplaceFileW(toNativePath(b).c_str(), toNativePath(a).c_str(), toNativePath(parked).c_str(),
                        REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        const DWORD error = ::GetLastError();
        return fail(IoError{.reason = std::system_category().message(static_cast<int>(error)),
                            .unsupported = error == ERROR_CALL_NOT_IMPLEMENTED || error == ERROR_NOT_SUPPORTED});
    }
    return moveFile(parked, a, MOVEFILE_REPLACE_EXISTING);
}

#else

IoStatus LocalFileSystem::rename(const std::string& from, const std::string& to) {
    if (::rename(toNativePath(from).c_str(), toNativePath(to).c_str()) != 0) {
        return ioFailure(lastErrorText());
    }
    return {};
}

IoStatus LocalFileSystem::exchange(const std::string& a, const std::string& b) {
    const std::string first = toNativePath(a).string();
    const std::string second = toNativePath(b).string();
    if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) != 0) {
        return fail(IoError{.reason = lastErrorText(), .unsupported = errno == EINVAL || errno == ENOSYS});
    }
    return {};
}

IoStatus LocalFileSystem::renameNoReplace(const std::string& from, const std::string& to) {
    const std::string source = toNativePath(from).string();
    const std::string destination = toNativePath(to).string();
    int result = ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE);
    // Some file systems can't refuse a taken name in a rename; a hard link can, on every one that has links.
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        result = ::link(source.c_str(), destination.c_str());
        if (result == 0) {
            ::unlink(source.c_str());
        }
    }
    if (result != 0) {
        const bool taken = errno == EEXIST;
        return fail(IoError{lastErrorText(), taken});
    }
    return {};
}

#endif

IoStatus LocalFileSystem::remove(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(toNativePath(path), error);
    if (error) {
        return ioFailure(error.message());
    }
    return {};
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
        return ioFailure(error.message());
    }
    // Some libraries report nothing when a file, not a folder, already holds the name.
    if (!std::filesystem::is_directory(folder, error)) {
        return ioFailure(error ? error.message() : errorText(ENOTDIR));
    }
    return {};
}

#ifdef _WIN32

Result<std::vector<std::string>> LocalFileSystem::listFiles(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(toNativePath(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        // A link is left out whatever it leads to: only a file of the folder's own is one of its files.
        std::error_code kindError;
        if (std::filesystem::is_regular_file(entry->symlink_status(kindError))) {
            const std::u8string name = entry->path().filename().u8string();
            names.emplace_back(name.begin(), name.end());
        }
    }
    if (error) {
        return fail(error.message());
    }
    return names;
}

namespace {

// FILETIME counts 100 ns ticks from 1601; the system clock counts from 1970.
std::chrono::system_clock::time_point timeOf(const FILETIME& time) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    constexpr std::int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;
    const std::uint64_t ticks = (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        Ticks(static_cast<std::int64_t>(ticks) - kTicksFrom1601To1970)));
}

// Only symbolic links and junctions lead elsewhere: any other reparse point, such as a file kept in the cloud, is
// the file or folder itself.
EntryKind entryKindOf(const WIN32_FIND_DATAW& data) {
    const bool reparse = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (reparse && (data.dwReserved0 == IO_REPARSE_TAG_SYMLINK || data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT)) {
        return EntryKind::Link;
    }
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder : EntryKind::Regular;
}

// A name that is not whole UTF-16 gets U+FFFD for its lone halves, where a conversion through a path object would
// throw; no path leads to it then, and reading it fails like reading any file that can't be opened.
std::string utf8Name(const wchar_t* name) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, name, -1, text.data(), size, nullptr, nullptr);
    text.pop_back();
    return text;
}

}  // namespace

// FindFirstFile lists through a link in the folder's own place: Windows has no refusal of it within the same step.
Result<std::vector<FolderEntry>> LocalFileSystem::listEntries(const std::string& folder, std::size_t maxEntries) const {
    WIN32_FIND_DATAW data{};
    const HANDLE search = ::FindFirstFileExW((toNativePath(folder) / L"*").c_str(), FindExInfoBasic, &data,
                                             FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        return fail(std::system_category().message(static_cast<int>(::GetLastError())));
    }
    std::vector<FolderEntry> entries;
    DWORD error = ERROR_SUCCESS;
    while (entries.size() < maxEntries && error == ERROR_SUCCESS) {
        const std::wstring_view name = data.cFileName;
        if (name != L"." && name != L"..") {
            entries.push_back({utf8Name(data.cFileName), entryKindOf(data),
                               (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow,
                               timeOf(data.ftLastWriteTime)});
        }
        if (entries.size() < maxEntries && !::FindNextFileW(search, &data)) {
            error = ::GetLastError();
        }
    }
    ::FindClose(search);
    if (error != ERROR_SUCCESS && error != ERROR_NO_MORE_FILES) {
        return fail(std::system_category().message(static_cast<int>(error)));
    }
    return entries;
}

#else

// The Restore entry lists the backup folder each time the Tools menu opens, most often to find it
// missing: the folder is read straight, with no path objects built.
Result<std::vector<std::string>> LocalFileSystem::listFiles(const std::string& folder) const {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing) {
        return fail(lastErrorText());
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        bool regular = entry->d_type == DT_REG;
        // A link is left out whatever it leads to: a link under a backup's name that leads to the
        // profile would pass for a copy of it. Some file systems give no kind in the listing.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            regular = ::fstatat(::dirfd(listing.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISREG(info.st_mode);
        }
        if (regular && name != "." && name != "..") {
            names.emplace_back(name);
        }
        errno = 0;
    }
    if (errno != 0) {
        return fail(lastErrorText());
    }
    return names;
}

namespace {

std::chrono::system_clock::time_point timeOf(const timespec& time) {
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec)));
}

EntryKind entryKindOf(mode_t mode) {
    switch (mode & S_IFMT) {
        case S_IFREG:
            return EntryKind::Regular;
        case S_IFDIR:
            return EntryKind::Folder;
        case S_IFLNK:
            return EntryKind::Link;
        default:
            return EntryKind::Other;
    }
}

}  // namespace

// The folder is opened as a folder only and never through a link, so neither a pipe nor a link put in its place
// after the caller's look is opened; each entry is looked at through the open folder, never by a path.
Result<std::vector<FolderEntry>> LocalFileSystem::listEntries(const std::string& folder, std::size_t maxEntries) const {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return fail(lastErrorText());
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(fd), ::closedir);
    if (!listing) {
        const int error = errno;
        ::close(fd);
        return fail(errorText(error));
    }
    std::vector<FolderEntry> entries;
    while (entries.size() < maxEntries) {
        errno = 0;
        const dirent* entry = ::readdir(listing.get());
        if (entry == nullptr) {
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat info {};
        if (::fstatat(::dirfd(listing.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) {
                continue;
            }
            return fail(lastErrorText());
        }
        entries.push_back({std::string(name), entryKindOf(info.st_mode), static_cast<std::uint64_t>(info.st_size),
                           timeOf(info.st_mtim)});
    }
    if (entries.size() < maxEntries && errno != 0) {
        return fail(lastErrorText());
    }
    return entries;
}

#endif

Result<std::unique_ptr<FileLock>> LocalFileSystem::lockFile(const std::string& path) {
    return acquireLockFile(path);
}

}  // namespace pitvault::files
