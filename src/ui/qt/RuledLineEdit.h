#pragma once

#include <QLineEdit>

#include "uirules/InputRules.h"

namespace pitvault::ui {

class FieldRuleValidator;

// A text field whose every user edit (typing, pasting, cutting, deleting) must pass a rule; a refused edit leaves
// the field as it was.
class RuledLineEdit final : public QLineEdit {
public:
    explicit RuledLineEdit(uirules::FieldRule rule, QWidget* parent = nullptr);

    // The program's own changes to the field are not put under the rule.
    void setProgramText(const QString& text);

private:
    FieldRuleValidator* m_validator;
};

}  // namespace pitvault::ui
