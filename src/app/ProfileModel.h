#pragma once

#include <optional>
#include <string>

#include "core/Garages.h"
#include "files/FileSystem.h"

namespace pitvault::app {

// The profile as Pitvault holds it, a plain value.
struct ProfileModel {
    // The open profile's file; none before the first profile is opened.
    std::optional<std::string> path;
    core::Garages garages;
    // The garages hold changes that are not in the file.
    bool dirty = false;
    // The file's bytes as Pitvault last read them or wrote them into it. A file that holds anything
    // else was saved by another program, the game above all, since; and Save As copies from them when
    // the file has vanished or is no longer a profile, so the changes can still be saved somewhere.
    files::Bytes image;
};

}  // namespace pitvault::app
