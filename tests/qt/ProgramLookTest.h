#pragma once

#include <QObject>
#include <QPalette>

namespace pitvault::ui {

// The program's style and colours as the system's "dark or not" answer chooses them.
class ProgramLookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void aDarkAnswerDrawsWithFusionInColoursThatRead();
    void aLightAnswerKeepsThePlatformsPalette();

private:
    QPalette m_platformPalette;
};

}  // namespace pitvault::ui
