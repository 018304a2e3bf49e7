#include "RestoreBackupDialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "PathBytes.h"

namespace pitvault::ui {

namespace {

// The list is as tall as this many rows, however many more it scrolls through.
constexpr int kRowsShown = 10;
// Room beside the columns for the list's frame and a scroll bar.
constexpr int kListSideRoom = 40;
// The slots column is at most this many average characters wide; a backup that differs in more slots
// than that holds on one line takes more lines, so the dialog stays on the screen and no row is cut.
constexpr int kSlotsColumnCharacters = 72;

// The list's rows as tall as their text wrapped in its column: a tree view asks its delegate for a row's
// height without the column's width, and so gets one line whatever the text.
class WrappedRowsDelegate final : public QStyledItemDelegate {
public:
    explicit WrappedRowsDelegate(QTreeWidget* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem inColumn = option;
        inColumn.rect.setSize(QSize(m_list->columnWidth(index.column()), option.fontMetrics.height()));
        return QStyledItemDelegate::sizeHint(inColumn, index);
    }

private:
    QTreeWidget* m_list;
};

}  // namespace

RestoreBackupDialog::RestoreBackupDialog(const std::vector<app::BackupRow>& rows, QWidget* parent)
    : ModalFormDialog(QStringLiteral("Restore backup"), parent), m_list(new QTreeWidget(this)) {
    m_list->setObjectName(QStringLiteral("backupList"));
    m_list->setRootIsDecorated(false);
    m_list->setWordWrap(true);
    // A backup that differs in many slots is a row of several lines, which scrolling by rows could skip past.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels({QStringLiteral("Made"), QStringLiteral("Slots that differ from the profile")});
    m_list->header()->setSectionsMovable(false);
    for (const app::BackupRow& row : rows) {
        new QTreeWidgetItem(m_list, {displayText(row.time), displayText(row.differences)});
    }
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    m_list->setColumnWidth(
        1, std::min(m_list->columnWidth(1), m_list->fontMetrics().averageCharWidth() * kSlotsColumnCharacters));
    // Only once the columns have their widths, which are those of the text unwrapped.
    m_list->setItemDelegate(new WrappedRowsDelegate(m_list));
    // A row of one line: the time never wraps.
    const int rowHeight =
        std::max(m_list->sizeHintForIndex(m_list->model()->index(0, 0)).height(), fontMetrics().height());
    m_list->setMinimumSize(m_list->columnWidth(0) + m_list->columnWidth(1) + kListSideRoom,
                           m_list->header()->sizeHint().height() + rowHeight * kRowsShown + 2 * m_list->frameWidth());
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
    }
    okButton()->setText(QStringLiteral("Restore"));
    okButton()->setObjectName(QStringLiteral("restoreBtn"));
    okButton()->setEnabled(m_list->currentItem() != nullptr);
    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { okButton()->setEnabled(current != nullptr); });
    // Not on activation, which some desktops give a single click: a restore writes over the profile.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { okClicked(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(new QLabel(QStringLiteral("Put the profile back as it was when this backup was made:"), this));
    layout->addWidget(m_list);
    layout->addLayout(okCancelRow());
    fixSize();
    m_list->setFocus();
}

std::optional<std::size_t> RestoreBackupDialog::choice() const {
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row);
}

void RestoreBackupDialog::okClicked() {
    if (choice()) {
        accept();
    }
}

}  // namespace pitvault::ui
