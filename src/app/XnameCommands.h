#pragma once

#include <optional>
#include <string>

#include "ProfileDocument.h"
#include "Prompts.h"
#include "Selection.h"
#include "SettingsTables.h"

namespace pitvault::app {

// Teaching the program a car: the add-XNAME dialog, from the Tools menu or from a preset command.
class XnameCommands {
public:
    XnameCommands(Prompts& prompts, const ProfileDocument& profile, SettingsTables& settings, Selection& selection)
        : m_prompts(prompts), m_profile(profile), m_settings(settings), m_selection(selection) {}

    // addXnameSolo: the Tools entry and Ctrl+A. Without an open profile the dialog looks at no garage.
    void addXnameSolo();

    // addXnameDlg: opens the dialog over the selected slot of the active garage. A preset import
    // passes the preset's XNAME, possibly empty; the result is the entry as typed, none after Cancel.
    std::optional<XnameFields> addXnameDlg(const std::optional<std::string>& presetXname = std::nullopt);

    // newXname: the new XNAME of the last serialized preset rewrite, offered again by the next one;
    // any use of the add-XNAME dialog and every preset import empty it.
    const std::string& newXname() const { return m_newXname; }
    void setNewXname(std::string xname) { m_newXname = std::move(xname); }

private:
    // Once the dialog's own checks passed: the user XNAME file gains the entry under the
    // upper-cased name, the user table becomes the file as written, and the lists name the slots anew.
    // A name or hash that the game's own table already gives to a car is refused.
    Result<void> addXnameOk(const XnameFields& entry);

    Prompts& m_prompts;
    const ProfileDocument& m_profile;
    SettingsTables& m_settings;
    Selection& m_selection;
    std::string m_newXname;
};

}  // namespace pitvault::app
