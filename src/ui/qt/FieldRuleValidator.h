#pragma once

#include <QString>
#include <QValidator>

#include "uirules/InputRules.h"

class QLineEdit;

namespace pitvault::ui {

// Puts every change of a field under a rule before it shows. A refused change is undone by handing the field its
// previous text back, which works on every road an edit takes, undo and redo included.
class FieldRuleValidator final : public QValidator {
public:
    FieldRuleValidator(uirules::FieldRule rule, QLineEdit* field);

    State validate(QString& input, int& pos) const override;

    // While off, the field takes any text: the program's own changes are not judged.
    void setJudging(bool judging) { m_judging = judging; }

private:
    uirules::FieldRule m_rule;
    // The field's text as it last showed, against which the next change is found.
    QString m_shown;
    bool m_judging = true;
};

}  // namespace pitvault::ui
