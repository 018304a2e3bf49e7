#include "ProfileArgument.h"

#include <QFileInfo>

namespace pitvault::ui {

QString profilePathArgument(const QStringList& arguments) {
    if (arguments.size() < 2 || arguments.at(1).isEmpty()) {
        return {};
    }
    // The status line and the remembered folder need the folder the name was given in.
    return QFileInfo(arguments.at(1)).absoluteFilePath();
}

}  // namespace pitvault::ui
