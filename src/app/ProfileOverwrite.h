#pragma once

#include <functional>
#include <string>
#include <vector>

#include "files/FileWriter.h"

namespace pitvault::app {

// How a write over a profile file ended.
enum class OverwriteEnd {
    // The regions are in the file, which holds `written`.
    Written,
    // The step before the write said no, and has told the user why.
    Stopped,
    // A step of the disk failed; `failure` says which and what the file now is.
    Failed,
    // Another program put its own file under the name just as Pitvault wrote: the name holds that file, and
    // Pitvault's bytes went into the one it replaced.
    Replaced,
    // Another program wrote into the file just as Pitvault did: it may hold parts of both.
    WrittenTogether,
};

struct OverwriteResult {
    OverwriteEnd end = OverwriteEnd::Stopped;
    files::WriteFailure failure = {};
    // Written: what the file holds now.
    files::Bytes written = {};
};

// Asked with what the file holds, read through the descriptor that will write, before each attempt to write:
// may the write go over these bytes? Asking the user and backing the bytes up happen here; false stops the
// write, the user having been told.
using BeforeOverwrite = std::function<bool(const files::Bytes& onDisk)>;

// Writes `regions` into the whole profile at `path`, in place, so that no bytes but those `before` accepted go
// under: right before the write the file is read again through the descriptor that writes, and only when it still
// holds the accepted bytes is it written. When another program, the game above all, saved the profile in between,
// in place or by a new file moved over the name, `before` is asked again about its save. Right after the write the
// name and the bytes are checked once more, so that a save landing in the moment between the last look and the
// write is told, never taken for Pitvault's own.
OverwriteResult overwriteProfile(files::FileSystem& fs, const std::string& path,
                                 const std::vector<files::Region>& regions, const BeforeOverwrite& before);

}  // namespace pitvault::app
