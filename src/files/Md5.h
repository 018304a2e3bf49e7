#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "result/Result.h"

namespace pitvault::files {

// MD5 of the bytes as 32 lower-case hex digits: the key of the preset history, and what a profile's bytes are known
// by among its backups. Throws only if the system's MD5 is gone, which checkMd5 rules out at start.
std::string md5Hex(std::span<const std::uint8_t> bytes);

// The system's MD5 gives the known digests; without it no build could be remembered and no backup told apart, so
// the program doesn't start. The failure is the error box's text.
Result<void> checkMd5();

}  // namespace pitvault::files
