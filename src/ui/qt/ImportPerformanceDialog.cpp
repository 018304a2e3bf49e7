/*
 * Offers the sources of performance data for an imported preset as radio buttons and returns the
 * selected one. The table in the constructor sets the order on screen, and m_choices keeps the
 * same order, so a button's group id leads choice() back to its value.
 */
#include "ImportPerformanceDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "app/Prompts.h"

namespace pitvault::ui {

ImportPerformanceDialog::ImportPerformanceDialog(const std::string& detectedLevelName, QWidget* parent)
    : ModalFormDialog(QStringLiteral("Import preset to slot"), parent), m_choiceGroup(new QButtonGroup(this)) {
    using enum app::PerformanceChoice;
    const std::pair<QString, app::PerformanceChoice> choices[] = {
        {QStringLiteral("Detect automatically (%1)").arg(QString::fromStdString(detectedLevelName)), DetectFromFile},
        {QStringLiteral("Don't set performance data"), KeepSlotsBlock},
        {QStringLiteral("Stock"), Stock},
        {QStringLiteral("Level 1"), Level1},
        {QStringLiteral("Level 2"), Level2},
        {QStringLiteral("Level 3"), Level3},
    };
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    grid->addWidget(new QLabel(QStringLiteral("Select performance level of imported preset"), this), 0, 0);
    // The size of m_choices serves twice: before push_back it is the button's id, after it the
    // grid row. The first button gets id 0 and row 1, under the heading in row 0; the sixth gets
    // id 5 and row 6.
    for (const auto& [text, choice] : choices) {
        auto* radio = new QRadioButton(text, this);
        m_choiceGroup->addButton(radio, static_cast<int>(m_choices.size()));
        m_choices.push_back(choice);
        grid->addWidget(radio, static_cast<int>(m_choices.size()), 0);
    }
    grid->addWidget(okButton(), 1, 1);
    grid->addWidget(cancelButton(), 2, 1);
    // Checking a button up front means the exclusive group always has a valid id for choice() to
    // look up.
    m_choiceGroup->button(0)->setChecked(true);
    fixSize();
    m_choiceGroup->button(0)->setFocus();
}

app::PerformanceChoice ImportPerformanceDialog::choice() const {
    return m_choices.at(static_cast<std::size_t>(m_choiceGroup->checkedId()));
}

void ImportPerformanceDialog::okClicked() {
    // Any checked button is a complete answer, so there is nothing to check first.
    accept();
}

}  // namespace pitvault::ui
