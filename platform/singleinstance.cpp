#include "platform/singleinstance.h"

#include <QDir>
#include <QLockFile>
#include <unistd.h>

namespace platform {

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

SingleInstance::Result SingleInstance::acquire(const QString &name)
{
    const QString path = QDir::tempPath() + QStringLiteral("/lumvex-%1-%2.lock").arg(getuid()).arg(name);
    m_lock = std::make_unique<QLockFile>(path);
    m_lock->setStaleLockTime(0); // only a lock whose process is gone is stale
    if (m_lock->tryLock(0))
        return Acquired;
    const auto err = m_lock->error();
    m_lock.reset();
    return err == QLockFile::LockFailedError ? AlreadyRunning : Failed;
}

} // namespace platform
