/*
 * Turns the watcher's directory-change signals into one delayed call of the callback: each change
 * restarts a single-shot timer, so a burst of writes is reported once, after it settles.
 */
#include "platform/qt/data_home_watcher.h"

#include <QDir>

#include "storage/portfolio.h"

namespace tallowmere {

namespace {

// A change writes several files one after another; one report follows them.
constexpr int kSettleMs = 250;

}  // namespace

DataHomeWatcher::DataHomeWatcher(const std::string& home, std::function<void()> changed)
    : m_home(home)
    , m_changed(std::move(changed))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    QObject::connect(&m_settle, &QTimer::timeout, this, [this] { m_changed(); });
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString&) {
        // Scanning again first adds any portfolio folder made since; the contains() check keeps a
        // folder from being added twice.
        watchFolders();
        m_settle.start();
    });
    watchFolders();
}

void DataHomeWatcher::watchFolders()
{
    // An empty home adds no paths, so the callback never fires.
    if (m_home.empty())
        return;
    for (int portfolio : {1, 2, 3, kDemonstrationPortfolio}) {
        const QString folder = QDir::cleanPath(QString::fromStdString(PortfolioDirectory(m_home, portfolio)));
        if (QDir(folder).exists() && !m_watcher.directories().contains(folder))
            m_watcher.addPath(folder);
    }
}

}  // namespace tallowmere
