/*
 * Puts a file in the desktop's trash by way of QFile.
 */
#include "QtTrash.h"

#include <QFile>

#include "PathBytes.h"

namespace pitvault::ui {

Result<void> QtTrash::moveToTrash(const std::string& path) {
    QFile file(pathToQt(path));
    if (!file.moveToTrash()) {
        // The QFile object itself holds the reason its move failed.
        return fail(file.errorString().toStdString());
    }
    return {};
}

}  // namespace pitvault::ui
