#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pitvault::uirules {

// How the add-XNAME dialog ("Add car XNAME and hash") opens.
struct AddXnameOpening {
    // The message above the fields; its last line is empty.
    std::string message;
    std::string xname;
    std::string hashText;
    // Opened by a preset import: the hash is filled from the name and OK evaluated at once.
    bool presetImport = false;

    bool operator==(const AddXnameOpening&) const = default;
};

// What the opening depends on in the command that opens the dialog.
struct AddXnameCaller {
    // A profile is open, so the dialog looks at the selected slot of the shown garage.
    bool garageShown = false;
    // The XNAME that a preset import read from its file, possibly empty; none for every other caller.
    std::optional<std::string> presetXname;
    // The display name of the shown garage's selected slot.
    std::string selectedDisplayName;
};

using IsKnownXname = std::function<bool(std::string_view name)>;

// The message asks for a new car when the preset's XNAME is unknown or the selected slot shows its hash text; in the
// latter case the hash field starts with that hash text.
AddXnameOpening addXnameOpening(const AddXnameCaller& caller, const IsKnownXname& isKnownXname);

}  // namespace pitvault::uirules
