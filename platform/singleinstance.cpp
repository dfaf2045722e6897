// One running program per area.ck: a lock held by the kernel.
#include "platform/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Not the temporary folder of the environment (TMPDIR), which differs between
// two starts as easily as anything else: the system's own, the same for all.
const QString kLockFolder = QStringLiteral("/tmp");

QString canonicalPath(const QString &file)
{
    const QFileInfo fi(file);
    const QString path = fi.canonicalFilePath();
    if (!path.isEmpty())
        return path;
    // A file that is not there (yet): its folder's canonical path and its name.
    const QString folder = QDir(fi.absolutePath()).canonicalPath();
    return (folder.isEmpty() ? QDir::cleanPath(fi.absolutePath()) : folder) + QLatin1Char('/') + fi.fileName();
}

// Opens the lock file without following a link, creating it when it is not
// there; a file of another user is opened as it is (reading is enough to lock).
int openLockFile(const QByteArray &path)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
            if (fd >= 0)
                ::fchmod(fd, 0644); // whatever the umask: every user's start must be able to open it
            else if (errno == EEXIST)
                continue; // another start made it meanwhile
        }
        return fd;
    }
    return -1;
}

bool sameFile(int fd, const QByteArray &path)
{
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::lstat(path.constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

SingleInstance::~SingleInstance() { release(); }

QString SingleInstance::lockFilePath(const QString &name, const QString &file)
{
    const QByteArray hash = QCryptographicHash::hash(canonicalPath(file).toUtf8(), QCryptographicHash::Sha256).toHex();
    return kLockFolder + QStringLiteral("/lumvex-%1-%2.lock").arg(name, QString::fromLatin1(hash.left(32)));
}

SingleInstance::Result SingleInstance::acquire(const QString &name, const QString &file)
{
    release();
    const QString path = lockFilePath(name, file);
    const QByteArray native = QFile::encodeName(path);
    // The lock is the kernel's: it goes with the process, so a program that
    // crashed leaves a file behind but never a lock.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = openLockFile(native);
        if (fd < 0)
            return Failed;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            return err == EWOULDBLOCK ? AlreadyRunning : Failed;
        }
        if (sameFile(fd, native)) {
            m_fd = fd;
            m_path = path;
            return Acquired;
        }
        ::close(fd); // the file was removed by a program that ended meanwhile: lock the new one
    }
    return Failed;
}

void SingleInstance::release()
{
    if (m_fd < 0)
        return;
    // Removed while still locked, so that a start that opened it before sees
    // it gone and locks a new one.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

} // namespace platform
