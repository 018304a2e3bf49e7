// Opening a profile: a file of another size is refused with nothing changed; a profile opens, and
// what Save and Save As write differs from it only where the program writes.
#include "FuzzSupport.h"
#include "support/ProfileBuilder.h"

namespace {

using namespace pitvault;

constexpr std::size_t kProfileSize = 54966;
constexpr std::size_t kSlotAreaStart = 1196;
constexpr std::size_t kSlotAreaEnd = 32805;

files::Bytes slice(const files::Bytes& bytes, std::size_t offset, std::size_t count) {
    return files::Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                        bytes.begin() + static_cast<std::ptrdiff_t>(offset + count));
}

void checkRefusedWhole(const files::Bytes& raw) {
    test::AppHarness h;
    h.fs.put("/p/raw", raw);
    const fuzz::AppSnapshot before = fuzz::snapshot(h);
    h.openProfileFrom("/p/raw");
    PITVAULT_FUZZ_CHECK(fuzz::snapshot(h) == before);
    PITVAULT_FUZZ_CHECK(h.prompts.boxes.size() == 1);
    PITVAULT_FUZZ_CHECK(
        h.prompts.boxes[0].text.starts_with("Invalid profile file, please select another file\n\n/p/raw holds "));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const files::Bytes raw(data, data + size);
    if (size != kProfileSize) {
        checkRefusedWhole(raw);
    }
    // A shorter input lands on the slot area, where the profile has its structure.
    files::Bytes profile = test::ProfileBuilder().build();
    if (size == kProfileSize) {
        profile = raw;
    } else {
        std::copy_n(raw.begin(), std::min(size, kProfileSize - kSlotAreaStart), profile.begin() + kSlotAreaStart);
    }

    test::AppHarness h;
    h.fs.put("/p/save1", profile);
    h.openProfileFrom("/p/save1");
    PITVAULT_FUZZ_CHECK(h.view.documentName == "save1" && h.prompts.boxes.empty());

    // One change to the model, so Save has something of its own to write.
    fuzz::selectSlot(h, app::Garage::MyCars, profile[kSlotAreaStart] % 20);
    h.app.run(app::Command::ClearSlot);
    h.app.run(app::Command::SaveProfile);
    PITVAULT_FUZZ_CHECK(!h.view.documentModified);
    const files::Bytes saved = h.fs.contents("/p/save1");
    PITVAULT_FUZZ_CHECK(
        fuzz::differOnlyIn(profile, saved, {{kSlotAreaStart, kSlotAreaEnd}, {44415, 44418}, {50639, 50642}}));

    h.prompts.fileChoices.push_back("/p/copy of save1");
    h.app.run(app::Command::SaveProfileAs);
    const files::Bytes copy = h.fs.contents("/p/copy of save1");
    PITVAULT_FUZZ_CHECK(fuzz::differOnlyIn(saved, copy, {{53797, 53803}}));
    PITVAULT_FUZZ_CHECK(slice(copy, 53797, 7) == (files::Bytes{'c', 'o', 'p', 'y', ' ', 'o', 'f'}));
    // The copy's slot area is the garages as the program holds them: what was saved.
    const std::size_t slotAreaSize = kSlotAreaEnd + 1 - kSlotAreaStart;
    PITVAULT_FUZZ_CHECK(slice(copy, kSlotAreaStart, slotAreaSize) == slice(saved, kSlotAreaStart, slotAreaSize));

    // Read back, the saved profile gives the garages that were saved.
    h.app.run(app::Command::ReloadProfile);
    PITVAULT_FUZZ_CHECK(!h.view.documentModified && slice(h.copiedProfile(), kSlotAreaStart, slotAreaSize) ==
                                                        slice(saved, kSlotAreaStart, slotAreaSize));
    return 0;
}
