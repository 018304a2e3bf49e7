/*
 * Judges an edit by comparing the text the field last showed with the text QLineEdit proposes, and
 * replaces a refused proposal with the old text. The textChanged connection keeps m_shown current
 * even while judging is off, so the next judged edit is measured from what the program put there.
 */
#include "FieldRuleValidator.h"

#include <QChar>
#include <QLineEdit>
#include <string>

#include "uirules/FieldChange.h"

namespace pitvault::ui {

namespace {

std::u32string characters(QStringView text) {
    const QList<uint> codePoints = text.toUcs4();
    return {codePoints.cbegin(), codePoints.cend()};
}

bool isLetterOrNumber(char32_t c) {
    return QChar::isLetterOrNumber(c);
}

}  // namespace

FieldRuleValidator::FieldRuleValidator(uirules::FieldRule rule, QLineEdit* field)
    : QValidator(field), m_rule(rule), m_shown(field->text()) {
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_shown = text; });
    field->setValidator(this);
}

QValidator::State FieldRuleValidator::validate(QString& input, int& pos) const {
    if (!m_judging || input == m_shown) {
        return Acceptable;
    }
    // The comparison counts code points but QString counts UTF-16 units, so the cursor is
    // converted here and back below: a character outside the basic plane is one code point but
    // moves pos by two.
    const std::u32string before = characters(m_shown);
    const std::u32string after = characters(input);
    const auto cursor = static_cast<std::size_t>(QStringView(input).left(pos).toUcs4().size());
    const uirules::FieldChange change = uirules::fieldChange(before, after, cursor);
    if (uirules::changeAllowed(change, m_rule, isLetterOrNumber)) {
        return Acceptable;
    }
    // Where the refused change ended in the old text: where the cursor stood for typing and for a backspace.
    const std::size_t restoredCursor = change.start + change.removed.size();
    pos = static_cast<int>(QString::fromUcs4(before.data(), static_cast<qsizetype>(restoredCursor)).size());
    input = m_shown;
    return Acceptable;
}

}  // namespace pitvault::ui
