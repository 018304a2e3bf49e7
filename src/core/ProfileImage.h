#pragma once

#include <string_view>
#include <vector>

#include "Garages.h"
#include "files/FileWriter.h"

namespace pitvault::core {

// What Save writes into the open profile: the slot area and the two first-slot ID fields.
// Every other byte of the file keeps what it holds on disk.
std::vector<files::Region> profileSaveRegions(const Garages& garages);

// True when the first 7 characters of a file name (all of a shorter one) are ASCII, as the
// profile's file-name field needs them.
bool isStorableFileName(std::string_view fileName);

// Puts each region's bytes into `image` at its offset; every region must lie inside it.
void applyRegions(files::Bytes& image, const std::vector<files::Region>& regions);

// One region from the first byte that `regions` write to the last, holding what `image`, a whole profile with the
// regions in it, holds there: so the bytes between the regions go back as they are. Written in one call, a write cut
// short by a kill leaves the old span or the new one as far as the system keeps one write whole, never the regions
// half old and half new. `regions` must not be empty.
files::Region spanningRegion(const files::Bytes& image, const std::vector<files::Region>& regions);

// The file-name field of a profile named `fileName`: its first 7 characters, zero-filled.
files::Region fileNameFieldRegion(std::string_view fileName);

// A copy of a profile that carries the garages and its new file name; `original` must be a whole profile.
files::Bytes profileCopyImage(files::Bytes original, const Garages& garages, std::string_view fileName);

}  // namespace pitvault::core
