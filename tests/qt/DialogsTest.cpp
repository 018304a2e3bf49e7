/*
 * Drives the program's dialogs with simulated keys and clicks and checks what the user would see
 * and what the caller would get back. Most tests build a dialog directly, show it through
 * showActive() without a modal loop, find its widgets by object name and read its result once it
 * has closed. StoreScript takes the place of the store behind the Add XNAME dialog, and
 * takeRefusal() reads and closes the error box of a refused OK. The last test goes through
 * QtPrompts instead, where whileModal() has to act from inside the dialog's own event loop.
 */
#include "DialogsTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <vector>

#include "ui/qt/AddXnameDialog.h"
#include "ui/qt/ExportPresetDialog.h"
#include "ui/qt/ImportPerformanceDialog.h"
#include "ui/qt/QtPrompts.h"
#include "ui/qt/RestoreBackupDialog.h"
#include "ui/qt/SerializedXnameDialog.h"

namespace pitvault::ui {

namespace {

const char* const kEnter = "Please enter the XNAME and hash to add.\n";
// The dialog shows the message it is handed unchanged, line breaks included; the first test
// compares the label with this very text.
const char* const kUnknownCar =
    "Car XNAME does not exist in current lists, please add them.\nEnter the XNAME and hash to add.\n";

// Null when no child has that name and type. text() and okEnabled() use the result unchecked, so
// they need a name that the dialog has.
template <typename Widget>
Widget* child(const QWidget& dialog, const char* objectName) {
    return dialog.findChild<Widget*>(QLatin1String(objectName));
}

QString text(const QWidget& dialog, const char* objectName) {
    return child<QLineEdit>(dialog, objectName)->text();
}

bool okEnabled(const QWidget& dialog) {
    return child<QPushButton>(dialog, "okBtn")->isEnabled();
}

// The style of desktops where one click on a row activates it.
class SingleClickActivates final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Only this hint is overridden; every other one goes to the base style, so the list
        // otherwise behaves as usual.
        if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Shown and active as the user meets it, without the modal loop of exec().
bool showActive(QWidget& dialog) {
    // The tests ask which widget has the focus, and Qt reports one only in the active window, so
    // the activation is waited for. Callers verify the result before they send any key.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    return QTest::qWaitForWindowActive(&dialog);
}

// The refusal box the dialog shows, closed again; empty when there is none.
QString takeRefusal(const QWidget& dialog) {
    // The click or key that raised the box has returned by now with the box still open, so it can
    // be read here without a modal loop. Title and text come back joined, as in "Error: ...".
    for (QMessageBox* box : dialog.findChildren<QMessageBox*>()) {
        if (box->isVisible()) {
            const QString shown = box->windowTitle() + QStringLiteral(": ") + box->text();
            box->close();
            return shown;
        }
    }
    return {};
}

// For captions that the tests look up by their wording and not by an object name.
QStringList labelTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        texts << label->text();
    }
    return texts;
}

// A dialog that nobody may resize, at least as large as asked.
bool hasFixedSizeOfAtLeast(const QWidget& dialog, QSize minimum) {
    // Equal minimum and maximum sizes are what keeps the user from resizing. The size asked for is
    // a lower bound only, so a dialog that needs more room for its text still passes.
    return dialog.minimumSize() == dialog.maximumSize() && dialog.width() >= minimum.width() &&
           dialog.height() >= minimum.height();
}

// The cell as a point with the column as x and the row as y, so QPoint(1, 3) is the second column
// of the fourth row. It stays (-1, -1) when the dialog has no grid layout or the widget is not
// directly in it.
QPoint gridCell(const QWidget& dialog, QWidget* widget) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    if (grid != nullptr) {
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
    }
    return {column, row};
}

// The pixels of `button` in the highlight colour, its outline and the two pixels inside it left out: the ring that
// marks the focus, where there is one.
int focusRingPixels(QWidget& button) {
    const QImage image = button.grab().toImage();
    const QColor highlight = button.palette().color(QPalette::Highlight);
    int count = 0;
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            // Only the exact highlight colour counts, so a pixel blended at a rounded corner adds
            // nothing. Callers therefore compare with zero and not with a certain number.
            count += image.pixelColor(x, y) == highlight ? 1 : 0;
        }
    }
    return count;
}

// Stands in for the user table: records what OK hands over and answers with a scripted failure.
struct StoreScript {
    std::vector<app::XnameFields> stored;
    std::optional<std::string> failure;

    // The callback keeps a pointer to this script, so the script must outlive the dialog that
    // holds it; the tests declare it first for that reason.
    app::StoreXnameFields callback() {
        return [this](const app::XnameFields& entry) -> Result<void> {
            // Recorded before the failure is looked at, so a refused entry is in `stored` as well.
            stored.push_back(entry);
            if (failure) {
                return fail(*failure);
            }
            return {};
        };
    }
};

// Runs `act` on the modal dialog that `open` shows, then returns what `open` returned. Any modal window still open
// after five seconds is rejected, so a test can fail but never hang.
template <typename Result>
Result whileModal(const std::function<Result()>& open, const std::function<void(QWidget*)>& act) {
    // `open` blocks until its dialog closes, so the work is done by a timer that fires inside the
    // dialog's event loop. It has to be started before `open` is called, and it ends with this
    // function.
    QTimer poll;
    QElapsedTimer clock;
    bool acted = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        if (!acted) {
            // Set before `act` runs: simulated input can process events, and a timer shot in the
            // middle of it must not start `act` a second time.
            acted = true;
            act(modal);
        } else if (clock.hasExpired(5000)) {
            // Makes the blocked `open` return as if the user had cancelled, which lets the
            // caller's checks run and fail.
            qobject_cast<QDialog*>(modal)->reject();
        }
    });
    clock.start();
    poll.start(10);
    return open();
}

}  // namespace

void DialogsTest::addXnameOpensWithTheCallersValues() {
    StoreScript store;
    // The last value says whether OK starts enabled: false here, true for the import below.
    AddXnameDialog fromSlot({kUnknownCar, "", "0x12345678", false}, store.callback(), nullptr);
    QVERIFY(showActive(fromSlot));
    QCOMPARE(fromSlot.windowTitle(), QStringLiteral("Add car XNAME and hash"));
    QCOMPARE(child<QLabel>(fromSlot, "messageLabel")->text(), QString::fromLatin1(kUnknownCar));
    QVERIFY(labelTexts(fromSlot).contains(QStringLiteral("XNAME")));
    QVERIFY(labelTexts(fromSlot).contains(QStringLiteral("Hash")));
    QCOMPARE(text(fromSlot, "xnameEntry"), QString());
    QCOMPARE(text(fromSlot, "hashEntry"), QStringLiteral("0x12345678"));
    QVERIFY(!okEnabled(fromSlot));
    // The hash is already known, so the cursor waits in the field that is still to be filled.
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(fromSlot, "xnameEntry"));
    QVERIFY(hasFixedSizeOfAtLeast(fromSlot, {350, 150}));
    QCOMPARE(fromSlot.layout()->contentsMargins(), QMargins(5, 5, 5, 5));
    const auto* ok = child<QPushButton>(fromSlot, "okBtn");
    const auto* cancel = child<QPushButton>(fromSlot, "cancelBtn");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QVERIFY(ok->x() < cancel->x());
    // QRect::right() is the last pixel inside the rectangle. In a dialog 350 pixels wide the
    // margin takes columns 345 to 349, so Cancel has to reach column 344 = 350 - 5 - 1.
    QVERIFY(cancel->geometry().right() >= fromSlot.width() - 5 - 1);

    // A preset import opens with the preset's XNAME, the hash of it and OK enabled.
    AddXnameDialog fromImport({kUnknownCar, "mycar", "", true}, store.callback(), nullptr);
    QCOMPARE(text(fromImport, "xnameEntry"), QStringLiteral("mycar"));
    // The caller gave no hash; the dialog worked it out from the name before any key was pressed.
    QCOMPARE(text(fromImport, "hashEntry"), QStringLiteral("0x9B294E03"));
    QVERIFY(okEnabled(fromImport));
    // Only a slot that shows its hash has one for a typed name to miss.
    QVERIFY(!fromImport.findChild<QLabel*>(QStringLiteral("slotHashNoteLabel")));
}

void DialogsTest::addXnameHashFollowsTheNameAsStored() {
    StoreScript store;
    AddXnameDialog dialog({kUnknownCar, "", "0x12345678", false}, store.callback(), nullptr);
    QVERIFY(showActive(dialog));
    auto* xname = child<QLineEdit>(dialog, "xnameEntry");
    auto* hash = child<QLineEdit>(dialog, "hashEntry");

    const auto* note = child<QLabel>(dialog, "slotHashNoteLabel");
    // The note's label exists from the start, because this dialog was opened with a slot's hash,
    // but it has no text until a typed name misses that hash.
    QVERIFY(note);
    QCOMPARE(note->text(), QString());

    // The name is stored upper-cased, so its hash is the one of RX7, which is not this slot's.
    QTest::keyClicks(xname, QStringLiteral("rx7"));
    QCOMPARE(hash->text(), QStringLiteral("0x00DC0000"));
    QVERIFY(okEnabled(dialog));
    QCOMPARE(note->text(), QStringLiteral("The hash of RX7 is 0x00DC0000, not the slot's 0x12345678: the XNAME is "
                                          "probably mistyped."));
    QVERIFY(note->isVisible());
    // The note appears after the dialog has got its size, so room for it must have been there from
    // the start or its text would be cut off.
    QVERIFY(note->geometry().bottom() <= dialog.height());

    // A hash typed by hand stands until the next key released in the XNAME field, even one that changes nothing.
    hash->selectAll();
    QTest::keyClicks(hash, QStringLiteral("1"));
    QCOMPARE(hash->text(), QStringLiteral("1"));
    // The arrow key leaves the text as it is, which shows that the release of a key sets the hash
    // and not a change of the name.
    QTest::keyClick(xname, Qt::Key_Left);
    QCOMPARE(hash->text(), QStringLiteral("0x00DC0000"));

    // Emptying the name keeps the hash and disables OK.
    xname->selectAll();
    QTest::keyClick(xname, Qt::Key_Backspace);
    QCOMPARE(xname->text(), QString());
    QCOMPARE(hash->text(), QStringLiteral("0x00DC0000"));
    QVERIFY(!okEnabled(dialog));
}

void DialogsTest::addXnameFieldsRefuseEditsTheirRulesForbid() {
    StoreScript store;
    AddXnameDialog dialog({kEnter, "", "", false}, store.callback(), nullptr);
    QVERIFY(showActive(dialog));
    auto* xname = child<QLineEdit>(dialog, "xnameEntry");
    auto* hash = child<QLineEdit>(dialog, "hashEntry");

    // Typed keys are judged one by one: the space and the hyphen are dropped and the characters
    // around them go in.
    QTest::keyClicks(xname, QStringLiteral("RX -7"));
    QCOMPARE(xname->text(), QStringLiteral("RX7"));
    // Letters and digits outside ASCII pass as well. insert() acts as a single edit, as a paste
    // does.
    xname->insert(QStringLiteral("é٣"));
    QCOMPARE(xname->text(), QStringLiteral("RX7é٣"));
    // A paste is judged by its first character alone.
    xname->insert(QStringLiteral("-AB"));
    QCOMPARE(xname->text(), QStringLiteral("RX7é٣"));
    // The underscore is allowed as a first character, so the whole text goes in, hyphen included,
    // whereas the one before was refused whole for its leading hyphen.
    xname->insert(QStringLiteral("_A-B"));
    QCOMPARE(xname->text(), QStringLiteral("RX7é٣_A-B"));
    // The hyphen that came in with the paste can't be deleted on its own.
    xname->setCursorPosition(8);
    // The hyphen is at index 7, so with the cursor at 8 it is what Backspace would remove. The
    // refusal leaves both the text and the cursor alone.
    QTest::keyClick(xname, Qt::Key_Backspace);
    QCOMPARE(xname->text(), QStringLiteral("RX7é٣_A-B"));
    QCOMPARE(xname->cursorPosition(), 8);

    xname->clear();
    QTest::keyClicks(xname, QString(33, u'A'));
    // The 33rd character is refused, and the 32 before it stay.
    QCOMPARE(xname->text(), QString(32, u'A'));

    // The keys released in the XNAME field have filled in a hash, which would otherwise stand
    // before the typed text.
    hash->clear();
    QTest::keyClicks(hash, QStringLiteral("0X5g"));
    // The capital X and the g are refused one at a time, so only 0 and 5 are left. The lower-case
    // x of the next text is accepted.
    QCOMPARE(hash->text(), QStringLiteral("05"));
    hash->clear();
    QTest::keyClicks(hash, QStringLiteral("0x5E3748BE1"));
    // Ten characters, the prefix and eight digits, are the limit; the final 1 is the eleventh.
    QCOMPARE(hash->text(), QStringLiteral("0x5E3748BE"));
}

void DialogsTest::addXnameReturnStoresOnlyWhileOkIsEnabled() {
    StoreScript store;
    AddXnameDialog dialog({kEnter, "", "", false}, store.callback(), nullptr);
    QVERIFY(showActive(dialog));
    auto* xname = child<QLineEdit>(dialog, "xnameEntry");

    // The name is still empty and OK disabled, so Return must neither close the dialog nor reach
    // the store.
    QTest::keyClick(xname, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QVERIFY(store.stored.empty());

    QTest::keyClicks(xname, QStringLiteral("mycar"));
    // Return acts as OK wherever the focus is, also on Cancel.
    child<QPushButton>(dialog, "cancelBtn")->setFocus();
    // A focused button would normally take Return as its own click, and here that would cancel and
    // store nothing.
    QTest::keyClick(child<QPushButton>(dialog, "cancelBtn"), Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(store.stored.size(), std::size_t{1});
    // The name is handed over as typed and not in upper case.
    QCOMPARE(store.stored[0].xname, std::string("mycar"));
    QCOMPARE(store.stored[0].hashText, std::string("0x9B294E03"));
    QCOMPARE(dialog.entry().xname, std::string("mycar"));
}

void DialogsTest::addXnameEscapeAndCloseButtonCancel() {
    StoreScript store;
    for (const bool escape : {true, false}) {
        // OK is enabled from the start, so the empty store at the end is due to the cancelling and
        // not to a disabled button. Each way of leaving gets a fresh dialog.
        AddXnameDialog dialog({kUnknownCar, "rx7", "", true}, store.callback(), nullptr);
        QVERIFY(showActive(dialog));
        if (escape) {
            // Sent to a field and not to the dialog, since Escape has to work from wherever the
            // user is typing.
            QTest::keyClick(child<QLineEdit>(dialog, "hashEntry"), Qt::Key_Escape);
        } else {
            QVERIFY(dialog.close());
        }
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QVERIFY(store.stored.empty());
}

void DialogsTest::addXnameRefusedOkKeepsTheDialogAsItWas() {
    StoreScript store;
    AddXnameDialog dialog({kEnter, "", "", false}, store.callback(), nullptr);
    QVERIFY(showActive(dialog));
    auto* xname = child<QLineEdit>(dialog, "xnameEntry");
    auto* hash = child<QLineEdit>(dialog, "hashEntry");
    QTest::keyClicks(xname, QStringLiteral("RX7"));
    hash->selectAll();
    // The prefix alone passes the rule for typing, because it is how a hash begins, but it is no
    // number. Only OK can find that out.
    QTest::keyClicks(hash, QStringLiteral("0x"));

    QTest::mouseClick(child<QPushButton>(dialog, "okBtn"), Qt::LeftButton);
    QCOMPARE(takeRefusal(dialog), QStringLiteral("Error: The hash must be a hexadecimal number, such as 0x5E3748BE."));
    QVERIFY(dialog.isVisible());
    QCOMPARE(xname->text(), QStringLiteral("RX7"));
    QCOMPARE(hash->text(), QStringLiteral("0x"));
    // The dialog checks the hash itself before it calls the store.
    QVERIFY(store.stored.empty());

    // What the store itself refuses is told the same way.
    store.failure = "Pitvault_userXnames.json is corrupted or misconfigured.";
    // A key released in the XNAME field puts the hash of RX7 back in place of the bare "0x".
    // Without it the dialog's own check would refuse again and the store would not be asked.
    QTest::keyClick(xname, Qt::Key_End);
    QTest::mouseClick(child<QPushButton>(dialog, "okBtn"), Qt::LeftButton);
    QCOMPARE(takeRefusal(dialog), QStringLiteral("Error: Pitvault_userXnames.json is corrupted or misconfigured."));
    QVERIFY(dialog.isVisible());
    // One entry although it was refused, because StoreScript records before it answers.
    QCOMPARE(store.stored.size(), std::size_t{1});
}

void DialogsTest::exportPresetOpensWithTheFileName() {
    // The name taken from the file is not judged by the rule that typing in the field must pass.
    ExportPresetDialog dialog("-my build.v2", "SKYLINE", nullptr);
    QVERIFY(showActive(dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Export slot as preset"));
    auto* name = child<QLineEdit>(dialog, "presetNameEntry");
    QCOMPARE(name->text(), QStringLiteral("-my build.v2"));
    QCOMPARE(QApplication::focusWidget(), name);
    // Room for 50 digits, measured in the field's own font so that the check holds for whatever
    // font is in use.
    QVERIFY(name->width() >= name->fontMetrics().horizontalAdvance(QString(50, u'0')));
    QVERIFY(!child<QCheckBox>(dialog, "sponsorCarCheckbox")->isChecked());
    QVERIFY(!okEnabled(dialog));
    // No minimum matters here, only that the size is fixed.
    QVERIFY(hasFixedSizeOfAtLeast(dialog, {0, 0}));
    QCOMPARE(dialog.layout()->contentsMargins(), QMargins(5, 5, 5, 5));

    const QStringList labels = labelTexts(dialog);
    QVERIFY(labels.contains(QStringLiteral("Enter preset name (up to 32 characters)")));
    QVERIFY(labels.contains(QStringLiteral("Performance level")));
    QVERIFY(labels.contains(QStringLiteral("Letters, digits and _; the game shows it in capitals")));
    QCOMPARE(gridCell(dialog, name), QPoint(0, 1));
    QCOMPARE(gridCell(dialog, child<QCheckBox>(dialog, "sponsorCarCheckbox")), QPoint(0, 2));
    QCOMPARE(gridCell(dialog, child<QPushButton>(dialog, "okBtn")), QPoint(1, 3));
    QCOMPARE(gridCell(dialog, child<QPushButton>(dialog, "cancelBtn")), QPoint(1, 4));
    QStringList radios;
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>()) {
        // Text, grid row and state in one string, such as "Stock@4 checked", so a single
        // comparison covers the order, the place and the selection of all the buttons.
        radios << QStringLiteral("%1@%2%3")
                      .arg(radio->text())
                      .arg(gridCell(dialog, radio).y())
                      .arg(radio->isChecked() ? QStringLiteral(" checked") : QString());
    }
    QCOMPARE(radios, QStringList({"Stock@4 checked", "Level 1@5", "Level 2@6", "Level 3@7"}));

    // Any key released enables OK for the pre-filled name.
    QTest::keyClick(name, Qt::Key_End);
    QVERIFY(okEnabled(dialog));
}

void DialogsTest::exportPresetReturnGivesTheChoices() {
    ExportPresetDialog dialog("my build.v2", "SKYLINE", nullptr);
    QVERIFY(showActive(dialog));
    auto* name = child<QLineEdit>(dialog, "presetNameEntry");
    // No key has been released in the field yet, so OK is disabled when Return arrives and the
    // dialog stays open.
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(dialog.isVisible());

    // Only what is typed is judged: the space and the dot of the pre-filled name stay, and "_x" is
    // added behind them.
    QTest::keyClicks(name, QStringLiteral("_x"));
    child<QCheckBox>(dialog, "sponsorCarCheckbox")->click();
    const QList<QRadioButton*> radios = dialog.findChildren<QRadioButton*>();
    using enum presets::PerformanceLevel;
    // Matched by index with the radio buttons, whose order the test above checks.
    const presets::PerformanceLevel levels[] = {Stock, Level1, Level2, Level3};
    QCOMPARE(radios.size(), 4);
    QCOMPARE(dialog.choice().performanceLevel, Stock);
    for (int i = 0; i < radios.size(); ++i) {
        radios.at(i)->click();
        QCOMPARE(dialog.choice().performanceLevel, levels[i]);
    }
    // The loop ended on Level 3 and the dialog opened on Stock, so Level 2 can come back only if
    // this click counted.
    radios.at(2)->click();
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Read after the dialog has closed, as a caller does once exec() has returned; the fields must
    // still hold their values.
    const app::PresetExportChoice choice = dialog.choice();
    QCOMPARE(QString::fromStdString(choice.presetName), QStringLiteral("my build.v2_x"));
    QVERIFY(choice.sponsorCar);
    QCOMPARE(choice.performanceLevel, Level2);

    ExportPresetDialog cancelled("my build", "SKYLINE", nullptr);
    QVERIFY(showActive(cancelled));
    QTest::keyClick(child<QLineEdit>(cancelled, "presetNameEntry"), Qt::Key_Escape);
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    QVERIFY(!cancelled.isVisible());
}

void DialogsTest::exportPresetRefusesNonAsciiNames() {
    ExportPresetDialog dialog("my build", "SKYLINE", nullptr);
    QVERIFY(showActive(dialog));
    auto* name = child<QLineEdit>(dialog, "presetNameEntry");
    name->insert(QStringLiteral("é"));
    QCOMPARE(name->text(), QStringLiteral("my buildé"));
    // insert() releases no key, so one is needed to enable OK before Return can be refused for the
    // name itself.
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(takeRefusal(dialog),
             QStringLiteral("Error: The preset name may hold ASCII characters only, as the game's preset files do."));
    QVERIFY(dialog.isVisible());
    QCOMPARE(name->text(), QStringLiteral("my buildé"));
}

void DialogsTest::performanceDialogOffersEveryChoice() {
    ImportPerformanceDialog dialog("Level 3", nullptr);
    QVERIFY(showActive(dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Import preset to slot"));
    QVERIFY(labelTexts(dialog).contains(QStringLiteral("Select performance level of imported preset")));
    // One choice is always selected, so there is nothing to wait for and OK is enabled at once.
    QVERIFY(okEnabled(dialog));
    QVERIFY(hasFixedSizeOfAtLeast(dialog, {0, 0}));
    QCOMPARE(gridCell(dialog, child<QPushButton>(dialog, "okBtn")), QPoint(1, 1));
    QCOMPARE(gridCell(dialog, child<QPushButton>(dialog, "cancelBtn")), QPoint(1, 2));
    const QList<QRadioButton*> radios = dialog.findChildren<QRadioButton*>();
    QStringList texts;
    for (QRadioButton* radio : radios) {
        texts << QStringLiteral("%1@%2").arg(radio->text()).arg(gridCell(dialog, radio).y());
    }
    // The text handed to the constructor appears only in the first choice, as the level that
    // detection found.
    QCOMPARE(texts, QStringList({"Detect automatically (Level 3)@1", "Don't set performance data@2", "Stock@3",
                                 "Level 1@4", "Level 2@5", "Level 3@6"}));
    QVERIFY(radios.at(0)->isChecked());
    using enum app::PerformanceChoice;
    QCOMPARE(dialog.choice(), DetectFromFile);
    // In the order of the radio buttons compared above: index 0 is detection, index 1 leaves the
    // slot's data alone, and the four levels follow.
    const app::PerformanceChoice expected[] = {DetectFromFile, KeepSlotsBlock, Stock, Level1, Level2, Level3};
    for (int i = 0; i < radios.size(); ++i) {
        radios.at(i)->click();
        QCOMPARE(dialog.choice(), expected[i]);
    }

    // The button is the one the loop clicked last. Return on it must confirm the dialog.
    QTest::keyClick(radios.at(5), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

void DialogsTest::serializedXnameWaitsForAKeyAndForApply() {
    std::vector<std::string> applied;
    // Captured by reference, so the test can change the callback's answer while the dialog is
    // open: failure first, success for the last OK.
    bool applies = false;
    SerializedXnameDialog dialog(
        "RX7", "SKYLINE",
        [&](const std::string& newXname) -> app::Reported {
            // Noted before the answer is given, so an attempt that fails is counted too.
            applied.push_back(newXname);
            return applies ? app::Reported() : fail(app::Told{});
        },
        nullptr);
    QVERIFY(showActive(dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Change serialized preset XNAME"));
    QCOMPARE(child<QLabel>(dialog, "currentXnameLabel")->text(), QStringLiteral("Current XNAME: RX7"));
    QVERIFY(labelTexts(dialog).contains(QStringLiteral("New XNAME:")));
    auto* field = child<QLineEdit>(dialog, "newXnameEntry");
    QCOMPARE(field->text(), QStringLiteral("SKYLINE"));
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(hasFixedSizeOfAtLeast(dialog, {300, 100}));
    QVERIFY(!okEnabled(dialog));
    // The field is pre-filled, but no key has been released yet, so OK is disabled and `apply` is
    // not called.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(applied.empty());

    // A save chooser cancelled in `apply` keeps the dialog open for another OK.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(applied, std::vector<std::string>{"SKYLINE"});
    QVERIFY(dialog.isVisible());

    field->insert(QStringLiteral("é"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(takeRefusal(dialog),
             QStringLiteral("Error: The new XNAME may hold ASCII characters only, as the game's files do."));
    // Still the single call from before: the ASCII check comes ahead of `apply`.
    QCOMPARE(applied.size(), std::size_t{1});

    // The cursor is right behind the inserted letter, so this removes it and leaves SKYLINE.
    QTest::keyClick(field, Qt::Key_Backspace);
    applies = true;
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.newXname(), std::string("SKYLINE"));
}

void DialogsTest::restoreBackupListsTheRowsAndGivesTheOneChosen() {
    // The last text is split into two literals because a hex escape takes in every hex digit that
    // follows it; written in one piece, \xAE7 would be read as a single escape.
    const std::vector<app::BackupRow> rows = {
        {"2026-12-16 21:04:05 (2)", "My Cars 2: RX7 \xE2\x86\x92 (empty) \xC2\xB7 Career 1: SKYLINE \xE2\x86\x92 RX8"},
        {"2026-12-16 21:04:05", "same garages"},
        {"2026-11-01 08:00:00",
         "Career 3: RX\xE2\x80\xAE"
         "7, another build"}};
    RestoreBackupDialog dialog(rows, nullptr);
    QVERIFY(showActive(dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Restore backup"));
    auto* list = child<QTreeWidget>(dialog, "backupList");
    auto* restore = child<QPushButton>(dialog, "restoreBtn");
    QCOMPARE(restore->text(), QStringLiteral("Restore"));
    QVERIFY(child<QPushButton>(dialog, "cancelBtn"));
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(0)->text(1),
             QStringLiteral("My Cars 2: RX7 \u2192 (empty) \u00B7 Career 1: SKYLINE \u2192 RX8"));
    QCOMPARE(list->topLevelItem(2)->text(0), QStringLiteral("2026-11-01 08:00:00"));
    // A name of the user's own XNAMEs can't turn the row around.
    QCOMPARE(list->topLevelItem(2)->text(1), QStringLiteral("Career 3: RX\\u202E7, another build"));
    // Every row is seen whole.
    QVERIFY(list->viewport()->width() >= list->columnWidth(0) + list->columnWidth(1));
    QVERIFY(list->hasFocus());
    // The choice is an index into the rows handed in. The first row is chosen from the start,
    // which is why Restore is already enabled.
    QCOMPARE(dialog.choice(), std::optional<std::size_t>(0));
    QVERIFY(restore->isEnabled());

    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(dialog.choice(), std::optional<std::size_t>(2));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // A double click restores the row clicked; a single click only chooses it, also where a single click activates.
    RestoreBackupDialog clicked(rows, nullptr);
    QVERIFY(showActive(clicked));
    auto* clickedList = child<QTreeWidget>(clicked, "backupList");
    SingleClickActivates singleClickStyle;
    // setStyle() does not take ownership, so a local style will do. It is set on this list alone
    // and leaves the other dialogs as they are.
    clickedList->setStyle(&singleClickStyle);
    // visualItemRect() answers in the viewport's coordinates, so the clicks below go to the
    // viewport and not to the list.
    const QPoint secondRow = clickedList->visualItemRect(clickedList->topLevelItem(1)).center();
    QTest::mouseClick(clickedList->viewport(), Qt::LeftButton, {}, secondRow);
    QVERIFY(clicked.isVisible());
    QTest::mouseDClick(clickedList->viewport(), Qt::LeftButton, {}, secondRow);
    QCOMPARE(clicked.result(), int(QDialog::Accepted));
    QCOMPARE(clicked.choice(), std::optional<std::size_t>(1));

    // Without a row there is nothing to restore; Escape cancels.
    RestoreBackupDialog empty({}, nullptr);
    QVERIFY(showActive(empty));
    QVERIFY(!child<QPushButton>(empty, "restoreBtn")->isEnabled());
    QCOMPARE(empty.choice(), std::nullopt);
    QTest::keyClick(&empty, Qt::Key_Escape);
    QCOMPARE(empty.result(), int(QDialog::Rejected));
    QVERIFY(!empty.isVisible());
}

void DialogsTest::restoreBackupShowsALongRowWholeOnTheScreen() {
    // A backup of other cars in every slot, last in the list.
    std::string everySlot;
    for (int slot = 1; slot <= 25; ++slot) {
        // Slots 1 to 20 are My Cars, and 21 to 25 are Career 1 to 5 (21 - 20 = 1). The separator
        // goes before every slot but the first.
        everySlot += (slot == 1 ? "" : " \xC2\xB7 ") + std::string(slot <= 20 ? "My Cars " : "Career ") +
                     std::to_string(slot <= 20 ? slot : slot - 20) + ": LANCEREVO8 \xE2\x86\x92 IMPREZAWRX";
    }
    const std::vector<app::BackupRow> rows = {{"2026-12-16 21:04:05", "My Cars 1: RX7 \xE2\x86\x92 (empty)"},
                                              {"2026-11-01 08:00:00", everySlot}};
    RestoreBackupDialog dialog(rows, nullptr);
    QVERIFY(showActive(dialog));
    auto* list = child<QTreeWidget>(dialog, "backupList");
    QTreeWidgetItem* longRow = list->topLevelItem(1);

    // The dialog stays on the screen, and the row takes as many lines as its text needs in its column.
    QVERIFY(dialog.frameGeometry().width() <= dialog.screen()->availableGeometry().width());
    QVERIFY(list->viewport()->width() >= list->columnWidth(0) + list->columnWidth(1));
    // The rectangle starts without a height; wrapping the text within its width gives the height
    // it takes. Measuring 8 pixels narrower than the column can only ask for as many lines or
    // more.
    const QRect needed = list->fontMetrics().boundingRect(QRect(0, 0, list->columnWidth(1) - 8, 0), Qt::TextWordWrap,
                                                          QString::fromStdString(everySlot));
    // Makes sure that the text really wraps into several lines, since the next check would prove
    // little for a short one.
    QVERIFY(needed.height() >= 5 * list->fontMetrics().height());
    QVERIFY(list->visualItemRect(longRow).height() >= needed.height());
    // The short row keeps one line.
    QVERIFY(list->visualItemRect(list->topLevelItem(0)).height() < 2 * list->fontMetrics().height());

    // Scrolled to its end, the list shows the row's last line even where the row is taller than the list.
    QVERIFY(list->visualItemRect(longRow).height() > list->viewport()->height());
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    // The row's rectangle is relative to the viewport, so a bottom edge above the viewport's
    // height means that the last line is visible, while the row's top lies out of sight above. The
    // check is repeated for a while, as the view may settle only after some events.
    QTRY_VERIFY(list->visualItemRect(longRow).bottom() < list->viewport()->height());
}

void DialogsTest::formButtonsStandApartAndTitlesFit() {
    StoreScript store;
    AddXnameDialog addXname({kEnter, "", "", false}, store.callback(), nullptr);
    ExportPresetDialog exportPreset("name", "SKYLINE", nullptr);
    ImportPerformanceDialog performance("Stock", nullptr);
    SerializedXnameDialog serialized(
        "RX7", "", [](const std::string&) -> app::Reported { return fail(app::Told{}); }, nullptr);
    // The list's type is spelled out because the four addresses have different types and none
    // could be deduced.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&addXname, &exportPreset, &performance, &serialized}) {
        QVERIFY(showActive(*dialog));
        // right() and bottom() are the last pixels inside, so buttons that touch differ by exactly
        // 1: one that ends at 99 and one that starts at 100. Hence the comparison with more than 1
        // below.
        const QRect ok = child<QPushButton>(*dialog, "okBtn")->geometry();
        const QRect cancel = child<QPushButton>(*dialog, "cancelBtn")->geometry();
        // Side by side or one above the other, the two never touch.
        QVERIFY2(cancel.left() - ok.right() > 1 || cancel.top() - ok.bottom() > 1, qPrintable(dialog->windowTitle()));
        QVERIFY2(dialog->width() > dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()),
                 qPrintable(dialog->windowTitle()));
    }
    // With large text the title alone is wider than the 300 pixels the dialog needs for its fields.
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSize(24);
    // Set before the dialog is built, since the dialog is never shown and its width is checked as
    // construction left it.
    QApplication::setFont(large);
    SerializedXnameDialog largeText(
        "RX7", "", [](const std::string&) -> app::Reported { return fail(app::Told{}); }, nullptr);
    // Put back before the checks: a failing QVERIFY returns at once and would leave the large font
    // to the tests that follow.
    QApplication::setFont(normal);
    const int titleWidth = largeText.fontMetrics().horizontalAdvance(largeText.windowTitle());
    // Without this the last check could pass on the width of the fields alone.
    QVERIFY(titleWidth > 300);
    QVERIFY(largeText.width() > titleWidth);
}

void DialogsTest::theFocusedButtonWearsARingThatTheDefaultOneLacks() {
    ImportPerformanceDialog dialog("Stock", nullptr);
    QVERIFY(showActive(dialog));
    auto* ok = child<QPushButton>(dialog, "okBtn");
    auto* cancel = child<QPushButton>(dialog, "cancelBtn");
    // OK has to be the default button and enabled, or the missing ring below would say nothing
    // about default buttons.
    QVERIFY(ok->isEnabled() && ok->isDefault());

    cancel->setFocus();
    QVERIFY(cancel->hasFocus());
    QVERIFY(focusRingPixels(*cancel) > 0);
    // Being the default button alone draws no ring, so the user can tell which button has the
    // focus.
    QCOMPARE(focusRingPixels(*ok), 0);

    ok->setFocus();
    QVERIFY(focusRingPixels(*ok) > 0);
    QCOMPARE(focusRingPixels(*cancel), 0);
}

void DialogsTest::promptsRunTheDialogsModally() {
    QtPrompts prompts;
    StoreScript store;
    // The result type is given explicitly, as it can't be deduced from a lambda passed for a
    // std::function.
    const auto entry = whileModal<std::optional<app::XnameFields>>(
        [&] {
            return prompts.addXnameDialog({kEnter, "", "", false}, store.callback());
        },
        [](QWidget* dialog) {
            auto* xname = child<QLineEdit>(*dialog, "xnameEntry");
            QTest::keyClicks(xname, QStringLiteral("RX7"));
            // Accepts the dialog, which ends its modal loop and lets addXnameDialog() return the
            // entry.
            QTest::keyClick(xname, Qt::Key_Return);
        });
    QVERIFY(entry.has_value());
    QCOMPARE(entry->xname, std::string("RX7"));
    QCOMPARE(entry->hashText, std::string("0x00DC0000"));

    // Closing the window gives no value at all, and not the choice that was selected when the
    // dialog opened, so a caller can tell cancelling from choosing.
    const auto level = whileModal<std::optional<app::PerformanceChoice>>(
        [&] { return prompts.importPerformanceDialog("Stock"); }, [](QWidget* dialog) { dialog->close(); });
    QVERIFY(!level.has_value());
}

}  // namespace pitvault::ui
