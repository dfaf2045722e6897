// Test support: temporary program folder, settings, virtual clock, recorded sounds and boxes.
#include "support/testenv.h"

#include "course/model.h"
#include "course/steps.h"
#include "platform/database.h"
#include "platform/programfolder.h"
#include "platform/random.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing {

BoxScript::BoxScript()
{
    // While the script lives, every message box is answered by answer(); the destructor removes
    // the answerer.
    platform::setAnswerer([this](const platform::MessageBoxRecord &rec) { return answer(rec); });
}

BoxScript::~BoxScript() { platform::setAnswerer({}); }

void BoxScript::expect(const QString &textPart, platform::Answer a) { m_expected.emplace_back(textPart, a); }

void BoxScript::allow(const QString &textPart, platform::Answer a) { m_allowed.append({textPart, a}); }

platform::Answer BoxScript::answer(const platform::MessageBoxRecord &rec)
{
    shown.append(rec);
    // Only the front expectation is compared, so expected boxes must arrive in the order expect()
    // was called; a match uses it up.
    if (!m_expected.empty() && rec.text.contains(m_expected.front().first)) {
        const auto a = m_expected.front().second;
        m_expected.pop_front();
        return a;
    }
    // The first allowed part that matches answers, any number of times.
    for (const auto &[part, a] : m_allowed)
        if (rec.text.contains(part))
            return a;
    unexpected << rec.text;
    QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + rec.text), __FILE__, __LINE__);
    // An unmatched box is recorded and fails the test, then gets No when it asks yes or no and Ok
    // otherwise.
    return rec.buttons == platform::Buttons::YesNo ? platform::Answer::No : platform::Answer::Ok;
}

QString TestEnv::sourceDir()
{
    const QByteArray dir = qgetenv("BRENLO_SOURCE_DIR");
    // The environment variable wins; the compiled-in path is the fallback.
    return dir.isEmpty() ? QStringLiteral(BRENLO_TEST_SOURCE_DIR) : QString::fromLocal8Bit(dir);
}

void TestEnv::makeDatabase(const QString &path)
{
    QFile schema(sourceDir() + "/resources/db/schema.sql");
    if (!schema.open(QIODevice::ReadOnly))
        qFatal("cannot read the schema");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "testenv-make");
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot make a database");
        // The schema is split on ';'; whole lines starting with "--" are dropped, and statements
        // left empty (such as a comment after the last ';') are skipped.
        for (QString s : QString::fromUtf8(schema.readAll()).split(';')) {
            QStringList lines;
            for (const QString &l : s.split('\n'))
                if (!l.trimmed().startsWith("--"))
                    lines << l;
            s = lines.join('\n').trimmed();
            if (s.isEmpty())
                continue;
            QSqlQuery q(db);
            if (!q.exec(s))
                qFatal("schema: %s", qPrintable(q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("testenv-make");
}

TestEnv::TestEnv(bool withDatabase)
{
    // Settings go to a temporary folder, so a test never reads or writes the user's own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
    platform::setProgramFolder(m_dir.path());
    QDir(m_dir.path()).mkpath("sound");
    platform::setClock(&clock);
    platform::setSoundBackend(&sound);
    // A fixed seed makes every random choice repeat from run to run.
    platform::setFixedSeed(12345);
    resetCourseRecords();
    if (withDatabase) {
        makeDatabase(dbPath());
        QString error;
        if (!platform::openDatabase(dbPath(), &error))
            qFatal("cannot open the test database: %s", qPrintable(error));
        // ConnStr is set only when the database was made and opened.
        ConnStr = dbPath();
    }
}

TestEnv::~TestEnv()
{
    // The windows of the test are gone and have woken their waits: the clock's
    // last turn lets those runs end.
    clock.settle();
    // The hooks are undone in turn, leaving the platform with no clock, sound backend, seed or
    // program folder.
    platform::closeDatabase();
    platform::setClock(nullptr);
    platform::setSoundBackend(nullptr);
    platform::clearFixedSeed();
    platform::setProgramFolder(QString());
    ConnStr.clear();
}

void TestEnv::sql(const QString &statements)
{
    for (const QString &s : statements.split(';', Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            platform::exec(s);
}

int TestEnv::count(const QString &table)
{
    QSqlQuery q = platform::exec(QStringLiteral("select count(*) from ") + table);
    // -1 when the query yields no row.
    return q.next() ? q.value(0).toInt() : -1;
}

namespace {
bool setImmutable(const QByteArray &path, bool on)
{
    // Opening read-only works for folders too; the immutable flag is read and written through the
    // inode-flags ioctls, and done is true only when both succeed.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}
} // namespace

Unwritable::Unwritable(const QString &path) : m_path(QFile::encodeName(path))
{
    struct stat st {};
    if (::stat(m_path.constData(), &st) != 0)
        return;
    // All permission bits are kept for the destructor; every write bit is cleared, e.g. 0644
    // becomes 0444.
    m_mode = st.st_mode & 07777;
    ::chmod(m_path.constData(), m_mode & ~0222u);
    // Still writable means the mode does not bind this user, so the immutable flag is tried; m_ok
    // holds only when writing is refused at the end.
    if (::access(m_path.constData(), W_OK) == 0)
        m_immutable = setImmutable(m_path, true);
    m_ok = ::access(m_path.constData(), W_OK) != 0;
}

Unwritable::~Unwritable()
{
    // The flag is cleared only when it was set here, and the mode is restored only when stat
    // succeeded with a nonzero mode.
    if (m_immutable)
        setImmutable(m_path, false);
    if (m_mode)
        ::chmod(m_path.constData(), m_mode);
}

void resetCourseRecords()
{
    // Every lesson state and item result goes back to a default-constructed value, and the step
    // state is reset along with the indexes.
    for (TLessonState &s : LessonState)
        s = TLessonState{};
    for (TItemResult &r : ItemResult)
        r = TItemResult{};
    CurLesson = -1;
    ClickedLesson = -1;
    PracticePage = -1;
    ChartLesson = 0;
    CurEdition = -1;
    course::resetSteps();
}

} // namespace testing
