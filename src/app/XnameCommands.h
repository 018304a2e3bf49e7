#pragma once

#include <optional>
#include <string>

#include "CommandContext.h"
#include "Prompts.h"
#include "XnameSteps.h"

namespace pitvault::app {

// Teaching the program a car: the add-XNAME dialog, from the Tools menu or from a preset command.
class XnameCommands final : public XnameSteps {
public:
    explicit XnameCommands(const CommandContext& context)
        : m_prompts(context.prompts),
          m_profile(context.profile),
          m_settings(context.settings),
          m_selection(context.selection) {}

    // addXnameSolo: the Tools entry and Ctrl+A. Without an open profile the dialog looks at no garage.
    void addXnameSolo();

    std::optional<XnameFields> addXnameDlg(const std::optional<std::string>& presetXname) override;
    const std::string& newXname() const override { return m_newXname; }
    void setNewXname(std::string xname) override { m_newXname = std::move(xname); }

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
