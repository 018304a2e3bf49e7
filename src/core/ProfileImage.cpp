#include "ProfileImage.h"

#include <algorithm>

namespace pitvault::core {

std::vector<files::Region> profileSaveRegions(const Garages& garages) {
    std::vector<files::Region> regions;
    regions.push_back({profile::kSlotAreaOffset, slotAreaBytes(garages)});
    const SlotId myCarsId = firstFoundMyCarsID(garages).value_or(profile::kNoMyCarsId);
    regions.push_back({profile::kFirstMyCarsIdOffset, files::Bytes(myCarsId.begin(), myCarsId.end())});
    if (const auto careerId = firstFoundCareerID(garages)) {
        regions.push_back({profile::kFirstCareerIdOffset, files::Bytes(careerId->begin(), careerId->end())});
    }
    return regions;
}

bool isStorableFileName(std::string_view fileName) {
    // Any character outside ASCII starts with a byte above 0x7F in UTF-8.
    const std::string_view stored = fileName.substr(0, profile::kFileNameFieldSize);
    return std::ranges::all_of(stored, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

files::Bytes profileCopyImage(files::Bytes original, const Garages& garages, std::string_view fileName) {
    for (const files::Region& region : profileSaveRegions(garages)) {
        std::ranges::copy(region.bytes, original.begin() + static_cast<std::ptrdiff_t>(region.offset));
    }
    const auto field = original.begin() + profile::kFileNameFieldOffset;
    std::fill_n(field, profile::kFileNameFieldSize, std::uint8_t{0});
    std::ranges::copy(fileName.substr(0, profile::kFileNameFieldSize), field);
    return original;
}

}  // namespace pitvault::core
