#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "GarageSlot.h"
#include "SlotRecord.h"

namespace pitvault::core {

// A slot file holds one slot record and nothing else; a part inventory file one Career part inventory.
inline constexpr std::size_t kSlotFileSize = slot_record::kSize;
inline constexpr std::size_t kPartInventoryFileSize = kPartInventorySize;
// The extensions the files are known by, matched in either letter case.
inline constexpr std::string_view kSlotFileExtension = ".u2cc";
inline constexpr std::string_view kPartInventoryExtension = ".u2ci";

// The part inventory file beside a Career slot file: a final ".u2cc" of the name becomes ".u2ci" (".U2CC"
// becomes ".U2CI", letter case kept), and any other name gets ".u2ci" appended, so the two files never share
// a path. Folders are never touched.
std::string partInventoryPath(std::string_view slotFilePath);

}  // namespace pitvault::core
