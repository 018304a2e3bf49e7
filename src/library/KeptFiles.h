#pragma once

#include <string>
#include <string_view>

#include "files/FileSystem.h"
#include "result/Result.h"

namespace pitvault::library {

// The most numbers tried after a car's plain name: a player keeps a handful of copies of one car, and each number
// tried asks the disk about two names.
inline constexpr int kMaxKeptCopies = 10'000;

// The path a slot kept in the library folder `folder` gets: "{car}.u2cc", else "{car} 2.u2cc", "{car} 3.u2cc", ...,
// the first whose slot file and part inventory file (core::partInventoryPath) are both free. So neither a kept car
// nor the inventory of another is written over, a Career slot's inventory goes beside it, and no inventory left
// there is taken for a My Cars slot's. {car} is the car's name made safe as a file name (files::safeFileName), and
// the name stays within files::kFileNameLimit. A name is free when nothing at all holds it, a link that leads
// nowhere included; it is free when looked at, so the write must still refuse a name taken since. Fails with the
// system's reason when a name can't be looked at, or with a sentence of its own when every number is taken.
Result<std::string> keptSlotFilePath(const files::FileSystem& fs, const std::string& folder, std::string_view carName);

// The path a preset file kept in the library folder `folder` gets: "{name}.bin", else "{name} 2.bin", ..., the first
// that nothing holds, named and looked at as keptSlotFilePath does.
Result<std::string> keptPresetFilePath(const files::FileSystem& fs, const std::string& folder, std::string_view name);

}  // namespace pitvault::library
