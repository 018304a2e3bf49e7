#include "LocalFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace pitvault::files {

namespace {

std::filesystem::path toNativePath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string lastErrorText() {
    return std::generic_category().message(errno);
}

std::FILE* openFile(const std::string& path, const char* mode) {
#ifdef _WIN32
    std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(toNativePath(path).c_str(), wideMode.c_str());
#else
    return std::fopen(toNativePath(path).c_str(), mode);
#endif
}

class StdioOutputFile final : public OutputFile {
public:
    explicit StdioOutputFile(std::FILE* file) : m_file(file) {}
    ~StdioOutputFile() override { close(); }

    IoStatus writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes, std::size_t& written) override {
        written = 0;
        if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0) {
            return IoStatus::failure(lastErrorText());
        }
        written = std::fwrite(bytes.data(), 1, bytes.size(), m_file);
        if (written != bytes.size()) {
            return IoStatus::failure(lastErrorText());
        }
        return {};
    }

    IoStatus flush() override { return std::fflush(m_file) == 0 ? IoStatus{} : IoStatus::failure(lastErrorText()); }

    IoStatus sync() override {
#ifdef _WIN32
        const int result = _commit(_fileno(m_file));
#else
        const int result = fsync(fileno(m_file));
#endif
        return result == 0 ? IoStatus{} : IoStatus::failure(lastErrorText());
    }

    IoStatus close() override {
        if (m_file == nullptr) {
            return {};
        }
        std::FILE* file = m_file;
        m_file = nullptr;
        return std::fclose(file) == 0 ? IoStatus{} : IoStatus::failure(lastErrorText());
    }

private:
    std::FILE* m_file;
};

OpenResult openOutput(const std::string& path, const char* mode) {
    std::error_code error;
    if (std::filesystem::is_directory(toNativePath(path), error)) {
        return {nullptr, std::generic_category().message(EISDIR)};
    }
    std::FILE* file = openFile(path, mode);
    if (file == nullptr) {
        return {nullptr, lastErrorText()};
    }
    return {std::make_unique<StdioOutputFile>(file), {}};
}

}  // namespace

bool LocalFileSystem::exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::exists(toNativePath(path), error);
}

ReadResult LocalFileSystem::readUpTo(const std::string& path, std::size_t maxBytes) const {
    ReadResult result;
    std::error_code error;
    if (std::filesystem::is_directory(toNativePath(path), error)) {
        result.reason = std::generic_category().message(EISDIR);
        return result;
    }
    std::FILE* file = openFile(path, "rb");
    if (file == nullptr) {
        result.reason = lastErrorText();
        return result;
    }
    std::uint8_t buffer[65536];
    std::size_t count = 0;
    while (result.bytes.size() < maxBytes &&
           (count = std::fread(buffer, 1, std::min(sizeof buffer, maxBytes - result.bytes.size()), file)) > 0) {
        result.bytes.insert(result.bytes.end(), buffer, buffer + count);
    }
    const bool readFailed = std::ferror(file) != 0;
    const std::string reason = readFailed ? lastErrorText() : std::string();
    std::fclose(file);
    if (readFailed) {
        result.bytes.clear();
        result.reason = reason;
        return result;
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
    return openOutput(path, "r+b");
}

OpenResult LocalFileSystem::createOrTruncate(const std::string& path) {
    return openOutput(path, "wb");
}

}  // namespace pitvault::files
