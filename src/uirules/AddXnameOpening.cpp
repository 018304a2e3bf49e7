/*
 * Picks the add-XNAME dialog's message and first field contents from the command that opens it.
 * With a garage shown, an unknown preset XNAME decides first; otherwise an unknown display name of
 * the selected slot does, and also fills the hash.
 */
#include "AddXnameOpening.h"

namespace pitvault::uirules {

namespace {

constexpr std::string_view kEnterMessage = "Please enter the XNAME and hash to add.\n";
constexpr std::string_view kUnknownCarMessage =
    "Car XNAME does not exist in current lists, please add them.\nEnter the XNAME and hash to add.\n";

}  // namespace

AddXnameOpening addXnameOpening(const AddXnameCaller& caller, const IsKnownXname& isKnownXname) {
    AddXnameOpening opening;
    opening.xname = caller.presetXname.value_or("");
    opening.presetImport = caller.presetXname.has_value();
    opening.message = kEnterMessage;
    if (!caller.garageShown) {
        return opening;
    }
    // An empty or known preset name goes on to the slot's test.
    if (!opening.xname.empty() && !isKnownXname(opening.xname)) {
        opening.message = kUnknownCarMessage;
    } else if (!isKnownXname(caller.selectedDisplayName)) {
        opening.message = kUnknownCarMessage;
        opening.hashText = caller.selectedDisplayName;
    }
    return opening;
}

}  // namespace pitvault::uirules
