/*
 * Checks the choosers, message boxes and questions that QtPrompts puts to the user. The build
 * functions hand back a dialog that can be inspected without being shown, while the choose and ask
 * functions return only once their modal dialog has ended. For those a ModalDriver is made first,
 * with a callback that ends the dialog as a user would, and finishedCleanly() is checked after the
 * call. init() gives each test its own main window and QtPrompts, and the helpers at the top turn
 * a data row's value into user actions.
 */
#include "QtPromptsTest.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "ModalDriver.h"
#include "ui/qt/AddXnameDialog.h"
#include "ui/qt/ExportPresetDialog.h"
#include "ui/qt/ImportPerformanceDialog.h"
#include "ui/qt/SerializedXnameDialog.h"

namespace pitvault::ui {

namespace {

enum class Chooser { Open, Save };

// How the user ends the question: a key, the window's close button or one of its buttons.
enum class Ending { Escape, CloseButton, Enter, No, Yes };

// Ends the question shown as `modal` the way `ending` says.
void endQuestion(QWidget& modal, Ending ending) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    QVERIFY(box);
    switch (ending) {
        case Ending::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Ending::CloseButton:
            box->close();
            break;
        case Ending::Enter:
            // Enter presses the default button, so the answer tells which one that is.
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Ending::No:
            // button() gives null for a button the box lacks, so No and Yes are for questions that
            // hold both.
            box->button(QMessageBox::No)->click();
            break;
        case Ending::Yes:
            box->button(QMessageBox::Yes)->click();
            break;
    }
}

// The push button of `box` labelled `text`; none when there is no such button.
QAbstractButton* buttonLabelled(QMessageBox& box, const QString& text) {
    // The whole label is compared, so a mnemonic's ampersand counts: &Reload is not Reload.
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// Ends `box` the way a row names: "Escape", "close" (the title bar's button), "Enter", or a button's label; false
// when no button has that label.
bool endBoxAs(QMessageBox& box, const QString& ending) {
    // The three words for keys and the title bar are tried before the labels. The case matters:
    // close is the title bar's button, while Close would be looked for among the labels.
    if (ending == QStringLiteral("Escape")) {
        QTest::keyClick(&box, Qt::Key_Escape);
    } else if (ending == QStringLiteral("close")) {
        box.close();
    } else if (ending == QStringLiteral("Enter")) {
        QTest::keyClick(&box, Qt::Key_Return);
    } else if (QAbstractButton* button = buttonLabelled(box, ending)) {
        button->click();
    } else {
        return false;
    }
    return true;
}

app::FileChooserRequest slotRequest(const QString& startFolder) {
    // In order: title, filters, start folder and default extension without its dot. An empty start
    // folder stands for nothing remembered. suggestedName is left out here; the test that needs
    // one sets it.
    return {"Export car slot", {{"Car slot", "*.u2cc"}}, startFolder.toStdString(), "u2cc"};
}

QFileDialog::AcceptMode acceptMode(Chooser chooser) {
    return chooser == Chooser::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave;
}

// Types `name` into the chooser's file name field.
void typeName(QWidget& chooser, const QString& name) {
    // This is the field's object name in Qt's own file dialog; a chooser drawn by the platform has
    // no such child, and the check below would fail.
    auto* nameField = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameField);
    nameField->setText(name);
}

// Picks `name` in the chooser as typing it and pressing the chooser's accept button would.
std::function<void(QWidget&)> pick(const QString& name) {
    // The name is captured by value because the callback runs after pick() has returned.
    return [name](QWidget& modal) {
        auto* chooser = qobject_cast<QFileDialog*>(&modal);
        QVERIFY(chooser);
        typeName(*chooser, name);
        // The chooser's own accept, which checks the name and adds the default extension.
        static_cast<QDialog*>(chooser)->accept();
    };
}

void createFile(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// A file of `size` bytes, last changed at a time whose text is about as long as such texts get.
void createFileOfSize(const QString& path, qint64 size) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(QByteArray(size, '\0')) == size);
    QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(22, 58, 58)), QFileDevice::FileModificationTime));
}

// The chooser's detail view, once it lists the folder's files.
QTreeView* listedDetails(QWidget& chooser, int files) {
    auto* details = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (details == nullptr) {
        return nullptr;
    }
    // Qt's file system model reads the folder in the background, so the rows come in some time
    // after the chooser is shown. The wait ends when exactly `files` of them are there; if it
    // times out, the caller gets a null pointer.
    const bool listed = QTest::qWaitFor([&] { return details->model()->rowCount(details->rootIndex()) == files; });
    return listed ? details : nullptr;
}

}  // namespace

void QtPromptsTest::init() {
    m_mainWindow = std::make_unique<QWidget>();
    QPixmap picture(32, 32);
    picture.fill(Qt::green);
    m_mainWindow->setWindowIcon(QIcon(picture));
    m_prompts = std::make_unique<QtPrompts>();
    m_prompts->setParentWindow(m_mainWindow.get());
}

void QtPromptsTest::cleanup() {
    // The prompts were given a plain pointer to the main window, so they go first.
    m_prompts.reset();
    m_mainWindow.reset();
}

void QtPromptsTest::everyFileFilterShowsFilesWithoutExtension() {
    const app::FileChooserRequest request{
        "Open your NFSU2 save file", {{"NFSU2 profile", "*.*"}, {"Car slot", "*.u2cc"}}, {}, {}};

    const std::unique_ptr<QFileDialog> chooser = m_prompts->buildFileDialog(request, QFileDialog::AcceptOpen);

    // The pattern *.* asks for a dot in the name and would hide a profile called save1, so the
    // chooser must get * instead. A pattern with a real extension stays as it is.
    QCOMPARE(chooser->nameFilters(), QStringList({"NFSU2 profile (*)", "Car slot (*.u2cc)"}));
}

void QtPromptsTest::choosersStartInTheRememberedFolderOrTheWorkingDirectory_data() {
    QTest::addColumn<Chooser>("chooser");
    QTest::addColumn<bool>("remembered");
    QTest::newRow("open, remembered folder") << Chooser::Open << true;
    QTest::newRow("open, nothing remembered") << Chooser::Open << false;
    QTest::newRow("save, remembered folder") << Chooser::Save << true;
    QTest::newRow("save, nothing remembered") << Chooser::Save << false;
}

void QtPromptsTest::choosersStartInTheRememberedFolderOrTheWorkingDirectory() {
    QFETCH(Chooser, chooser);
    QFETCH(bool, remembered);
    QTemporaryDir lastUsed;
    QTemporaryDir rememberedFolder;
    QVERIFY(lastUsed.isValid() && rememberedFolder.isValid());
    // A file chosen elsewhere just before: the toolkit would start the next chooser there.
    createFile(lastUsed.filePath(QStringLiteral("slot1.u2cc")));
    ModalDriver driver(pick(QStringLiteral("slot1.u2cc")));
    // The path must not be empty: it proves that a file in lastUsed was really accepted, without
    // which the rows with nothing remembered would have no other folder to resist.
    QVERIFY(!m_prompts->chooseFileToOpen(slotRequest(lastUsed.path())).empty());
    QVERIFY(driver.finishedCleanly());

    const std::unique_ptr<QFileDialog> dialog =
        m_prompts->buildFileDialog(slotRequest(remembered ? rememberedFolder.path() : QString()), acceptMode(chooser));

    QCOMPARE(dialog->directory().absolutePath(), remembered ? rememberedFolder.path() : QDir::currentPath());
}

void QtPromptsTest::saveChooserAddsTheDefaultExtension() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ModalDriver driver(pick(QStringLiteral("slot1")));

    const std::string chosen = m_prompts->chooseFileToSave(slotRequest(folder.path()));

    QVERIFY(driver.finishedCleanly());
    QCOMPARE(QString::fromStdString(chosen), folder.filePath(QStringLiteral("slot1.u2cc")));
}

void QtPromptsTest::saveChooserOffersTheSuggestedNameInItsFolder() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    app::FileChooserRequest request = slotRequest(folder.path());
    request.suggestedName = "SKYLINE.u2cc";
    QString offered;
    ModalDriver driver([&offered](QWidget& modal) {
        // Read before accept(), and nothing is typed, so the path returned further down comes from
        // the offered name alone.
        offered = modal.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        // accept() is protected in QFileDialog but public in QDialog; through the base class the
        // virtual call still runs the chooser's own version.
        static_cast<QDialog&>(modal).accept();
    });

    const std::string chosen = m_prompts->chooseFileToSave(request);

    QVERIFY(driver.finishedCleanly());
    QCOMPARE(offered, QStringLiteral("SKYLINE.u2cc"));
    QCOMPARE(QString::fromStdString(chosen), folder.filePath(QStringLiteral("SKYLINE.u2cc")));
}

void QtPromptsTest::choosersShowWholeSizesAndDates() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // One size lies above 1024 bytes and one below, so the column has to hold a text with a larger
    // unit as well as one in plain bytes.
    createFileOfSize(folder.filePath(QStringLiteral("SKYLINE.u2cc")), 1072);
    createFileOfSize(folder.filePath(QStringLiteral("RX8.u2cc")), 824);
    // Collects the title of each column that runs out of view and each text that is wider than its
    // column; an empty list at the end means nothing was cut.
    QStringList cut;
    ModalDriver driver([&cut](QWidget& modal) {
        QTreeView* details = listedDetails(modal, 2);
        QVERIFY(details);
        const QHeaderView* header = details->header();
        // In Qt's file system model column 1 is the size and column 3 the date. A column starting
        // at 400 px and 150 px wide ends at 550 and so is cut in a view of 500.
        for (const int column : {1, 3}) {
            // The whole column lies in view...
            if (header->sectionViewportPosition(column) + header->sectionSize(column) > details->viewport()->width()) {
                cut << header->model()->headerData(column, Qt::Horizontal).toString();
            }
            // ...and holds each text whole.
            for (int row = 0; row < 2; ++row) {
                const QModelIndex cell = details->model()->index(row, column, details->rootIndex());
                if (details->sizeHintForIndex(cell).width() > header->sectionSize(column)) {
                    cut << cell.data().toString();
                }
            }
        }
        modal.close();
    });

    m_prompts->chooseFileToOpen(slotRequest(folder.path()));

    QVERIFY(driver.finishedCleanly());
    QCOMPARE(cut, QStringList());
}

void QtPromptsTest::choosersOpenAtTheSizeTheUserLeftTheLastOneInThisRun() {
    const QSize given(720, 520);
    QSize firstSize;
    ModalDriver resizing([&](QWidget& modal) {
        firstSize = modal.size();
        modal.resize(given);
        modal.close();
    });
    // The size is left on a save chooser and looked for on an open one, so both kinds must share
    // it.
    m_prompts->chooseFileToSave(slotRequest(QString()));
    QVERIFY(resizing.finishedCleanly());
    // Were the first size already 720 x 520, finding it again below would prove nothing.
    QVERIFY(firstSize != given);

    QSize secondSize;
    ModalDriver reopening([&](QWidget& modal) {
        secondSize = modal.size();
        modal.close();
    });
    m_prompts->chooseFileToOpen(slotRequest(QString()));
    QVERIFY(reopening.finishedCleanly());
    QCOMPARE(secondSize, given);

    // Another run starts afresh: the size lives in the program's memory only.
    QtPrompts nextRun;
    nextRun.setParentWindow(m_mainWindow.get());
    QSize nextRunSize;
    ModalDriver nextRunChooser([&](QWidget& modal) {
        nextRunSize = modal.size();
        modal.close();
    });
    nextRun.chooseFileToOpen(slotRequest(QString()));
    QVERIFY(nextRunChooser.finishedCleanly());
    // A new QtPrompts in the same process must open at the first size, so the size may be kept
    // neither in a static variable nor in a settings file.
    QCOMPARE(nextRunSize, firstSize);
}

void QtPromptsTest::cancelledChooserGivesNoPath() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    createFile(folder.filePath(QStringLiteral("slot1.u2cc")));
    ModalDriver driver([](QWidget& modal) {
        // The name of a file that exists is in the field, so accepting would return a path; the
        // empty answer can only come from Escape.
        typeName(modal, QStringLiteral("slot1.u2cc"));
        QTest::keyClick(&modal, Qt::Key_Escape);
    });

    const std::string chosen = m_prompts->chooseFileToOpen(slotRequest(folder.path()));

    QVERIFY(driver.finishedCleanly());
    QCOMPARE(chosen, std::string());
}

void QtPromptsTest::folderChooserShowsFoldersAndGivesTheOneChosen() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("cars")));
    createFile(root.filePath(QStringLiteral("slot1.u2cc")));
    const app::FolderChooserRequest request{"Choose library folder", root.path().toStdString()};

    const std::unique_ptr<QFileDialog> dialog = m_prompts->buildFolderDialog(request);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Choose library folder"));
    QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
    QVERIFY(dialog->testOption(QFileDialog::ShowDirsOnly));
    QCOMPARE(dialog->directory().absolutePath(), root.path());

    // A bare folder name is typed; the answer is the full path, resolved against the request's
    // start folder.
    ModalDriver chooses(pick(QStringLiteral("cars")));
    QCOMPARE(QString::fromStdString(m_prompts->chooseFolder(request)), root.filePath(QStringLiteral("cars")));
    QVERIFY(chooses.finishedCleanly());

    ModalDriver cancels([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
    QCOMPARE(m_prompts->chooseFolder(request), std::string());
    QVERIFY(cancels.finishedCleanly());
}

// `text` holds the bytes the program passes and `shown` the characters the label must hold. In the
// last row E2 80 A8 is U+2028, a line separator, and E2 80 AE is U+202E, which reverses the
// direction of the text after it. That literal is cut into pieces because b and c are hex digits:
// written in one piece, \xA8b would be read as a single, longer escape.
void QtPromptsTest::boxesShowTheirTextAsWritten_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("shown");
    // Qt's automatic text format would take these tags for markup and drop them from view.
    QTest::newRow("markup") << QByteArray("Cannot read /p/<b>save1</b>: <i>denied</i>")
                            << QStringLiteral("Cannot read /p/<b>save1</b>: <i>denied</i>");
    QTest::newRow("a name that is not UTF-8")
        << QByteArray("Cannot read /p/save\xFF: denied") << QStringLiteral("Cannot read /p/save\\xFF: denied");
    // The box's own lines stay lines; a name can neither add one nor turn the text after it around.
    QTest::newRow("lines and a name holding hidden characters")
        << QByteArray(
               "Cannot read /p/a\xE2\x80\xA8"
               "b\xE2\x80\xAE"
               "c: denied.\n\nThe file was not changed.")
        << QStringLiteral("Cannot read /p/a\\u2028b\\u202Ec: denied.\n\nThe file was not changed.");
}

void QtPromptsTest::boxesShowTheirTextAsWritten() {
    QFETCH(QByteArray, text);
    QFETCH(QString, shown);

    const std::unique_ptr<QMessageBox> box = m_prompts->buildMessageBox(
        QMessageBox::Critical, "Error", text.toStdString(), QMessageBox::Ok, QMessageBox::Ok);

    QCOMPARE(box->windowTitle(), QStringLiteral("Error"));
    const QLabel* label = nullptr;
    // The label is found by its text, since a box can hold other labels, such as its icon's. No
    // match means that the text was altered on its way.
    for (const QLabel* candidate : box->findChildren<QLabel*>()) {
        if (candidate->text() == shown) {
            label = candidate;
        }
    }
    QVERIFY(label);
    // The right text alone is not enough: the format decides whether the tags in it are drawn or
    // obeyed.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

// Leaving the question without choosing must give Cancel and not No, which is an answer of its own
// here.
void QtPromptsTest::closingTheQuestionIsCancel_data() {
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<app::Answer>("answer");
    QTest::newRow("Escape") << Ending::Escape << app::Answer::Cancel;
    QTest::newRow("close button") << Ending::CloseButton << app::Answer::Cancel;
    QTest::newRow("No") << Ending::No << app::Answer::No;
    QTest::newRow("Yes") << Ending::Yes << app::Answer::Yes;
}

void QtPromptsTest::closingTheQuestionIsCancel() {
    QFETCH(Ending, ending);
    QFETCH(app::Answer, answer);
    ModalDriver driver([ending](QWidget& modal) { endQuestion(modal, ending); });

    const app::Answer given = m_prompts->askYesNoCancel("Confirm exit", "You have unsaved changes");

    QVERIFY(driver.finishedCleanly());
    QCOMPARE(given, answer);
}

// Escape, the close button and Enter must all come out as false, so that neither leaving the box
// nor a hasty Enter saves without a backup. A QMessageBox ignores Escape and its close button when
// it finds no button to stand for them, so two rows also check that one does.
void QtPromptsTest::onlyYesSavesWithoutABackup_data() {
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Escape") << Ending::Escape << false;
    QTest::newRow("close button") << Ending::CloseButton << false;
    QTest::newRow("Enter") << Ending::Enter << false;
    QTest::newRow("No") << Ending::No << false;
    QTest::newRow("Yes") << Ending::Yes << true;
}

void QtPromptsTest::onlyYesSavesWithoutABackup() {
    QFETCH(Ending, ending);
    QFETCH(bool, yes);
    ModalDriver driver([ending](QWidget& modal) { endQuestion(modal, ending); });

    const bool given = m_prompts->askYesNo("Attention", "No backup of /p/save1 could be made.\n\nSave anyway?");

    QVERIFY(driver.finishedCleanly());
    QCOMPARE(given, yes);
}

void QtPromptsTest::choosersAndBoxesLeaveTheProgramIconToTheMainWindow() {
    // Makes sure there is an icon to pass on; otherwise the null icons below would prove nothing.
    QVERIFY(!m_mainWindow->windowIcon().isNull());

    const auto chooser = m_prompts->buildFileDialog(slotRequest(QString()), QFileDialog::AcceptSave);
    const auto box = m_prompts->buildMessageBox(QMessageBox::Information, "About Pitvault", "Pitvault v1.6 ",
                                                QMessageBox::Ok, QMessageBox::Ok);

    QVERIFY(chooser->windowIcon().isNull());
    QVERIFY(box->windowIcon().isNull());

    const AddXnameDialog addXname(
        {}, [](const app::XnameFields&) -> Result<void> { return {}; }, m_mainWindow.get());
    const ExportPresetDialog exportPreset("name", "SKYLINE", m_mainWindow.get());
    const ImportPerformanceDialog performance("Stock", m_mainWindow.get());
    const SerializedXnameDialog serialized(
        "RX7", "", [](const std::string&) { return app::Reported(); }, m_mainWindow.get());
    // The list's type is spelled out because the four addresses have four different types, from
    // which the braces alone could not deduce one.
    for (const QWidget* dialog :
         std::initializer_list<const QWidget*>{&addXname, &exportPreset, &performance, &serialized}) {
        QVERIFY(dialog->windowIcon().isNull());
    }
}

// The rows with Escape and the close button check which button stands for leaving the box, the
// Enter row which one is the default. All three must be Cancel, so a stray key neither reloads nor
// overwrites the file.
void QtPromptsTest::changedFileQuestionDefaultsToCancel_data() {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<app::ChangedFileAnswer>("answer");
    QTest::newRow("Escape") << QStringLiteral("Escape") << app::ChangedFileAnswer::Cancel;
    QTest::newRow("close button") << QStringLiteral("close") << app::ChangedFileAnswer::Cancel;
    QTest::newRow("Enter") << QStringLiteral("Enter") << app::ChangedFileAnswer::Cancel;
    QTest::newRow("Reload") << QStringLiteral("Reload") << app::ChangedFileAnswer::Reload;
    QTest::newRow("Overwrite") << QStringLiteral("Overwrite") << app::ChangedFileAnswer::Overwrite;
    QTest::newRow("Cancel") << QStringLiteral("Cancel") << app::ChangedFileAnswer::Cancel;
}

void QtPromptsTest::changedFileQuestionDefaultsToCancel() {
    QFETCH(QString, ending);
    QFETCH(app::ChangedFileAnswer, answer);
    const QString text = QStringLiteral("/p/save1 was changed by another program since Pitvault read it.");
    ModalDriver driver([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("File changed on disk"));
        QCOMPARE(box->text(), text);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QStringList labels;
        for (const QAbstractButton* button : box->buttons()) {
            labels << button->text();
        }
        // Sorted so that the comparison does not depend on the order in which the box lists its
        // buttons.
        labels.sort();
        QCOMPARE(labels, QStringList({"Cancel", "Overwrite", "Reload"}));
        QVERIFY(box->defaultButton());
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("Cancel"));
        // Comes last because it ends the box, and the checks above need it open.
        QVERIFY(endBoxAs(*box, ending));
    });

    const app::ChangedFileAnswer given =
        m_prompts->askReloadOverwriteCancel("File changed on disk", text.toStdString());

    QVERIFY(driver.finishedCleanly());
    QCOMPARE(given, answer);
}

// Save there and Save as chosen are two ways to go on, each with an answer of its own; Escape, the
// close button and Enter must all mean Cancel.
void QtPromptsTest::saveThereQuestionDefaultsToCancel_data() {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<app::SaveThereAnswer>("answer");
    QTest::newRow("Escape") << QStringLiteral("Escape") << app::SaveThereAnswer::Cancel;
    QTest::newRow("close button") << QStringLiteral("close") << app::SaveThereAnswer::Cancel;
    QTest::newRow("Enter") << QStringLiteral("Enter") << app::SaveThereAnswer::Cancel;
    QTest::newRow("Save there") << QStringLiteral("Save there") << app::SaveThereAnswer::SaveThere;
    QTest::newRow("Save as chosen") << QStringLiteral("Save as chosen") << app::SaveThereAnswer::AsChosen;
    QTest::newRow("Cancel") << QStringLiteral("Cancel") << app::SaveThereAnswer::Cancel;
}

void QtPromptsTest::saveThereQuestionDefaultsToCancel() {
    QFETCH(QString, ending);
    QFETCH(app::SaveThereAnswer, answer);
    const QString text = QStringLiteral(
        "The game reads a profile from a folder of its own name. Save it as NFS Underground 2/save1/save1?");
    ModalDriver driver([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Save NFSU2 profile as..."));
        QCOMPARE(box->text(), text);
        QStringList labels;
        for (const QAbstractButton* button : box->buttons()) {
            labels << button->text();
        }
        labels.sort();
        QCOMPARE(labels, QStringList({"Cancel", "Save as chosen", "Save there"}));
        QVERIFY(box->defaultButton());
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("Cancel"));
        QVERIFY(endBoxAs(*box, ending));
    });

    const app::SaveThereAnswer given =
        m_prompts->askSaveThereOrAsChosen("Save NFSU2 profile as...", text.toStdString());

    QVERIFY(driver.finishedCleanly());
    QCOMPARE(given, answer);
}

void QtPromptsTest::damagedSettingsQuestionDefaultsToQuit_data() {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("moveAside");
    QTest::newRow("Escape") << QStringLiteral("Escape") << false;
    QTest::newRow("close button") << QStringLiteral("close") << false;
    QTest::newRow("Enter") << QStringLiteral("Enter") << false;
    QTest::newRow("Quit") << QStringLiteral("Quit") << false;
    // The row's name is shorter than the button's label; the ending must be the full label, as
    // endBoxAs() compares it whole.
    QTest::newRow("Move it aside") << QStringLiteral("Move it aside and start") << true;
}

void QtPromptsTest::damagedSettingsQuestionDefaultsToQuit() {
    QFETCH(QString, ending);
    QFETCH(bool, moveAside);
    ModalDriver driver([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Error"));
        // With two buttons only, there is no Cancel for Escape and the close button to fall back
        // on, and both must count as Quit.
        QCOMPARE(box->buttons().size(), 2);
        QVERIFY(box->defaultButton());
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("Quit"));
        QVERIFY(endBoxAs(*box, ending));
    });

    // True comes back for moving the file aside alone; the other four endings give false.
    const bool given =
        m_prompts->askMoveAsideOrQuit("Error", "Pitvault_userXnames.json is corrupted or misconfigured.");

    QVERIFY(driver.finishedCleanly());
    QCOMPARE(given, moveAside);
}

}  // namespace pitvault::ui
