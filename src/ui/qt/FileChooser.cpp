#include "FileChooser.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <algorithm>
#include <initializer_list>

#include "ScreenRoom.h"

namespace pitvault::ui {

namespace {

// The detail view's columns, in the toolkit's order.
enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

// A name column narrower than this many average characters hides too much of the names.
constexpr int kShortestNameChars = 16;

// The widest texts the file list writes in its size and date columns, as the toolkit writes them in this locale.
QStringList longestSizes() {
    const QLocale locale = QLocale::system();
    QStringList texts;
    for (const qint64 bytes : {qint64{1023}, qint64{1023} * 1024 + 1023, qint64{1023} * 1024 * 1024 + 1023 * 1024}) {
        texts << locale.formattedDataSize(bytes);
    }
    return texts;
}

QStringList longestDates() {
    const QLocale locale = QLocale::system();
    QStringList texts;
    for (const int hour : {10, 22}) {
        texts << locale.toString(QDateTime(QDate(2028, 12, 28), QTime(hour, 58, 58)), QLocale::ShortFormat);
    }
    return texts;
}

}  // namespace

FileChooser::FileChooser(QWidget* parent, const QString& title, ChooserLook& look)
    : QFileDialog(parent, title), m_look(look) {}

void FileChooser::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    auto* details = findChild<QTreeView*>(QStringLiteral("treeView"));
    const bool remembered = m_look.size.isValid();
    if (remembered) {
        resize(m_look.size);
        if (details != nullptr) {
            details->header()->restoreState(m_look.columns);
        }
    } else if (details != nullptr) {
        widenForWholeTexts(*details);
    }
    resize(size().boundedTo(windowRoomOnScreen(*this)));
    if (!remembered && details != nullptr) {
        giveTheNamesTheRest(*details);
    }
    // Placed over the main window again, now at its final size, and wholly on the screen.
    adjustPosition(parentWidget());
    move(placedWithin(frameGeometry(), screen()->availableGeometry()));
}

void FileChooser::widenForWholeTexts(QTreeView& details) {
    QHeaderView* header = details.header();
    // A cell's text as the view lays it out, with the margins the style keeps around it.
    QStyleOptionViewItem cell;
    cell.initFrom(&details);
    cell.font = details.font();
    cell.features = QStyleOptionViewItem::HasDisplay;
    const auto widthFor = [&](Column column, const QStringList& texts) {
        int widest = header->sectionSizeHint(column);
        for (const QString& text : texts) {
            cell.text = text;
            widest =
                std::max(widest, style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), &details).width());
        }
        return widest;
    };
    header->resizeSection(SizeColumn, widthFor(SizeColumn, longestSizes()));
    header->resizeSection(DateColumn, widthFor(DateColumn, longestDates()));
    if (const int lacking = header->length() - details.viewport()->width(); lacking > 0) {
        resize(width() + lacking, height());
    }
}

void FileChooser::giveTheNamesTheRest(QTreeView& details) {
    QHeaderView* header = details.header();
    const int others = header->length() - header->sectionSize(NameColumn);
    header->resizeSection(NameColumn, std::max(details.viewport()->width() - others,
                                               kShortestNameChars * details.fontMetrics().averageCharWidth()));
}

void FileChooser::done(int result) {
    m_look.size = size();
    if (const auto* details = findChild<QTreeView*>(QStringLiteral("treeView")); details != nullptr) {
        m_look.columns = details->header()->saveState();
    }
    QFileDialog::done(result);
}

}  // namespace pitvault::ui
