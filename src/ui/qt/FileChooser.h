#pragma once

#include <QByteArray>
#include <QFileDialog>
#include <QSize>

class QTreeView;

namespace pitvault::ui {

// What the choosers of one run keep of the last one the user closed: its size and its columns. Kept in memory only.
struct ChooserLook {
    QSize size;
    QByteArray columns;
};

// The toolkit's own file chooser, opened wide enough for whole sizes and dates in its detail view, or at the size and
// with the columns the user left the last chooser of the run with; never larger than the screen.
//
// On Windows the chooser is Windows' own dialog instead, the one its players know, with their places and recent
// folders: the class declares no Q_OBJECT, so QFileDialog still takes it for itself and shows the native dialog,
// which sizes itself and never shows the widgets fitted here. The toolkit's chooser is used on Linux and on a
// platform without native dialogs, such as the offscreen one the tests run on.
class FileChooser final : public QFileDialog {
public:
    FileChooser(QWidget* parent, const QString& title, ChooserLook& look);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Sizes and dates get the width of their longest text, and the chooser grows by what its view then lacks.
    void widenForWholeTexts(QTreeView& details);
    // Once the chooser has its size, the names take the width the other columns leave.
    void giveTheNamesTheRest(QTreeView& details);

    ChooserLook& m_look;
};

}  // namespace pitvault::ui
