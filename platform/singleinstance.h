// One running program per area.ck: a lock held by the kernel.
#pragma once
#include <QString>

namespace platform {

// One running program per database file: a lock keyed on the canonical path of
// the file it protects, held for as long as the object lives. Two starts on the
// same file meet whatever their environment (temporary folder, runtime folder,
// user, a path through a link); starts on different files do not.
class SingleInstance {
public:
    enum Result { Acquired, AlreadyRunning, Failed };
    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // name: what the lock is for ("MyAPP"); file: the file the program must have to itself.
    Result acquire(const QString &name, const QString &file);
    void release();
    // The lock file for name and file: in a fixed system folder, named from the
    // file's canonical path, so that no setting of the environment moves it.
    static QString lockFilePath(const QString &name, const QString &file);

private:
    int m_fd = -1;
    QString m_path;
};

} // namespace platform
