#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "files/FileSystem.h"
#include "presets/PerformanceTables.h"
#include "xname/XnameHash.h"

namespace pitvault::library {

// The library folder is read with its subfolders down to this many levels below it; a folder deeper still is
// counted, not read.
inline constexpr std::size_t kMaxFolderDepth = 4;
// The most entries one scan takes, over all its folders. A player's library holds some thousands of cars; a
// folder of more names than this is none (a home or download folder chosen by mistake), and the scan stays
// bounded in time and memory however many it holds.
inline constexpr std::size_t kMaxEntries = 100'000;

enum class CarFileKind {
    MyCarsSlot,
    CareerSlot,
    // A Career slot file with no part inventory file of the right size beside it: imported into Career, the slot
    // keeps the inventory it has.
    CareerSlotWithoutInventory,
    Preset,
};

// One car file of the library, as it was read.
struct LibraryCar {
    // The library folder as it was given, then the name.
    std::string path;
    // Below the library folder, its folders separated by "/": "Tuned/RX7.u2cc".
    std::string name;
    CarFileKind kind = CarFileKind::MyCarsSlot;
    // A slot file's car: its record's hash bytes.
    xname::HashBytes hash{};
    // A preset's car: its XNAME field as preset import reads it.
    std::string xname;
    // A preset's sponsor mark and performance level.
    bool sponsor = false;
    presets::PerformanceLevel level = presets::PerformanceLevel::Stock;
    // The MD5 of the build, by which the preset history knows it.
    std::string buildDigest;
    // A preset file's own name field; empty for a slot file.
    std::string presetName;
    std::chrono::system_clock::time_point modified;

    bool operator==(const LibraryCar&) const = default;
};

// Why a file of the library is not one of its cars.
enum class LeftOutReason {
    // Its name ends in neither ".u2cc" nor ".bin".
    NotACarFile,
    // A ".u2ci" without the slot file it belongs to beside it.
    LoneInventory,
    // A slot file not of 1072 bytes, a preset file of neither 824 nor 825.
    WrongSize,
    // A ".bin" that starts as a serialized preset does: the game's other preset form, whose XNAME can be changed but
    // which is not imported.
    SerializedPreset,
    // A preset file whose XNAME or name field holds a byte that is not ASCII, which preset import refuses.
    PresetNotAscii,
    // A slot file of an empty slot, or a preset exported from one: no car to import.
    HoldsNoCar,
    // A symbolic link, whatever it leads to: the scan follows none.
    Link,
    // A pipe, a device or a socket.
    NotRegular,
    // A file that could not be read; it is in LibraryScan::unread too.
    Unreadable,
    Count,
};

inline constexpr std::size_t kLeftOutReasonCount = static_cast<std::size_t>(LeftOutReason::Count);

// A file or a whole folder of the library that could not be read.
struct UnreadEntry {
    // Below the library folder, as LibraryCar::name.
    std::string name;
    // The system's reason.
    std::string reason;

    bool operator==(const UnreadEntry&) const = default;
};

enum class LibraryFolderProblem { Missing, NotAFolder, Unreadable };

// Why the library folder gives no cars at all.
struct LibraryFolderFailure {
    LibraryFolderProblem problem = LibraryFolderProblem::Missing;
    // The system's reason where it gave one.
    std::string reason;

    bool operator==(const LibraryFolderFailure&) const = default;
};

struct LibraryScan {
    // In the byte order of their names.
    std::vector<LibraryCar> cars;
    // The files that are not cars, by reason.
    std::array<std::size_t, kLeftOutReasonCount> leftOut{};
    // In the byte order of their names.
    std::vector<UnreadEntry> unread;
    // Every folder listed, by its name below the library folder, the library folder itself first as the empty
    // name: where a change of the library would show.
    std::vector<std::string> folders;
    // Folders below the deepest level read.
    std::size_t foldersTooDeep = 0;
    // The scan took kMaxEntries entries and stopped there.
    bool entryLimitReached = false;
    // Set when the library folder itself could not be read, or was gone or another thing by the end: then there is
    // nothing else.
    std::optional<LibraryFolderFailure> failure;

    std::size_t leftOutFor(LeftOutReason reason) const { return leftOut[static_cast<std::size_t>(reason)]; }
    std::size_t leftOutTotal() const;
};

// Every car file of `folder` and its subfolders, read as the imports read them: a slot file (".u2cc" in any letter
// case, 1072 bytes, its part inventory file core::partInventoryPath beside it) and a preset file (".bin", 824 or 825
// bytes, as presets::readPresetFile takes it). A ".u2ci" beside its slot file belongs to it and counts for nothing
// of its own. No link is followed, to a folder or a file, so the scan never leaves the library and meets no loop;
// only `folder` itself may be a link. Reads nothing but the first bytes a car file can have, and writes nothing.
LibraryScan scanLibrary(const files::FileSystem& fs, const std::string& folder);

}  // namespace pitvault::library
