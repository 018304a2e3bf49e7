// The library scan reading one folder's slot file, part inventory file and preset file of any bytes: every file is
// a car or left out for a reason, never both and never read past the first bytes a car file can have; each car is
// what its bytes say, and its row and a search of it are made without a crash.
#include "FuzzSupport.h"
#include "files/Md5.h"
#include "library/LibraryRows.h"
#include "library/LibraryScan.h"
#include "presets/DateText.h"

using namespace pitvault;

// Input: a choice byte (bit 0: a slot file, bit 1: an inventory file beside it, bit 2: a preset file, bit 3: their
// extensions in upper case, bit 4: all in a subfolder), the slot file's and the inventory file's lengths (16 bits
// each, little-endian), the slot file, the inventory file, then the preset file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t choice = input.byte();
    const bool withSlot = (choice & 1) != 0;
    const bool withInventory = (choice & 2) != 0;
    const bool withPreset = (choice & 4) != 0;
    const bool upperCase = (choice & 8) != 0;
    const std::string folder = (choice & 16) != 0 ? "/lib/Sub" : "/lib";
    const std::size_t slotLength = input.byte() | (static_cast<std::size_t>(input.byte()) << 8);
    const std::size_t inventoryLength = input.byte() | (static_cast<std::size_t>(input.byte()) << 8);
    const files::Bytes slot = input.bytes(slotLength);
    const files::Bytes inventory = input.bytes(inventoryLength);
    const files::Bytes preset = input.rest();

    test::FakeFileSystem fs;
    static_cast<void>(fs.createDirectory("/lib"));
    static_cast<void>(fs.createDirectory("/lib/Sub"));
    if (withSlot) {
        fs.put(folder + (upperCase ? "/car.U2CC" : "/car.u2cc"), slot);
    }
    if (withInventory) {
        fs.put(folder + (upperCase ? "/car.U2CI" : "/car.u2ci"), inventory);
    }
    if (withPreset) {
        fs.put(folder + (upperCase ? "/car.BIN" : "/car.bin"), preset);
    }
    const library::LibraryScan scan = library::scanLibrary(fs, "/lib");

    PITVAULT_FUZZ_CHECK(!scan.failure && scan.unread.empty() && scan.foldersTooDeep == 0);
    PITVAULT_FUZZ_CHECK(fs.largestReadLimit() <= 1072);
    // The inventory file belongs to the slot file beside it, and counts for nothing of its own.
    const std::size_t files = (withSlot ? 1 : 0) + (withPreset ? 1 : 0) + (withInventory && !withSlot ? 1 : 0);
    PITVAULT_FUZZ_CHECK(scan.cars.size() + scan.leftOutTotal() == files);
    for (const library::LibraryCar& car : scan.cars) {
        if (car.kind == library::CarFileKind::Preset) {
            PITVAULT_FUZZ_CHECK(withPreset && (preset.size() == 824 || preset.size() == 825));
            PITVAULT_FUZZ_CHECK(car.level == presets::kPerformanceLevels[std::min<std::size_t>(preset[72], 3)]);
            PITVAULT_FUZZ_CHECK(car.sponsor == (preset[0] == 0x40 && preset[1] == 0x14 && preset[2] == 0x43));
            PITVAULT_FUZZ_CHECK(car.buildDigest == files::md5Hex(std::span(preset).subspan(76, 748)));
            continue;
        }
        PITVAULT_FUZZ_CHECK(withSlot && slot.size() == 1072);
        PITVAULT_FUZZ_CHECK(std::equal(car.hash.begin(), car.hash.end(), slot.begin() + 24));
        PITVAULT_FUZZ_CHECK(car.buildDigest == files::md5Hex(std::span(slot).subspan(28, 748)));
        const bool career = slot[12] == 4;
        const bool paired = withInventory && inventory.size() == 962;
        PITVAULT_FUZZ_CHECK(car.kind == (!career  ? library::CarFileKind::MyCarsSlot
                                         : paired ? library::CarFileKind::CareerSlot
                                                  : library::CarFileKind::CareerSlotWithoutInventory));
    }

    const xname::XnameCatalogue catalogue;
    const presets::PresetHistory history;
    for (const library::LibraryRow& row :
         library::libraryRows(scan.cars, catalogue, history, presets::localCalendarTime)) {
        PITVAULT_FUZZ_CHECK(library::rowMatches(row, row.car) && library::rowMatches(row, row.file));
    }
    return 0;
}
