/*
 * Asks for a new XNAME and passes it to the apply callback. Each text change goes straight into
 * m_form, while the OK button follows the form's state only on a key release. OK runs the form's
 * own check first and then apply, and the dialog closes only when both succeed.
 */
#include "SerializedXnameDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "PathBytes.h"
#include "RuledLineEdit.h"

namespace pitvault::ui {

namespace {

constexpr QSize kMinimumSize(300, 100);

}  // namespace

SerializedXnameDialog::SerializedXnameDialog(const std::string& currentXname, const std::string& newXname,
                                             app::ApplySerializedXname apply, QWidget* parent)
    : ModalFormDialog(QStringLiteral("Change serialized preset XNAME"), parent),
      m_form(newXname),
      m_apply(std::move(apply)),
      m_newXnameEntry(new RuledLineEdit(uirules::inputCallback, this)) {
    m_newXnameEntry->setObjectName(QStringLiteral("newXnameEntry"));
    m_newXnameEntry->setProgramText(QString::fromStdString(m_form.newXname()));
    // Connected after the opening text is set, which m_form already holds from its constructor.
    connect(m_newXnameEntry, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_form.setNewXname(text.toStdString()); });
    okButton()->setEnabled(m_form.okEnabled());

    auto* current = new QLabel(QStringLiteral("Current XNAME: ") + displayText(currentXname), this);
    current->setObjectName(QStringLiteral("currentXnameLabel"));
    // Otherwise QLabel guesses the format, and a name that looks like HTML would be shown as
    // markup.
    current->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(0);
    layout->addWidget(current);
    layout->addSpacing(kMargin);
    // An empty label, which leaves a blank line between the two names.
    layout->addWidget(new QLabel(this));
    layout->addSpacing(kMargin);
    layout->addWidget(new QLabel(QStringLiteral("New XNAME:"), this));
    layout->addWidget(m_newXnameEntry);
    layout->addSpacing(kMargin);
    layout->addLayout(okCancelRow());
    layout->addSpacing(kMargin);
    fixSize(kMinimumSize);
    watchKeyReleases();
    m_newXnameEntry->setFocus();
}

void SerializedXnameDialog::keyReleasedIn(QObject*) {
    m_form.chgSerPreXnameOkToggle();
    okButton()->setEnabled(m_form.okEnabled());
}

void SerializedXnameDialog::okClicked() {
    if (const Result<void> ok = m_form.checkOk(); !ok) {
        showRefusal(ok.error());
        return;
    }
    // A failed apply leaves the dialog open with its text, for another try or Cancel.
    if (m_apply(m_form.newXname()).ok()) {
        accept();
    }
}

}  // namespace pitvault::ui
