/*
 * Turns the validator's judging off just around the program's own setText, then on again for the
 * user's edits.
 */
#include "RuledLineEdit.h"

#include "FieldRuleValidator.h"

namespace pitvault::ui {

RuledLineEdit::RuledLineEdit(uirules::FieldRule rule, QWidget* parent)
    : QLineEdit(parent), m_validator(new FieldRuleValidator(rule, this)) {}

void RuledLineEdit::setProgramText(const QString& text) {
    m_validator->setJudging(false);
    setText(text);
    m_validator->setJudging(true);
}

}  // namespace pitvault::ui
