/*
 * Gives setProgramLook a fixed answer to whether the system is dark and checks the style and
 * palette it leaves on QApplication. Both belong to the whole process, so initTestCase keeps the
 * palette found at the start and cleanup puts it and the program's style back after each test. The
 * dark test measures the contrast between pairs of palette colours and then opens a window to see
 * that its list takes them.
 */
#include "ProgramLookTest.h"

#include <QApplication>
#include <QColor>
#include <QProxyStyle>
#include <QStyle>
#include <QTest>
#include <cmath>

#include "WindowSession.h"
#include "ui/qt/GarageList.h"
#include "ui/qt/ProgramLook.h"
#include "ui/qt/ProgramStyle.h"

namespace pitvault::ui {

namespace {

// The contrast of two colours as the accessibility guidelines measure it, from 1 (none) to 21.
double contrast(const QColor& a, const QColor& b) {
    // Relative luminance runs from 0 for black to 1 for white, as the three weights add up to 1;
    // black on white thus gives 1.05 / 0.05 = 21, and two equal colours give 1.
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

}  // namespace

void ProgramLookTest::initTestCase() {
    m_platformPalette = QApplication::palette();
}

// As the other tests meet the program: its own style over the platform's, in the platform's colours.
void ProgramLookTest::cleanup() {
    // QApplication takes ownership of the new style and deletes the one before.
    QApplication::setStyle(new ProgramStyle);
    QApplication::setPalette(m_platformPalette);
}

void ProgramLookTest::aDarkAnswerDrawsWithFusionInColoursThatRead() {
    setProgramLook([] { return true; });

    auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    // Stops the test before baseStyle() is called on a null pointer when the style is another one.
    QVERIFY(qobject_cast<ProgramStyle*>(style));
    QCOMPARE(style->baseStyle()->name(), QStringLiteral("fusion"));
    const QPalette palette = QApplication::palette();
    QVERIFY(palette.color(QPalette::Window).lightness() < 80);
    QVERIFY(palette.color(QPalette::Base).lightness() < 80);
    // Each pair names its own least contrast, from 7 for words to be read down to 2.5 for a frame;
    // `what` is the message of a failed row.
    const struct {
        const char* what;
        QPalette::ColorGroup group;
        QPalette::ColorRole text;
        QPalette::ColorRole ground;
        double least;
    } pairs[] = {
        {"text in a list", QPalette::Active, QPalette::Text, QPalette::Base, 7},
        {"the window's text", QPalette::Active, QPalette::WindowText, QPalette::Window, 7},
        {"a button's words", QPalette::Active, QPalette::ButtonText, QPalette::Button, 7},
        {"the empty list's hint", QPalette::Disabled, QPalette::PlaceholderText, QPalette::Base, 4.5},
        {"a highlighted row", QPalette::Active, QPalette::HighlightedText, QPalette::Highlight, 4.5},
        {"a row highlighted in a list without the focus", QPalette::Inactive, QPalette::HighlightedText,
         QPalette::Highlight, 4.5},
        {"a disabled button's words", QPalette::Disabled, QPalette::ButtonText, QPalette::Button, 3},
        {"a disabled list's text", QPalette::Disabled, QPalette::Text, QPalette::Base, 3},
        {"a drop's frame on a row", QPalette::Active, QPalette::Highlight, QPalette::Base, 2.5},
        {"a tooltip", QPalette::Active, QPalette::ToolTipText, QPalette::ToolTipBase, 7},
    };
    for (const auto& pair : pairs) {
        const double measured = contrast(palette.color(pair.group, pair.text), palette.color(pair.group, pair.ground));
        QVERIFY2(measured >= pair.least, pair.what);
    }

    // The window takes the colours: its empty list, off until a profile is open, and the list's hint among them.
    WindowSession session;
    QVERIFY(session.start());
    const auto* list = session.find<GarageList>("myCarsListbox");
    QVERIFY(!list->isEnabled());
    // A palette read without a group answers for the widget's current state, Disabled here, hence
    // the Disabled colours on the other side.
    QCOMPARE(list->palette().color(QPalette::Base), palette.color(QPalette::Disabled, QPalette::Base));
    QCOMPARE(list->palette().color(QPalette::PlaceholderText),
             palette.color(QPalette::Disabled, QPalette::PlaceholderText));
}

void ProgramLookTest::aLightAnswerKeepsThePlatformsPalette() {
    setProgramLook([] { return false; });

    QVERIFY(qobject_cast<ProgramStyle*>(QApplication::style()));
    // The dark test runs first, so this also relies on cleanup having put the platform's palette
    // back.
    QCOMPARE(QApplication::palette(), m_platformPalette);
}

}  // namespace pitvault::ui
