#include "LibraryPanel.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "PathBytes.h"
#include "SlotDragData.h"
#include "core/SlotFiles.h"
#include "presets/PerformanceTables.h"

namespace pitvault::ui {

namespace {

// Room for the start of a car's name and the start of the next column, which the horizontal scroll bar then brings
// into sight: the panel stands beside the garages in a window that a laptop's screen holds.
constexpr int kMinimumTableWidthChars = 36;
constexpr int kMinimumTableRows = 4;
// The rows the table asks room for at first.
constexpr int kNaturalTableRows = 12;
// The names' columns' first widths, in average characters: enough for the common names.
constexpr int kNameColumnChars = 16;
constexpr int kFileColumnChars = 24;

// The widest of the kinds' texts: every kind of slot file, and a sponsor's preset of each level.
int kindColumnWidth(const QFontMetrics& metrics) {
    library::LibraryCar car;
    int widest = 0;
    const auto measure = [&] {
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(library::carKindText(car))));
    };
    for (const library::CarFileKind kind : {library::CarFileKind::MyCarsSlot, library::CarFileKind::CareerSlot,
                                            library::CarFileKind::CareerSlotWithoutInventory}) {
        car.kind = kind;
        measure();
    }
    car.kind = library::CarFileKind::Preset;
    car.sponsor = true;
    for (const presets::PerformanceLevel level : presets::kPerformanceLevels) {
        car.level = level;
        measure();
    }
    return widest;
}

// A column's width before the user changes it: the kind and the date and time whole, a few characters of the names.
int firstColumnWidth(const QFontMetrics& metrics, int column) {
    const int charWidth = metrics.averageCharWidth();
    // The cell's own margins, which the style keeps about as wide as a character on either side.
    const int margins = 2 * charWidth;
    switch (column) {
        case LibraryPanel::Kind:
            return kindColumnWidth(metrics) + margins;
        case LibraryPanel::File:
            return kFileColumnChars * charWidth;
        case LibraryPanel::Modified:
            return metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00")) + margins;
        default:
            return kNameColumnChars * charWidth;
    }
}

QString columnTitle(int column) {
    static const std::array<QString, LibraryPanel::ColumnCount> titles{QStringLiteral("Car"), QStringLiteral("Preset"),
                                                                       QStringLiteral("Kind"), QStringLiteral("File"),
                                                                       QStringLiteral("Modified")};
    return titles[static_cast<std::size_t>(column)];
}

// What a drop on the panel brings: a garage's slot rather than the files written for its drag, else local files;
// nothing for the library's own rows, nor for anything but local files.
struct Drop {
    std::optional<core::SlotTransfer> slot;
    std::vector<std::string> files;

    bool bringsAnything() const { return slot || !files.empty(); }
};

Drop dropOf(const QMimeData* data) {
    if (data == nullptr || data->hasFormat(kLibraryRowsMimeType)) {
        return {};
    }
    return {.slot = draggedSlot(data), .files = draggedFiles(data)};
}

}  // namespace

LibraryPanelRow libraryPanelRow(const library::LibraryCar& car, library::LibraryRow texts) {
    return {.texts = std::move(texts), .path = car.path, .kind = car.kind, .modified = car.modified};
}

// The library folder on one line, cut in the middle to fit: a path keeps both where it starts and the folder's own
// name. The whole path is in its tooltip.
class PathLabel final : public QLabel {
public:
    PathLabel() {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    void setPath(const QString& path) {
        m_path = path;
        setToolTip(path);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    void fit() { setText(fontMetrics().elidedText(m_path, Qt::ElideMiddle, contentsRect().width())); }

    QString m_path;
};

// Asks for room to show every column at its first width, and a dozen rows.
class LibraryTable final : public QTableView {
public:
    LibraryTable() {
        // Rows of one line of text as the style draws a list's item, with a quarter line of air that a row of
        // several columns reads better with; the header's default height is made for a header's buttons.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.text = QStringLiteral("0000-00-00 00:00");
        const int rowHeight = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height() +
                              fontMetrics().height() / 4;
        verticalHeader()->setMinimumSectionSize(rowHeight);
        verticalHeader()->setDefaultSectionSize(rowHeight);
    }

    QSize sizeHint() const override {
        int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
        for (int column = 0; column < LibraryPanel::ColumnCount; ++column) {
            width += firstColumnWidth(fontMetrics(), column);
        }
        return {width, 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                           kNaturalTableRows * verticalHeader()->defaultSectionSize()};
    }
};

// The rows as given, with the texts they show made once: a sort compares them many times over.
class LibraryRowsModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<LibraryPanelRow> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        m_shown.clear();
        m_shown.reserve(m_rows.size());
        for (const LibraryPanelRow& row : m_rows) {
            m_shown.push_back({displayText(row.texts.car), displayText(row.texts.preset), displayText(row.texts.kind),
                               displayText(row.texts.file), displayText(row.texts.modified)});
        }
        endResetModel();
    }

    const LibraryPanelRow& row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    const QString& shown(int row, int column) const {
        return m_shown[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : LibraryPanel::ColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) {
            return {};
        }
        return shown(index.row(), index.column());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal) {
            return QAbstractTableModel::headerData(section, orientation, role);
        }
        if (role == Qt::DisplayRole) {
            return columnTitle(section);
        }
        // The first click on Modified shows the files changed last at the top.
        if (role == Qt::InitialSortOrderRole && section == LibraryPanel::Modified) {
            return static_cast<int>(Qt::DescendingOrder);
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
    }

    // The files of the rows as a file manager drags them, each row once: a Career slot file with its part inventory
    // file, which a garage's row takes together as one slot.
    QMimeData* mimeData(const QModelIndexList& indexes) const override {
        std::vector<int> rows;
        rows.reserve(static_cast<std::size_t>(indexes.size()));
        for (const QModelIndex& index : indexes) {
            rows.push_back(index.row());
        }
        std::ranges::sort(rows);
        rows.erase(std::ranges::unique(rows).begin(), rows.end());
        QList<QUrl> urls;
        for (const int shown : rows) {
            const LibraryPanelRow& car = row(shown);
            urls.append(QUrl::fromLocalFile(pathToQt(car.path)));
            if (car.kind == library::CarFileKind::CareerSlot) {
                urls.append(QUrl::fromLocalFile(pathToQt(core::partInventoryPath(car.path))));
            }
        }
        auto* data = new QMimeData;
        data->setUrls(urls);
        data->setData(kLibraryRowsMimeType, QByteArray());
        return data;
    }

private:
    std::vector<LibraryPanelRow> m_rows;
    std::vector<std::array<QString, LibraryPanel::ColumnCount>> m_shown;
};

// The rows the search leaves, in the order of the column sorted by: a time for Modified, the text for the others.
class LibraryRowsFilter final : public QSortFilterProxyModel {
public:
    LibraryRowsFilter(const LibraryRowsModel& rows, QObject* parent) : QSortFilterProxyModel(parent), m_rows(rows) {}

    void setSearch(std::string search) {
        if (search != m_search) {
            m_search = std::move(search);
            invalidateFilter();
        }
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex&) const override {
        return library::rowMatches(m_rows.row(sourceRow).texts, m_search);
    }

    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        if (left.column() == LibraryPanel::Modified) {
            return m_rows.row(left.row()).modified < m_rows.row(right.row()).modified;
        }
        return m_rows.shown(left.row(), left.column())
                   .compare(m_rows.shown(right.row(), right.column()), Qt::CaseInsensitive) < 0;
    }

private:
    const LibraryRowsModel& m_rows;
    std::string m_search;
};

LibraryPanel::LibraryPanel(QWidget* parent) : QGroupBox(QStringLiteral("Car library"), parent) {
    setObjectName(QStringLiteral("libraryPanel"));
    setAcceptDrops(true);

    m_folder = new PathLabel;
    m_folder->setObjectName(QStringLiteral("libraryFolderLabel"));
    auto* choose = new QPushButton(QStringLiteral("Choose library folder..."));
    choose->setObjectName(QStringLiteral("chooseLibraryFolderBtn"));
    connect(choose, &QPushButton::clicked, this, &LibraryPanel::chooseFolderRequested);

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("librarySearch"));
    m_search->setPlaceholderText(QStringLiteral("Search cars"));
    m_search->setClearButtonEnabled(true);
    // A file dropped here is for the library, not a text to search for.
    m_search->setAcceptDrops(false);

    m_model = new LibraryRowsModel(this);
    m_filter = new LibraryRowsFilter(*m_model, this);
    m_filter->setSourceModel(m_model);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_ownChange = true;
        m_filter->setSearch(text.toStdString());
        m_ownChange = false;
    });

    m_table = new LibraryTable;
    m_table->setObjectName(QStringLiteral("libraryTable"));
    m_table->setModel(m_filter);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    // The rows go out as files; what is dropped on the table goes to the panel.
    m_table->setDragDropMode(QAbstractItemView::DragOnly);
    m_table->setDefaultDropAction(Qt::CopyAction);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(Car, Qt::AscendingOrder);
    QHeaderView* header = m_table->horizontalHeader();
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(true);
    for (int column = 0; column < ColumnCount; ++column) {
        header->resizeSection(column, firstColumnWidth(m_table->fontMetrics(), column));
    }
    m_table->setMinimumSize(kMinimumTableWidthChars * m_table->fontMetrics().averageCharWidth(),
                            header->sizeHint().height() +
                                kMinimumTableRows * m_table->verticalHeader()->defaultSectionSize() +
                                2 * m_table->frameWidth());

    // The table's own keys, away from the search field, where Enter and Delete edit the text.
    auto* activate = new QAction(m_table);
    activate->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    activate->setShortcutContext(Qt::WidgetShortcut);
    m_table->addAction(activate);
    const auto activateChosen = [this] {
        if (std::vector<std::string> paths = chosenPaths(); !paths.empty()) {
            emit rowsActivated(paths);
        }
    };
    connect(activate, &QAction::triggered, this, activateChosen);
    connect(m_table, &QAbstractItemView::doubleClicked, this, activateChosen);
    auto* remove = new QAction(m_table);
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    m_table->addAction(remove);
    connect(remove, &QAction::triggered, this, [this] {
        if (std::vector<std::string> paths = chosenPaths(); !paths.empty()) {
            emit removeRequested(paths);
        }
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_ownChange && current.isValid()) {
                    emit rowChosen(pathAt(current.row()));
                }
            });

    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("libraryNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_note->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_folder);
    layout->addWidget(choose, 0, Qt::AlignLeft);
    layout->addWidget(m_search);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_note);
}

const std::string& LibraryPanel::pathAt(int shownRow) const {
    return m_model->row(m_filter->mapToSource(m_filter->index(shownRow, 0)).row()).path;
}

std::vector<std::string> LibraryPanel::chosenPaths() const {
    std::vector<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    std::ranges::sort(rows);
    std::vector<std::string> paths;
    paths.reserve(rows.size());
    for (const int row : rows) {
        paths.push_back(pathAt(row));
    }
    return paths;
}

void LibraryPanel::setRows(std::vector<LibraryPanelRow> rows, const std::string& note) {
    const std::vector<std::string> chosen = chosenPaths();
    const std::unordered_set<std::string_view> wasChosen(chosen.begin(), chosen.end());
    const QModelIndex current = m_table->currentIndex();
    const std::optional<std::string> currentPath =
        current.isValid() ? std::optional(pathAt(current.row())) : std::nullopt;
    const QModelIndex top = m_table->indexAt(QPoint(0, 0));
    const std::optional<std::string> topPath = top.isValid() ? std::optional(pathAt(top.row())) : std::nullopt;
    const int scrolled = m_table->verticalScrollBar()->value();

    m_ownChange = true;
    m_model->setRows(std::move(rows));
    QItemSelection selection;
    QModelIndex newCurrent;
    QModelIndex newTop;
    const int count = m_filter->rowCount();
    // The chosen rows are put back as runs of rows, each one range: a few thousand rows chosen one by one would
    // take a while.
    int runStart = -1;
    for (int row = 0; row <= count; ++row) {
        const std::string* path = row < count ? &pathAt(row) : nullptr;
        const bool chosenRow = path != nullptr && wasChosen.contains(*path);
        if (chosenRow && runStart < 0) {
            runStart = row;
        } else if (!chosenRow && runStart >= 0) {
            selection.select(m_filter->index(runStart, 0), m_filter->index(row - 1, ColumnCount - 1));
            runStart = -1;
        }
        if (path != nullptr && currentPath && *path == *currentPath) {
            newCurrent = m_filter->index(row, current.column());
        }
        if (path != nullptr && topPath && *path == *topPath) {
            newTop = m_filter->index(row, 0);
        }
    }
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (newCurrent.isValid()) {
        m_table->selectionModel()->setCurrentIndex(newCurrent, QItemSelectionModel::NoUpdate);
    }
    m_ownChange = false;

    // The scroll bar's range follows the new rows only once they are laid out.
    m_table->doItemsLayout();
    if (newTop.isValid()) {
        m_table->scrollTo(newTop, QAbstractItemView::PositionAtTop);
    } else {
        m_table->verticalScrollBar()->setValue(scrolled);
    }

    m_note->setText(displayText(note));
    m_note->setVisible(!note.empty());
}

void LibraryPanel::setFolder(const std::string& folder) {
    m_folder->setPath(displayText(folder));
}

void LibraryPanel::focusSearch() {
    m_search->setFocus(Qt::ShortcutFocusReason);
    m_search->selectAll();
}

void LibraryPanel::dragEnterEvent(QDragEnterEvent* event) {
    if (!dropOf(event->mimeData()).bringsAnything()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void LibraryPanel::dropEvent(QDropEvent* event) {
    Drop drop = dropOf(event->mimeData());
    if (!drop.bringsAnything()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (drop.slot) {
        emit slotDropped(*drop.slot, drop.files);
    } else {
        emit filesDropped(drop.files);
    }
}

}  // namespace pitvault::ui
