// Pitvault as it starts, on the profile named on its command line, which drags the third My Cars row out as soon
// as the profile is open and then says "dragged" on its output and runs on; the test that starts it ends it with
// SIGTERM, as the system or the session would.
//
//   pitvault_termination_probe PROFILE
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "ui/qt/GarageList.h"
#include "ui/qt/ProgramStart.h"
#include "ui/qt/SlotDragAndDrop.h"

using namespace pitvault;

namespace {

constexpr int kRow = 2;
constexpr int kMyCarsRows = 20;
constexpr int kPollMs = 10;

// The window's drags once its list shows the open profile; none before.
bool dragOnceOpen() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* list = window->findChild<ui::GarageList*>(QStringLiteral("myCarsListbox"));
        auto* drags = window->findChild<ui::SlotDragAndDrop*>();
        if (list != nullptr && drags != nullptr && list->isEnabled() && list->count() == kMyCarsRows) {
            // The offscreen platform ends the drag at once, dropped nowhere: its folder stays for the run.
            drags->dragRow(app::Garage::MyCars, list, kRow);
            std::puts("dragged");
            std::fflush(stdout);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    return ui::runProgram(argc, argv, [] {
        auto* poll = new QTimer(QCoreApplication::instance());
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            if (dragOnceOpen()) {
                poll->stop();
            }
        });
        poll->start(kPollMs);
    });
}
