/*
 * Builds the byte regions that a save changes in a profile and lays them over a whole image.
 * profileSaveRegions is the common source: a copy adds the file-name field to its regions and
 * applies them all. The regions of a copy don't overlap, so their order doesn't matter.
 */
#include "ProfileImage.h"

#include <algorithm>

namespace pitvault::core {

std::vector<files::Region> profileSaveRegions(const Garages& garages) {
    std::vector<files::Region> regions;
    regions.push_back({profile::kSlotAreaOffset, slotAreaBytes(garages)});
    const SlotId myCarsId = firstFoundMyCarsID(garages).value_or(profile::kNoMyCarsId);
    regions.push_back({profile::kFirstMyCarsIdOffset, files::Bytes(myCarsId.begin(), myCarsId.end())});
    // Unlike the My Cars field, this one has no fallback value: without a Career ID no region is
    // made and the field keeps its bytes.
    if (const auto careerId = firstFoundCareerID(garages)) {
        regions.push_back({profile::kFirstCareerIdOffset, files::Bytes(careerId->begin(), careerId->end())});
    }
    return regions;
}

bool isStorableFileName(std::string_view fileName) {
    // Any character outside ASCII starts with a byte above 0x7F in UTF-8.
    const std::string_view stored = fileName.substr(0, profile::kFileNameFieldSize);
    // Only the bytes that go into the field count: "PLAYER1é" passes, as its é starts at the
    // eighth byte. An empty name passes too.
    return std::ranges::all_of(stored, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void applyRegions(files::Bytes& image, const std::vector<files::Region>& regions) {
    for (const files::Region& region : regions) {
        std::ranges::copy(region.bytes, image.begin() + static_cast<std::ptrdiff_t>(region.offset));
    }
}

files::Region spanningRegion(const files::Bytes& image, const std::vector<files::Region>& regions) {
    std::uint64_t first = regions.front().offset;
    std::uint64_t end = first;
    for (const files::Region& region : regions) {
        first = std::min(first, region.offset);
        // With the slot area at 1196 and the My Cars ID at 50639, the span ends at 50639 + 4 =
        // 50643 and holds 49447 bytes.
        end = std::max(end, region.offset + region.bytes.size());
    }
    return {first, files::Bytes(image.begin() + static_cast<std::ptrdiff_t>(first),
                                image.begin() + static_cast<std::ptrdiff_t>(end))};
}

files::Region fileNameFieldRegion(std::string_view fileName) {
    files::Bytes field(profile::kFileNameFieldSize, 0);
    // A name of seven or more bytes fills the field and leaves no zero at its end.
    std::ranges::copy(fileName.substr(0, profile::kFileNameFieldSize), field.begin());
    return {profile::kFileNameFieldOffset, std::move(field)};
}

files::Bytes profileCopyImage(files::Bytes original, const Garages& garages, std::string_view fileName) {
    std::vector<files::Region> regions = profileSaveRegions(garages);
    regions.push_back(fileNameFieldRegion(fileName));
    applyRegions(original, regions);
    return original;
}

}  // namespace pitvault::core
