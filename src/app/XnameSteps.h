#pragma once

#include <optional>
#include <string>

#include "Prompts.h"

namespace pitvault::app {

// What the preset commands take from the XNAME commands: the add-XNAME dialog for a car that Pitvault doesn't know,
// and the XNAME the last serialized preset rewrite wrote.
class XnameSteps {
public:
    // addXnameDlg: opens the dialog over the selected slot of the active garage. A preset import
    // passes the preset's XNAME, possibly empty; the result is the entry as typed, none after Cancel.
    virtual std::optional<XnameFields> addXnameDlg(const std::optional<std::string>& presetXname = std::nullopt) = 0;
    // newXname: the new XNAME of the last serialized preset rewrite, offered again by the next one;
    // any use of the add-XNAME dialog and every preset import empty it.
    virtual const std::string& newXname() const = 0;
    virtual void setNewXname(std::string xname) = 0;

protected:
    ~XnameSteps() = default;
};

}  // namespace pitvault::app
