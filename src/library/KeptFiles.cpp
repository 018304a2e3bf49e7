/*
 * Finds free paths for files kept in the library folder. Both public functions hand firstFreePath
 * an extension and a test of their own; it makes the name safe, then tries the numbered names in
 * order until the test passes. Nothing is created or reserved here, so the answer can be out of
 * date by the time of the write.
 */
#include "KeptFiles.h"

#include <initializer_list>

#include "core/SlotFiles.h"
#include "files/PathText.h"
#include "presets/PresetFile.h"

namespace pitvault::library {

namespace {

// Dividing 10000 by ten four times leaves 1, so it has 5 digits. With a 5-byte extension the
// longest name is 200 + 1 + 1 + 5 + 5 = 212 bytes.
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
// The sum above counts the slot file's extension only; these two checks make it hold for inventory
// and preset names as well.
static_assert(core::kPartInventoryExtension.size() == core::kSlotFileExtension.size());
static_assert(presets::preset_file::kExtension.size() <= core::kSlotFileExtension.size());

// Whether nothing at all holds any of the names: a link that leads nowhere takes a name too.
Result<bool> namesAreFree(const files::FileSystem& fs, std::initializer_list<std::string> paths) {
    for (const std::string& path : paths) {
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

// The first of "{name}{extension}", "{name} 2{extension}", ... for which `free` holds.
template <typename Free>
Result<std::string> firstFreePath(const std::string& folder, std::string_view name, std::string_view extension,
                                  Free free) {
    const std::string base = files::safeFileName(name);
    for (int number = 1; number <= kMaxKeptCopies; ++number) {
        // The plain name is number 1, so the first number written is 2.
        const std::string stem = number == 1 ? base : base + " " + std::to_string(number);
        std::string path = files::joinPath(folder, stem + std::string(extension), files::hostPlatform());
        const Result<bool> isFree = free(path);
        // A failed look ends the search: counting it as "taken" would hide the system's reason
        // behind the message that every name is taken.
        if (!isFree) {
            return fail(isFree.error());
        }
        if (*isFree) {
            return path;
        }
    }
    return fail("Every name for another copy of " + base + " is taken.");
}

}  // namespace

Result<std::string> keptSlotFilePath(const files::FileSystem& fs, const std::string& folder, std::string_view carName) {
    return firstFreePath(folder, carName, core::kSlotFileExtension, [&fs](const std::string& path) {
        // Both names must be free under the same number, so that a slot file and its inventory
        // stay a pair.
        return namesAreFree(fs, {path, core::partInventoryPath(path)});
    });
}

Result<std::string> keptPresetFilePath(const files::FileSystem& fs, const std::string& folder, std::string_view name) {
    return firstFreePath(folder, name, presets::preset_file::kExtension,
                         [&fs](const std::string& path) { return namesAreFree(fs, {path}); });
}

}  // namespace pitvault::library
