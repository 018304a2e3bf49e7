#include "DragFolders.h"

#include "ProcessIds.h"

#ifndef _WIN32
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>
#endif

namespace pitvault::files {

namespace {

constexpr std::string_view kChosenPart = "XXXXXX";

#ifndef _WIN32

// Far more digits than any process id has.
constexpr std::size_t kMaxProcessIdDigits = 18;

// The process whose drag folder `name` is; none for a name of anything else.
std::optional<std::int64_t> ownerOf(std::string_view name) {
    if (!name.starts_with(kDragFolderPrefix)) {
        return std::nullopt;
    }
    name.remove_prefix(kDragFolderPrefix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > kMaxProcessIdDigits ||
        name.size() - dash - 1 != kChosenPart.size()) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(0, dash);
    const std::string_view chosen = name.substr(dash + 1);
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const auto isLetterOrDigit = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    if (!std::ranges::all_of(digits, isDigit) || !std::ranges::all_of(chosen, isLetterOrDigit)) {
        return std::nullopt;
    }
    std::int64_t pid = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    return pid;
}

// Whether the name in the temporary folder is a folder of this user's own, looked at without following a link.
bool isOwnFolder(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

#endif

}  // namespace

std::string dragFolderTemplate() {
    return std::string(kDragFolderPrefix) + std::to_string(currentProcessId()) + "-" + std::string(kChosenPart);
}

#ifdef _WIN32

void removeStaleDragFolders(const std::string&) {}

#else

void removeStaleDragFolders(const std::string& temporaryFolder) {
    std::vector<std::filesystem::path> stale;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(temporaryFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::optional<std::int64_t> owner = ownerOf(entry->path().filename().native());
        if (owner && isOwnFolder(entry->path()) && !processRuns(*owner)) {
            stale.push_back(entry->path());
        }
    }
    for (const std::filesystem::path& folder : stale) {
        // A link inside is removed as the link it is, never followed.
        std::error_code removeError;
        std::filesystem::remove_all(folder, removeError);
    }
}

#endif

}  // namespace pitvault::files
