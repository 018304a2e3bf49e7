#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "files/FileSystem.h"

namespace pitvault::app {

// Reads a whole file for a command, never more than `maxBytes` of it: a file chosen by mistake may be huge. Fails
// with the error box's text: "Could not read {path}: {reason}.", or `tooLargeText` for a file larger than that.
Result<files::Bytes> readWholeFile(const files::FileSystem& fs, const std::string& path, std::size_t maxBytes,
                                   const std::string& tooLargeText);

// What a command tells of a file that holds other than the bytes it must: given how many it holds, or nothing
// when it holds more, as no more than one byte over is read.
using WrongSizeText = std::function<std::string(std::optional<std::size_t> found)>;

// Reads a whole file that must hold exactly `size` bytes. Fails with the error box's text: "Could not read {path}:
// {reason}.", or `wrongSizeText`'s for a file of any other size.
Result<files::Bytes> readFileOfSize(const files::FileSystem& fs, const std::string& path, std::size_t size,
                                    const WrongSizeText& wrongSizeText);

// Creates or replaces a file whole (files::saveWholeFile); fails with the text for the error box, which says why
// and that the file is unchanged or was not created.
Result<void> writeWholeFile(files::FileSystem& fs, const std::string& path, const files::Bytes& bytes);

}  // namespace pitvault::app
