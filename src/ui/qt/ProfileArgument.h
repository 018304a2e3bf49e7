#pragma once

#include <QString>
#include <QStringList>

namespace pitvault::ui {

// The profile named on the command line, as an absolute path; empty when none is named. Takes the
// program's arguments after QApplication has removed its own options: the first one after the
// program's name is the profile, any further ones are ignored.
QString profilePathArgument(const QStringList& arguments);

}  // namespace pitvault::ui
