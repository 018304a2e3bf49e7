#pragma once

#include <QGroupBox>
#include <chrono>
#include <string>
#include <vector>

#include "core/SlotTransfer.h"
#include "library/LibraryRows.h"
#include "library/LibraryScan.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace pitvault::ui {

// Marks a drag of the library's own rows. The library folder is the program's one, so dropped on any library panel
// the rows would only bring the library its own files; dropped on a garage's row, they are imported from there on.
inline const QString kLibraryRowsMimeType = QStringLiteral("application/x-pitvault-library-rows");

class LibraryRowsModel;
class LibraryRowsFilter;
class PathLabel;

// One car file as the library's panel lists it.
struct LibraryPanelRow {
    library::LibraryRow texts;
    // The car file as the scan named it: how the panel's signals name the row.
    std::string path;
    // A Career slot is dragged out with its part inventory file beside it.
    library::CarFileKind kind = library::CarFileKind::MyCarsSlot;
    // Sorts the Modified column, whose text alone would put "n/a" among the times.
    std::chrono::system_clock::time_point modified;
};

// The row of `car` as the scan read it, with the texts made for it.
LibraryPanelRow libraryPanelRow(const library::LibraryCar& car, library::LibraryRow texts);

// The car library beside the garages: its folder, a search, the table of its car files and a note on what the
// folder holds besides. It lists what it is given and tells what the user asks of the files; what the files are and
// what is done with them is for the commands. A file dragged out is the library's file itself, the way a file
// manager drags it, so that a garage row takes it as it takes one dropped from there.
class LibraryPanel final : public QGroupBox {
    Q_OBJECT

public:
    enum Column { Car, Preset, Kind, File, Modified, ColumnCount };

    explicit LibraryPanel(QWidget* parent = nullptr);

    // Replaces the rows and the note under them. The rows chosen whose files are still among them stay chosen,
    // the current one stays current and the first one in sight stays first, so a new scan of the folder moves
    // nothing under the user's eye; none of that is reported as the user's choice.
    void setRows(std::vector<LibraryPanelRow> rows, const std::string& note);
    void setFolder(const std::string& folder);

    // The files of the chosen rows that the search leaves in sight, in the order they are shown.
    std::vector<std::string> chosenPaths() const;

public slots:
    // Puts the cursor in the search field, its text selected so that typing replaces it.
    void focusSearch();

signals:
    // The user made the row of `path` the current one.
    void rowChosen(const std::string& path);
    // Enter, or a double click on a row, with the files of the chosen rows.
    void rowsActivated(const std::vector<std::string>& paths);
    // The Delete key with the files of the chosen rows.
    void removeRequested(const std::vector<std::string>& paths);
    void chooseFolderRequested();
    // Local files dropped on the panel, from a file manager or any program that drags files.
    void filesDropped(const std::vector<std::string>& paths);
    // A slot of one of the program's garages dropped on the panel, with the files written for it where the drag
    // carries them (a window's slot drag does, for a file manager). Like the other drops it is reported while the
    // drop runs: a command that may ask the user something waits until the drop has ended, so that the program the
    // drag came from is not kept waiting.
    void slotDropped(const core::SlotTransfer& slot, const std::vector<std::string>& files);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Each proxy row's file, in the order shown.
    const std::string& pathAt(int shownRow) const;

    PathLabel* m_folder = nullptr;
    QLineEdit* m_search = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_note = nullptr;
    LibraryRowsModel* m_model = nullptr;
    LibraryRowsFilter* m_filter = nullptr;
    // While the program itself moves the current row, which is no choice of the user's: new rows put the choice
    // back, rows leaving the list as the search narrows take it to a neighbour.
    bool m_ownChange = false;
};

}  // namespace pitvault::ui
