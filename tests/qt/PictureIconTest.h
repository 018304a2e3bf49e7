/*
 * Declares the Qt Test cases that compare icons made by pictureIcon with their picture files.
 */
#pragma once

#include <QObject>

namespace pitvault::ui {

class PictureIconTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsAndMeasuresAsBothFilesGivenAtOnce_data();
    void drawsAndMeasuresAsBothFilesGivenAtOnce();
    void highResolutionTakesTheTwoXPicture();
};

}  // namespace pitvault::ui
