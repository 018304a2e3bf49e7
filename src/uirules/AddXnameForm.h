#pragma once

#include <optional>
#include <string>
#include <utility>

#include "AddXnameOpening.h"
#include "result/Result.h"

namespace pitvault::uirules {

// The add-XNAME dialog without its window: the XNAME and hash fields, the OK state and the checks at OK.
class AddXnameForm {
public:
    // A preset import opens with the preset's XNAME, its hash text filled in and OK evaluated.
    explicit AddXnameForm(const AddXnameOpening& opening);

    const std::string& xname() const { return m_xname; }
    const std::string& hashText() const { return m_hashText; }
    bool okEnabled() const { return m_okEnabled; }

    void setXname(std::string xname) { m_xname = std::move(xname); }
    void setHashText(std::string hashText) { m_hashText = std::move(hashText); }

    // After a key release in the XNAME field: the hash follows the name as it will be stored, upper-cased; an empty
    // name leaves the hash as it is.
    void generateHashString();
    // After every key release in the dialog: OK needs both fields.
    void addXnameOkToggle();
    // Whether OK may hand the fields on to be stored, or why not.
    Result<void> checkOk() const;
    // Opened on a slot that shows its hash: the typed XNAME names that slot's car only when its hash is the slot's.
    bool watchesSlotHash() const { return !m_slotHashText.empty(); }
    // Under the fields while the typed XNAME's hash is not the slot's; empty otherwise.
    std::string slotHashNote() const;

private:
    std::string m_xname;
    std::string m_hashText;
    bool m_okEnabled = false;
    std::string m_slotHashText;
};

}  // namespace pitvault::uirules
