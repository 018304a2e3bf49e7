// The floor for the start-up benchmark: a process with a bare Qt window holding one tab widget
// and a list, ending as soon as the window is shown.
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QTabWidget>

#include "QuitWhenShown.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);

    QMainWindow window;
    auto* tabs = new QTabWidget;
    tabs->addTab(new QListWidget, QStringLiteral("List"));
    window.setCentralWidget(tabs);
    const pitvault::bench::QuitWhenShown quit;
    window.show();
    return QApplication::exec();
}
