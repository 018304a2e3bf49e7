#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Prompts.h"
#include "files/FileSystem.h"

namespace pitvault::app {

// Reads a whole file that must hold exactly `size` bytes; `what` names such a file for the message
// ("a slot file"). Empty after the failure was told.
std::optional<files::Bytes> readExactFile(const files::FileSystem& fs, Prompts& prompts, const std::string& path,
                                          std::size_t size, const std::string& what);

// Creates or replaces a file whole (files::saveWholeFile); on failure, the text for the error box,
// which says why and that the file is unchanged or was not created.
std::optional<std::string> writeWholeFile(files::FileSystem& fs, const std::string& path, const files::Bytes& bytes);

}  // namespace pitvault::app
