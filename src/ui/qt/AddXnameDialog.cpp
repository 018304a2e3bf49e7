/*
 * Runs a modal form in which two line edits feed m_form, and m_form decides the hash text, the
 * state of OK and the note. Each text change is copied into m_form at once, while a key release
 * makes the form work out its results and the widgets show them. OK has the form check the pair,
 * then hands it to m_store, and the dialog is accepted only when both succeed.
 */
#include "AddXnameDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "PathBytes.h"
#include "RuledLineEdit.h"

namespace pitvault::ui {

namespace {

constexpr QSize kMinimumSize(350, 150);

QLabel* namedLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps Qt from reading markup in a message or note: "<b>" appears as those three
    // characters.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

AddXnameDialog::AddXnameDialog(const app::AddXnameOpening& opening, app::StoreXnameFields store, QWidget* parent)
    : ModalFormDialog(QStringLiteral("Add car XNAME and hash"), parent),
      m_form(opening),
      m_store(std::move(store)),
      m_xnameEntry(new RuledLineEdit(uirules::inputCallback, this)),
      m_hashEntry(new RuledLineEdit(uirules::inputCallbackHex, this)) {
    m_xnameEntry->setObjectName(QStringLiteral("xnameEntry"));
    m_hashEntry->setObjectName(QStringLiteral("hashEntry"));
    // Filled before the connections below exist, so the opening values are not written back into
    // m_form.
    m_xnameEntry->setProgramText(QString::fromStdString(m_form.xname()));
    m_hashEntry->setProgramText(QString::fromStdString(m_form.hashText()));
    connect(m_xnameEntry, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_form.setXname(text.toStdString()); });
    connect(m_hashEntry, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_form.setHashText(text.toStdString()); });
    okButton()->setEnabled(m_form.okEnabled());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    // With no spacing of the layout's own, the gaps are just the addSpacing calls.
    layout->setSpacing(0);
    layout->addWidget(namedLabel(displayLines(opening.message), "messageLabel", this));
    layout->addWidget(namedLabel(QStringLiteral("XNAME"), "xnameLabel", this));
    layout->addSpacing(kMargin);
    layout->addWidget(m_xnameEntry);
    layout->addSpacing(kMargin);
    layout->addWidget(namedLabel(QStringLiteral("Hash"), "hashLabel", this));
    layout->addWidget(m_hashEntry);
    // When the form watches for no slot hash, m_slotHashNote stays null and the layout has no row
    // for it.
    if (m_form.watchesSlotHash()) {
        // Two lines are kept free for the note, so the fixed-size dialog never cuts it.
        m_slotHashNote = namedLabel(QString(), "slotHashNoteLabel", this);
        m_slotHashNote->setWordWrap(true);
        m_slotHashNote->setMinimumHeight(2 * m_slotHashNote->fontMetrics().lineSpacing());
        m_slotHashNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        layout->addSpacing(kMargin);
        layout->addWidget(m_slotHashNote);
        showSlotHashNote();
    }
    layout->addSpacing(kMargin);
    layout->addLayout(okCancelRow());
    layout->addSpacing(kMargin);
    fixSize(kMinimumSize);
    watchKeyReleases();
    m_xnameEntry->setFocus();
}

app::XnameFields AddXnameDialog::entry() const {
    return {m_form.xname(), m_form.hashText()};
}

// Only a key released in the XNAME field generates the hash again. One released in the hash field
// leaves a hash typed by hand in place and just brings OK and the note up to date.
void AddXnameDialog::keyReleasedIn(QObject* receiver) {
    if (receiver == m_xnameEntry) {
        m_form.generateHashString();
        // Rewriting an unchanged hash would still move its cursor and drop its undo steps.
        if (const QString hash = QString::fromStdString(m_form.hashText()); hash != m_hashEntry->text()) {
            m_hashEntry->setProgramText(hash);
        }
    }
    m_form.addXnameOkToggle();
    okButton()->setEnabled(m_form.okEnabled());
    showSlotHashNote();
}

void AddXnameDialog::showSlotHashNote() {
    // Key releases lead here whether or not the note was built.
    if (m_slotHashNote != nullptr) {
        m_slotHashNote->setText(displayText(m_form.slotHashNote()));
    }
}

void AddXnameDialog::okClicked() {
    if (const Result<void> ok = m_form.checkOk(); !ok) {
        showRefusal(ok.error());
        return;
    }
    // Stored before accept(), so a failed store leaves the dialog unaccepted with both entries as
    // typed.
    if (const Result<void> stored = m_store(entry()); !stored) {
        showRefusal(stored.error());
        return;
    }
    accept();
}

}  // namespace pitvault::ui
