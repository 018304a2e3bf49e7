/*
 * Packs a slot into one flat run of bytes and reads it back. The encoder appends the fields in a
 * fixed order and the decoder takes them in that same order through a bounds-checked cursor, so a
 * change to one side needs its match in the other. Decoding gives up at the first field that is
 * short or out of range, and gives a transfer just when the path ends exactly where the bytes do.
 */
#include "SlotTransfer.h"

#include <algorithm>

#include "SlotRules.h"

namespace pitvault::core {

namespace {

// A cursor over borrowed bytes: the spans it hands out point into the caller's buffer, so whatever
// must outlive that buffer has to be copied.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::optional<std::span<const std::uint8_t>> take(std::size_t count) {
        // m_at never passes the size, so this subtraction can't wrap, while m_at + count could for
        // a huge count. A refused take leaves the cursor where it was.
        if (m_bytes.size() - m_at < count) {
            return std::nullopt;
        }
        const std::span<const std::uint8_t> taken = m_bytes.subspan(m_at, count);
        m_at += count;
        return taken;
    }
    std::optional<std::uint8_t> byte() {
        const auto taken = take(1);
        return taken ? std::optional((*taken)[0]) : std::nullopt;
    }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

std::vector<std::uint8_t> asVector(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace

std::vector<std::uint8_t> encodeSlotTransfer(const SlotTransfer& transfer) {
    std::vector<std::uint8_t> bytes(slot_transfer::kMagic.begin(), slot_transfer::kMagic.end());
    bytes.push_back(transfer.garage == Garage::Career ? 1 : 0);
    bytes.push_back(static_cast<std::uint8_t>(transfer.index));
    // No length goes before the record or the inventory: the decoder takes fixed sizes, so a
    // record of another size would shift each field behind it.
    bytes.insert(bytes.end(), transfer.record.begin(), transfer.record.end());
    bytes.push_back(transfer.partInventory ? 1 : 0);
    if (transfer.partInventory) {
        bytes.insert(bytes.end(), transfer.partInventory->begin(), transfer.partInventory->end());
    }
    // A longer path is cut rather than refused, which keeps the length within the decoder's limit
    // and its two bytes: 4096 is written as 0x00, 0x10.
    const std::size_t pathSize = std::min(transfer.sourceProfile.size(), slot_transfer::kMaxSourcePathSize);
    bytes.push_back(static_cast<std::uint8_t>(pathSize & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(pathSize >> 8));
    bytes.insert(bytes.end(), transfer.sourceProfile.begin(),
                 transfer.sourceProfile.begin() + static_cast<std::ptrdiff_t>(pathSize));
    return bytes;
}

std::optional<SlotTransfer> decodeSlotTransfer(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    const auto magic = reader.take(slot_transfer::kMagic.size());
    if (!magic || !std::ranges::equal(*magic, slot_transfer::kMagic, [](std::uint8_t byte, char letter) {
            return byte == static_cast<std::uint8_t>(letter);
        })) {
        return std::nullopt;
    }
    SlotTransfer transfer;
    const auto garage = reader.byte();
    if (!garage || *garage > 1) {
        return std::nullopt;
    }
    transfer.garage = *garage == 1 ? Garage::Career : Garage::MyCars;
    const auto index = reader.byte();
    // The garage must be known first, as it sets the range: index 7 passes in My Cars with its 20
    // slots and fails in Career with its 5.
    if (!index || *index >= garageSlotCount(transfer.garage)) {
        return std::nullopt;
    }
    transfer.index = *index;
    const auto record = reader.take(slot_record::kSize);
    const auto hasInventory = reader.byte();
    if (!record || !hasInventory || *hasInventory > 1) {
        return std::nullopt;
    }
    transfer.record = asVector(*record);
    if (*hasInventory == 1) {
        const auto inventory = reader.take(kPartInventorySize);
        if (!inventory) {
            return std::nullopt;
        }
        transfer.partInventory = asVector(*inventory);
    }
    const auto low = reader.byte();
    const auto high = reader.byte();
    if (!low || !high) {
        return std::nullopt;
    }
    // Low byte first: 0x2C and 0x01 give 44 + 256 = 300.
    const std::size_t pathSize = *low | (std::size_t{*high} << 8);
    // A length of 0 is well-formed and gives an empty path.
    const auto path = pathSize <= slot_transfer::kMaxSourcePathSize ? reader.take(pathSize) : std::nullopt;
    if (!path || !reader.atEnd()) {
        return std::nullopt;
    }
    transfer.sourceProfile.assign(path->begin(), path->end());
    return transfer;
}

}  // namespace pitvault::core
