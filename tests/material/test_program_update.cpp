// A new program from the update server: refused unless it is a large enough
// ELF program for this machine signed by the update key; a good one takes the
// program's place, the old one kept as tmp.bak.
#include "app/tform2.h"
#include "course/model.h"
#include "material/selfupdate.h"
#include "material/startupdates.h"
#include "material/tform9.h"
#include "platform/programfolder.h"
#include "platform/settings.h"
#include "serverfixture.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QPushButton>
#include <QTest>

#include <openssl/evp.h>

namespace {

struct KeyPair {
    KeyPair() : key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free) {}
    QByteArray publicKey() const
    {
        unsigned char raw[32];
        size_t n = sizeof raw;
        EVP_PKEY_get_raw_public_key(key.get(), raw, &n);
        return QByteArray(reinterpret_cast<const char *>(raw), int(n));
    }
    QByteArray sign(const QByteArray &data) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        unsigned char sig[64];
        size_t n = sizeof sig;
        EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get());
        EVP_DigestSign(ctx.get(), sig, &n, reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()));
        return QByteArray(reinterpret_cast<const char *>(sig), int(n));
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key;
};

// A program file for this machine: the running program's ELF header, then filler.
QByteArray programFile(int size)
{
    QFile self(QCoreApplication::applicationFilePath());
    self.open(QIODevice::ReadOnly);
    QByteArray data = self.read(64);
    data.append(QByteArray(size - data.size(), '\x90'));
    return data;
}

const QByteArray kOldProgram = QByteArray("old program ") + QByteArray(1000, 'o');

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestProgramUpdate : public QObject {
    Q_OBJECT
private slots:
    void newProgram_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("taken");
        QTest::newRow("signed program") << "good" << true;
        QTest::newRow("signature of other bytes") << "bad signature" << false;
        QTest::newRow("signed by another key") << "other key" << false;
        QTest::newRow("no signature") << "no signature" << false;
        QTest::newRow("not an ELF file") << "not elf" << false;
        QTest::newRow("other machine") << "other machine" << false;
        QTest::newRow("too small") << "small" << false;
        QTest::newRow("no program on the server") << "missing" << false;
    }
    void newProgram()
    {
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        testing::TestEnv env;
        testing::UpdateServerProcess server(QStringLiteral("2.1"));
        ServerBase = server.base();
        const KeyPair key, other;
        WriteRegString(QStringLiteral("更新公钥"), QString::fromLatin1(key.publicKey().toBase64()));
        const QString program = platform::programPath(QStringLiteral("brenlo"));
        {
            QFile f(program);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kOldProgram);
        }

        QByteArray data = programFile(kind == "small" ? 4096 : 200 * 1024);
        if (kind == "not elf")
            data.replace(0, 4, "MZ\x90\x00");
        if (kind == "other machine")
            data[18] = char(data[18] ^ 0x7f);
        QByteArray signature = (kind == "other key" ? other : key).sign(data);
        if (kind == "bad signature")
            signature = key.sign(data + "x");
        if (kind != "missing")
            server.write(QStringLiteral("lumvex_exe.rar"), data);
        if (kind != "no signature")
            server.write(QStringLiteral("lumvex_exe.rar.sig"), signature);

        TForm9 dialog;
        dialog.pl2->hide();
        dialog.show();
        env.boxes.expect(taken ? QStringLiteral("开始更新系统，完成后请登录使用！") : DownloadFailedText());
        QCoro::waitFor(dialog.UpdateProgram());
        QVERIFY(env.boxes.allExpectedShown());
        QCOMPARE(env.boxes.shown.size(), 1);
        QCOMPARE(dialog.ProgramReplaced, taken);
        QVERIFY(!QFile::exists(platform::programPath(QStringLiteral("tmp.rar"))));
        if (taken) {
            QCOMPARE(readFile(program), data);
            QVERIFY(QFileInfo(program).isExecutable());
            QCOMPARE(readFile(platform::programPath(QStringLiteral("tmp.bak"))), kOldProgram);
            QVERIFY(!dialog.isVisible());
        } else {
            QCOMPARE(readFile(program), kOldProgram);
            QVERIFY(!QFile::exists(platform::programPath(QStringLiteral("tmp.bak"))));
            QVERIFY(dialog.btn6->isEnabled()); // the learner may try again
            QVERIFY(dialog.isVisible());
        }
    }

    // The release tools' key and signature are the ones the program checks.
    void releaseToolSignature()
    {
        QTemporaryDir dir;
        const QString keyFile = dir.filePath("release.pem"), program = dir.filePath("lumvex_exe.rar");
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray data = programFile(100 * 1024);
        f.write(data);
        f.close();
        QProcess keygen;
        keygen.start(testing::toolPath("update-server"), {"keygen", keyFile});
        QVERIFY(keygen.waitForFinished(10000));
        QCOMPARE(keygen.exitCode(), 0);
        const QByteArray publicKey = QByteArray::fromBase64(keygen.readAllStandardOutput().trimmed());
        QCOMPARE(QProcess::execute(testing::toolPath("update-server"), {"sign", keyFile, program}), 0);
        QVERIFY(CheckProgram(data, readFile(program + ".sig"), publicKey));
    }

    void noKeyNoUpdate()
    {
        testing::TestEnv env;
        WriteRegString(QStringLiteral("更新公钥"), QStringLiteral("not a key"));
        QCOMPARE(UpdatePublicKey(), QByteArray()); // nothing built in here either
        const KeyPair key;
        const QByteArray data = programFile(100 * 1024);
        QVERIFY(!CheckProgram(data, key.sign(data), UpdatePublicKey()));
        QVERIFY(CheckProgram(data, key.sign(data), key.publicKey()));
    }

    // From the start window: the program panel, the update, and the program ends.
    void startWindowEndsAfterUpdate()
    {
        testing::TestEnv env;
        InstallStartWindowUpdates();
        testing::UpdateServerProcess server(QStringLiteral("2.1"));
        server.serveCourseware();
        ServerBase = server.base();
        CurEdition = 2;
        const KeyPair key;
        WriteRegString(QStringLiteral("更新公钥"), QString::fromLatin1(key.publicKey().toBase64()));
        const QByteArray data = programFile(100 * 1024);
        server.write(QStringLiteral("lumvex_exe.rar"), data);
        server.write(QStringLiteral("lumvex_exe.rar.sig"), key.sign(data));

        TForm2 start(nullptr);
        start.show();
        env.boxes.allow(QStringLiteral("已经给您准备了新版本"), platform::Answer::No);
        env.boxes.expect(QStringLiteral("有新版本了！"));
        auto flow = UpdateCourseware(&start);
        QTRY_VERIFY_WITH_TIMEOUT(Form9 && Form9->isVisible(), 10000);
        env.boxes.expect(QStringLiteral("开始更新系统"));
        Form9->btn6->click();
        QTRY_VERIFY_WITH_TIMEOUT(flow.isReady(), 10000);
        QVERIFY(!start.isVisible()); // the start window's close: the program ends
        QCOMPARE(readFile(platform::programPath(QStringLiteral("brenlo"))), data);
    }
};

QTEST_MAIN(TestProgramUpdate)
#include "test_program_update.moc"
