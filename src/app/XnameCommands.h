#pragma once

#include <optional>
#include <string>

#include "CommandContext.h"

namespace pitvault::app {

// Teaching the program a car: the add-XNAME dialog, from the Tools menu or from a preset command.
class XnameCommands {
public:
    explicit XnameCommands(CommandContext& context) : m_context(context) {}

    // addXnameSolo: the Tools entry and Ctrl+A. Without an open profile the dialog looks at no garage.
    void addXnameSolo();

    // addXnameDlg: opens the dialog over the selected slot of the active garage. A preset import
    // passes the preset's XNAME, possibly empty; the result is the entry as typed, none after Cancel.
    std::optional<XnameEntry> addXnameDlg(const std::optional<std::string>& presetXname = std::nullopt);

private:
    // addXnameOk once the dialog's own checks passed: the user XNAME file gains the entry under the
    // upper-cased name, the user table becomes the file as written, and the lists name the slots anew.
    // A name or hash that the game's own table already gives to a car is refused.
    std::optional<std::string> storeEntry(const XnameEntry& entry);

    CommandContext& m_context;
};

}  // namespace pitvault::app
