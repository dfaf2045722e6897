// Test support: temporary program folder, settings, virtual clock, recorded sounds and boxes.
#pragma once
// What a test of the program stands on: a temporary program folder with its own
// area.ck made from the schema, temporary settings, the virtual clock, a
// recording sound backend and a message-box answerer.
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/sound.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <memory>

namespace testing {

// Limits on how long the program may take (a window left unanswered, an
// import's whole time) are widened by this factor in the sanitizer build,
// whose checks make the program's own code several times slower.
#ifdef BRENLO_SANITIZE
inline constexpr int kTimingAllowance = 4;
#else
inline constexpr int kTimingAllowance = 1;
#endif

// Records every message box; answers each from a script of expected boxes.
// A box nobody expected fails the test (and is answered no / ok).
class BoxScript {
public:
    BoxScript();
    ~BoxScript();
    // The next box must contain `textPart`; it is answered with `answer`.
    void expect(const QString &textPart, platform::Answer answer = platform::Answer::Ok);
    // Answers every box containing `textPart` with `answer`, without limit.
    void allow(const QString &textPart, platform::Answer answer = platform::Answer::Ok);
    QList<platform::MessageBoxRecord> shown;
    QStringList unexpected;
    bool allExpectedShown() const { return m_expected.empty(); }

private:
    platform::Answer answer(const platform::MessageBoxRecord &rec);
    std::deque<std::pair<QString, platform::Answer>> m_expected;
    QList<std::pair<QString, platform::Answer>> m_allowed;
};

class TestEnv {
public:
    // withDatabase: make and open area.ck in the temporary program folder.
    explicit TestEnv(bool withDatabase = true);
    ~TestEnv();

    QString folder() const { return m_dir.path(); }
    QString dbPath() const { return m_dir.path() + "/area.ck"; }
    // Runs SQL statements (separated by ';') on the open database.
    void sql(const QString &statements);
    int count(const QString &table);

    platform::VirtualClock clock;
    platform::RecordingSound sound;
    BoxScript boxes;

    // Makes an area.ck from the schema at `path`.
    static void makeDatabase(const QString &path);
    static QString sourceDir();

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_config;
};

// Makes a file or folder refuse every write while the object lives: its write
// permissions go and, where that does not stop the user (root), the file
// system's immutable flag is set. ok() is false when nothing could make it
// refuse (the test should then skip). Everything is put back at the end.
class Unwritable {
public:
    explicit Unwritable(const QString &path);
    ~Unwritable();
    Unwritable(const Unwritable &) = delete;
    Unwritable &operator=(const Unwritable &) = delete;
    bool ok() const { return m_ok; }

private:
    QByteArray m_path;
    unsigned m_mode = 0;
    bool m_immutable = false;
    bool m_ok = false;
};

// Clears the course records in memory (every global back to its start value).
void resetCourseRecords();

} // namespace testing
