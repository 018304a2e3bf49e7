/*
 * Runs the modal form that collects a preset's name, sponsor flag and performance level. Each text
 * change in the name field goes straight into m_form, which decides whether OK is enabled and
 * whether the entries pass, while the check box and the radio buttons keep their own state until
 * choice() reads them. The OK button copies the form's verdict once at construction and again
 * after key releases, and a click on it still has to pass checkOk() before the dialog is accepted.
 */
#include "ExportPresetDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "RuledLineEdit.h"

namespace pitvault::ui {

namespace {

constexpr int kNameEntryCharacters = 50;

}  // namespace

ExportPresetDialog::ExportPresetDialog(const std::string& defaultName, const std::string& xname, QWidget* parent)
    : ModalFormDialog(QStringLiteral("Export slot as preset"), parent),
      m_form(defaultName, xname),
      m_nameEntry(new RuledLineEdit(uirules::inputCallback, this)),
      m_sponsorCarCheckbox(new QCheckBox(QStringLiteral("Sponsor car"), this)),
      m_levelGroup(new QButtonGroup(this)) {
    m_nameEntry->setObjectName(QStringLiteral("presetNameEntry"));
    m_sponsorCarCheckbox->setObjectName(QStringLiteral("sponsorCarCheckbox"));
    // The text comes from m_form and is set before the connection below, so field and form start
    // out equal without a round trip.
    m_nameEntry->setProgramText(QString::fromStdString(m_form.presetName()));
    m_nameEntry->setMinimumWidth(m_nameEntry->fontMetrics().horizontalAdvance(QString(kNameEntryCharacters, u'0')));
    connect(m_nameEntry, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_form.setPresetName(text.toStdString()); });
    okButton()->setEnabled(m_form.okEnabled());

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    // The field refuses a blank or a sign as it is typed: said above it, a refused key doesn't look dead.
    auto* heading = new QVBoxLayout;
    heading->setSpacing(0);
    heading->addWidget(new QLabel(QStringLiteral("Enter preset name (up to 32 characters)"), this));
    auto* characters = new QLabel(QStringLiteral("Letters, digits and _; the game shows it in capitals"), this);
    characters->setObjectName(QStringLiteral("presetNameCharactersLabel"));
    heading->addWidget(characters);
    grid->addLayout(heading, 0, 0, 1, 2);
    grid->addWidget(m_nameEntry, 1, 0, 1, 2);
    grid->addWidget(m_sponsorCarCheckbox, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Performance level"), this), 3, 0);
    grid->addWidget(okButton(), 3, 1);
    grid->addWidget(cancelButton(), 4, 1);
    // A button's id is the level's place in the list, which choice() reads back.
    for (std::size_t id = 0; id < presets::kPerformanceLevels.size(); ++id) {
        // A string_view need not end in a null character, so the length goes along with the
        // pointer.
        const std::string_view name = presets::levelName(presets::kPerformanceLevels[id]);
        auto* radio = new QRadioButton(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), this);
        // The id is given explicitly because QButtonGroup would otherwise assign negative ones,
        // which can't index the list.
        m_levelGroup->addButton(radio, static_cast<int>(id));
        // Id 0 lands in row 4, level with Cancel, id 1 in row 5, and so on.
        grid->addWidget(radio, 4 + static_cast<int>(id), 0);
    }
    // An exclusive group with one button checked keeps one checked, so checkedId() in choice() is
    // never -1, which at() would reject by throwing.
    m_levelGroup->button(0)->setChecked(true);
    fixSize();
    watchKeyReleases();
    m_nameEntry->setFocus();
}

app::PresetExportChoice ExportPresetDialog::choice() const {
    return {.presetName = m_form.presetName(),
            .sponsorCar = m_sponsorCarCheckbox->isChecked(),
            .performanceLevel = presets::kPerformanceLevels.at(static_cast<std::size_t>(m_levelGroup->checkedId()))};
}

void ExportPresetDialog::keyReleasedIn(QObject*) {
    // textChanged has already passed a typed character to m_form when its key comes up, so the
    // form judges the new name here.
    m_form.exportPresetOkToggle();
    okButton()->setEnabled(m_form.okEnabled());
}

void ExportPresetDialog::okClicked() {
    if (const Result<void> ok = m_form.checkOk(); !ok) {
        showRefusal(ok.error());
        return;
    }
    accept();
}

}  // namespace pitvault::ui
