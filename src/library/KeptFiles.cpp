#include "KeptFiles.h"

#include "core/SlotFiles.h"
#include "files/PathText.h"

namespace pitvault::library {

namespace {

constexpr std::size_t digitsOf(int number) {
    std::size_t digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

// The safe name, a device name's "_" before it, a space, the highest number and the extension.
static_assert(files::kSafeFileNameLimit + 1 + 1 + digitsOf(kMaxKeptCopies) + core::kSlotFileExtension.size() <=
              files::kFileNameLimit);
static_assert(core::kPartInventoryExtension.size() == core::kSlotFileExtension.size());

// Whether nothing at all holds the slot file's name or its inventory's: a link that leads nowhere takes a name too.
Result<bool> pairIsFree(const files::FileSystem& fs, const std::string& slotFilePath) {
    for (const std::string& path : {slotFilePath, core::partInventoryPath(slotFilePath)}) {
        const Result<files::FileStatus> status = fs.status(path);
        if (!status) {
            return fail(status.error());
        }
        if (status->link || status->kind != files::FileKind::Missing) {
            return false;
        }
    }
    return true;
}

}  // namespace

Result<std::string> keptSlotFilePath(const files::FileSystem& fs, const std::string& folder, std::string_view carName) {
    const std::string base = files::safeFileName(carName);
    for (int number = 1; number <= kMaxKeptCopies; ++number) {
        const std::string name = number == 1 ? base : base + " " + std::to_string(number);
        std::string path = files::joinPath(folder, name + std::string(core::kSlotFileExtension), files::hostPlatform());
        const Result<bool> free = pairIsFree(fs, path);
        if (!free) {
            return fail(free.error());
        }
        if (*free) {
            return path;
        }
    }
    return fail("Every name for another copy of " + base + " is taken.");
}

}  // namespace pitvault::library
