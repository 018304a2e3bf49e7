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

// The file-name field of a profile named `fileName`: its first 7 characters, zero-filled.
files::Region fileNameFieldRegion(std::string_view fileName);

// A copy of a profile that carries the garages and its new file name; `original` must be a whole profile.
files::Bytes profileCopyImage(files::Bytes original, const Garages& garages, std::string_view fileName);

}  // namespace pitvault::core
