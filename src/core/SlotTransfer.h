#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Garage.h"
#include "GarageSlot.h"
#include "SlotRecord.h"

namespace pitvault::core {

// A slot dragged out of one window, as another window (another process, with its own profile) takes it:
// where it came from, for the status line, and the bytes an import needs: the record and, from Career, the
// slot's part inventory.
struct SlotTransfer {
    Garage garage = Garage::MyCars;
    std::size_t index = 0;
    // The profile it came from, as that window names it, byte for byte: for the eye only, and the window shows
    // whatever it holds written out where it could break or turn a line.
    std::string sourceProfile;
    std::vector<std::uint8_t> record;
    std::optional<std::vector<std::uint8_t>> partInventory;

    bool operator==(const SlotTransfer&) const = default;
};

// The transfer's own layout, little-endian where a number is wider than a byte:
// magic, garage (0 My Cars, 1 Career), slot index, record, inventory flag (0 none, 1 follows), the inventory,
// the profile path's length (two bytes) and the path.
namespace slot_transfer {
inline constexpr std::string_view kMagic = "PITVAULT-SLOT/1\n";
inline constexpr std::size_t kMaxSourcePathSize = 4096;
}  // namespace slot_transfer

std::vector<std::uint8_t> encodeSlotTransfer(const SlotTransfer& transfer);

// Any program can put data of this kind on a drag: anything but a whole, well-formed transfer is none.
std::optional<SlotTransfer> decodeSlotTransfer(std::span<const std::uint8_t> bytes);

}  // namespace pitvault::core
