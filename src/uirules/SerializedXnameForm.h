#pragma once

#include <optional>
#include <string>
#include <utility>

#include "result/Result.h"

namespace pitvault::uirules {

// The "Change serialized preset XNAME" dialog without its window: the new XNAME, the OK state and the check at OK.
class SerializedXnameForm {
public:
    // The field starts with the XNAME the tool was last given, which is not judged by the name rule.
    explicit SerializedXnameForm(std::string newXname) : m_newXname(std::move(newXname)) {}

    const std::string& newXname() const { return m_newXname; }
    bool okEnabled() const { return m_okEnabled; }

    void setNewXname(std::string newXname) { m_newXname = std::move(newXname); }

    // After every key release in the dialog; OK stays disabled until the first one, pre-filled field or not.
    void chgSerPreXnameOkToggle();
    // Whether OK may rewrite the file, or why not.
    Result<void> checkOk() const;

private:
    std::string m_newXname;
    bool m_okEnabled = false;
};

}  // namespace pitvault::uirules
