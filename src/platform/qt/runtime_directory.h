// Qt wants a private runtime folder (XDG_RUNTIME_DIR) and warns on every start
// without one; both programs give it one of their own under the temporary
// folder instead.
#pragma once

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace tallowmere {

inline void EnsureRuntimeDirectory()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString folder = QDir::tempPath() + "/runtime-" + QString::number(getuid());
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", folder.toLocal8Bit());
}

}  // namespace tallowmere
