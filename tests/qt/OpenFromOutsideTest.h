/*
 * Declares the Qt Test cases for drops and command-line paths, each slot ending in _data supplying
 * the rows for its namesake. init and cleanup give each case or row a session of its own, so none
 * sees a profile that another one opened.
 */
#pragma once

#include <QObject>
#include <memory>

#include "WindowSession.h"

namespace pitvault::ui {

// A profile named on the command line or dropped onto the window.
class OpenFromOutsideTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void droppingOneLocalFileOpensIt();
    void aDroppedNameKeepsItsBytes_data();
    void aDroppedNameKeepsItsBytes();
    void dragsOfAnythingElseAreRefused_data();
    void dragsOfAnythingElseAreRefused();
    void severalFilesAreRefusedWithOneMessage();
    void theFirstArgumentNamesTheProfile_data();
    void theFirstArgumentNamesTheProfile();
    void aProfileWithAnUnusualNameOpensFromTheDisk();
    void aNameIsShownAsItIsOrWithItsStrayBytesWrittenOut_data();
    void aNameIsShownAsItIsOrWithItsStrayBytesWrittenOut();

private:
    std::unique_ptr<WindowSession> m_session;
};

}  // namespace pitvault::ui
