#include "ModalFormDialog.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include "PathBytes.h"

namespace pitvault::ui {

namespace {

// The title bar's icon, its buttons and the room around them, in title bar heights.
constexpr int kTitleBarControls = 6;

}  // namespace

ModalFormDialog::ModalFormDialog(const QString& title, QWidget* parent)
    : QDialog(parent),
      m_okButton(new QPushButton(QStringLiteral("OK"), this)),
      m_cancelButton(new QPushButton(QStringLiteral("Cancel"), this)) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
#ifdef Q_OS_WIN
    // A narrow title bar without minimise and maximise buttons.
    flags = Qt::Tool | Qt::MSWindowsFixedSizeDialogHint;
#endif
    setWindowFlags(flags);
    setWindowTitle(title);
    // The program's icon belongs to the main window alone; without this the dialog would take it.
    setWindowIcon(QIcon());
    setModal(true);
    m_okButton->setObjectName(QStringLiteral("okBtn"));
    m_cancelButton->setObjectName(QStringLiteral("cancelBtn"));
    // Return goes to OK wherever the focus is, Cancel included, and does nothing while OK is disabled.
    m_okButton->setAutoDefault(false);
    m_cancelButton->setAutoDefault(false);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ModalFormDialog::setVisible(bool visible) {
    QDialog::setVisible(visible);
    // Showing a dialog focuses its field as a Tab would, selecting a pre-filled text that the first key typed would
    // then replace; the field starts with the cursor after its text instead, so typing adds to it.
    if (auto* field = qobject_cast<QLineEdit*>(focusWidget()); visible && field != nullptr) {
        field->deselect();
    }
}

QHBoxLayout* ModalFormDialog::okCancelRow() {
    auto* row = new QHBoxLayout;
    // The forms pack their fields without gaps; the two buttons still stand apart, as the style sets them.
    int spacing = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
    if (spacing < 0) {
        // Styles that space each pair of controls on its own say so here instead.
        spacing =
            style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal, nullptr, this);
    }
    row->setSpacing(spacing);
    row->addStretch();
    row->addWidget(m_okButton);
    row->addWidget(m_cancelButton);
    return row;
}

void ModalFormDialog::fixSize(QSize minimum) {
    // Wide enough for the whole title beside the title bar's icon and buttons.
    // Title bars mostly set their text in bold.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int titleRoom = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) +
                          kTitleBarControls * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    setFixedSize(sizeHint().expandedTo(minimum).expandedTo(QSize(titleRoom, 0)));
}

void ModalFormDialog::watchKeyReleases() {
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

void ModalFormDialog::keyReleasedIn(QObject*) {}

void ModalFormDialog::showRefusal(const std::string& message) {
    auto* box =
        new QMessageBox(QMessageBox::Critical, QStringLiteral("Error"), displayLines(message), QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool ModalFormDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        keyReleasedIn(watched);
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace pitvault::ui
