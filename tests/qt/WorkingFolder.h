#pragma once

#include <QDir>
#include <QString>

namespace pitvault::ui {

// The working folder, where the program keeps its settings files, for the time of one test.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString& folder) : m_before(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~WorkingFolder() { QDir::setCurrent(m_before); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString m_before;
};

}  // namespace pitvault::ui
