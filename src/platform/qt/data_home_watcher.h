// Watches the folders of a data home (the home itself, which is portfolio 1,
// and the folders of portfolios 2, 3 and the demonstration portfolio) and
// reports, a moment after the last of a burst, that files in them changed:
// another program beside funds (plots, quotes) has written, or funds itself
// has. A rewrite replaces its file, so every change of a set is seen. It only
// reports; the application decides what to draw again.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

namespace tallowmere {

class DataHomeWatcher : public QObject {
public:
    DataHomeWatcher(const std::string& home, std::function<void()> changed);

private:
    // Watches every portfolio folder there is; one made later is added when
    // the home's own folder changes.
    void watchFolders();

    std::string m_home;
    std::function<void()> m_changed;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};

}  // namespace tallowmere
