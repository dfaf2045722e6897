#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace platform {

// Holds a named per-user lock for as long as the object lives.
class SingleInstance {
public:
    enum Result { Acquired, AlreadyRunning, Failed };
    SingleInstance();
    ~SingleInstance();
    Result acquire(const QString &name);

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
