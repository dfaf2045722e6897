// Tests of a new program from the update server.
// A new program from the update server: taken only when its signed statement
// (version, size and SHA-256 signed together with the update key) names a
// version newer than the running one and the download matches it and is an
// ELF program for this machine; a good one takes the program's place, the old
// one kept as tmp.bak. Every refusal says its cause.
#include "app/startwindow.h"
#include "app/startwindow_updates.h"
#include "course/model.h"
#include "material/releasestatement.h"
#include "material/selfupdate.h"
#include "material/servicedialog.h"
#include "platform/programfolder.h"
#include "platform/settings.h"
#include "platform/widgets.h"
#include "serverfixture.h"
#include "slowserver.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QCryptographicHash>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <openssl/evp.h>

namespace {

// Each KeyPair makes a new Ed25519 key through OpenSSL, and the unique_ptr's deleter frees it. Two
// instances never share a key, so a signature made by `other` fails against releaseKey()'s public
// key.
struct KeyPair {
    KeyPair() : key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free) {}
    QByteArray publicKey() const
    {
        // An Ed25519 public key is 32 raw bytes. The call sets n to the count it wrote, and the
        // QByteArray is built from that count.
        unsigned char raw[32];
        size_t n = sizeof raw;
        EVP_PKEY_get_raw_public_key(key.get(), raw, &n);
        return QByteArray(reinterpret_cast<const char *>(raw), int(n));
    }
    QByteArray sign(const QByteArray &data) const
    {
        // Ed25519 signs the whole message in one pass. So the digest type given to
        // EVP_DigestSignInit is null, and EVP_DigestSign is called once rather than as update and
        // final steps.
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        // An Ed25519 signature is 64 bytes. n comes back as the length actually written.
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
    // Reads the test's own executable and keeps its first 64 bytes, which begin with the ELF
    // header. The rest up to `size` is 0x90 filler, so the result passes as a program for this
    // machine. Every size the tests pass is at least 4096.
    QFile self(QCoreApplication::applicationFilePath());
    self.open(QIODevice::ReadOnly);
    QByteArray data = self.read(64);
    data.append(QByteArray(size - data.size(), '\x90'));
    return data;
}

// The old program is 12 + 1000 = 1012 bytes and is not ELF. Checks can tell it apart from any
// download, whether it sits in the program file or in tmp.bak.
const QByteArray kOldProgram = QByteArray("old program ") + QByteArray(1000, 'o');

// Returns an empty array when the file cannot be opened, so a missing file never equals a
// non-empty expectation.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// qFatal ends the whole run on a failed open or a short write, because every later check depends
// on the file's contents.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Returns the raw 32-byte digest. statement() writes it as lowercase hex, and
// StatementCheck::fields.sha256 is compared against the raw bytes.
QByteArray sha256(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

// A statement written by the rule of its form: the four lines, then the
// base64 signature of exactly their bytes.
QByteArray statement(const KeyPair &key, const QByteArray &version, qint64 size, const QByteArray &hash)
{
    // For version 2.02 and size 100000 the body reads "brenlo release 1\nversion: 2.02\nsize:
    // 100000\nsha256: <64 lowercase hex>\n". The signature covers exactly these bytes, so editing
    // any field afterwards leaves the form intact but breaks the signature.
    const QByteArray body = "brenlo release 1\nversion: " + version + "\nsize: " + QByteArray::number(size) +
                            "\nsha256: " + hash.toHex() + "\n";
    return body + "signature: " + key.sign(body).toBase64() + "\n";
}

const KeyPair &releaseKey()
{
    // A function-local static, so the whole run uses one key, made on first use. Tests give the
    // program its public key as base64 in the setting.
    static const KeyPair key;
    return key;
}

// The program folder's program file, holding the old program.
QString oldProgramInPlace()
{
    // This is the file an accepted update replaces. Each test overwrites it with kOldProgram
    // first, so results from earlier tests do not carry over.
    const QString program = platform::programPath(QStringLiteral("brenlo"));
    writeFile(program, kOldProgram);
    return program;
}

QStringList folderFiles()
{
    // Lists the program folder without area.ck, which these checks ignore. A test can then require
    // that nothing but the expected files is left behind.
    QStringList files = QDir(platform::programPath(QString())).entryList(QDir::Files);
    files.removeAll(QStringLiteral("area.ck"));
    return files;
}

} // namespace

// Each private slot is a QtTest test, and each *_data slot supplies the rows for the slot of the
// same name.
class TestProgramUpdate : public QObject {
    Q_OBJECT
private slots:
    // The statement's reader: its exact form with a good signature, or a refusal.
    void statementForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("refusal"); // StatementCheck::Refusal
        const KeyPair &key = releaseKey();
        // A second, unrelated key. Its statements are well formed but must fail the signature
        // check.
        const KeyPair other;
        const QByteArray hash = sha256("program");
        // The reference statement. The rows below are either this statement edited after signing,
        // or statements freshly signed with one rule of the form broken.
        const QByteArray good = statement(key, "2.02", 100000, hash);
        const int none = int(StatementCheck::Refusal::None), malformed = int(StatementCheck::Refusal::Malformed),
                  badSignature = int(StatementCheck::Refusal::BadSignature);
        QTest::newRow("as signed") << good << none;
        QTest::newRow("signed by another key") << statement(other, "2.02", 100000, hash) << badSignature;
        // The field edits keep the form valid, so the reader has to get as far as the signature.
        // That is why these three rows expect BadSignature, not Malformed.
        QTest::newRow("version changed after signing") << QByteArray(good).replace("version: 2.02", "version: 2.00")
                                                       << badSignature;
        QTest::newRow("size changed after signing") << QByteArray(good).replace("size: 100000", "size: 100001")
                                                    << badSignature;
        QTest::newRow("hash changed after signing")
            << QByteArray(good).replace(hash.toHex(), sha256("other").toHex()) << badSignature;
        // From here on, each row breaks one rule of the form: LF line ends only, a final LF,
        // exactly five lines, the exact first line, fixed field order, lowercase hex, and no
        // leading zero in the size. All of them are refused as Malformed.
        QTest::newRow("CR LF line ends") << QByteArray(good).replace("\n", "\r\n") << malformed;
        QTest::newRow("no last line end") << good.chopped(1) << malformed;
        QTest::newRow("a line more") << good + "note: x\n" << malformed;
        QTest::newRow("other first line") << QByteArray(good).replace("release 1", "release 2") << malformed;
        QTest::newRow("fields out of order")
            << "brenlo release 1\nsize: 100000\nversion: 2.02\n" + good.mid(good.indexOf("sha256: ")) << malformed;
        QTest::newRow("upper-case hex") << QByteArray(good).replace(hash.toHex(), hash.toHex().toUpper())
                                        << malformed;
        QTest::newRow("size with a leading zero") << QByteArray(good).replace("size: ", "size: 0") << malformed;
        // These two are signed correctly over their own bodies. So the refusal must come from the
        // form itself: a size of zero, or a blank inside the version.
        QTest::newRow("size zero") << statement(key, "2.02", 0, hash) << malformed;
        QTest::newRow("version with a blank") << statement(key, "2.0 2", 100000, hash) << malformed;
        // Drops the last 10 bytes, the final LF and 9 base64 characters, then restores the LF. A
        // signature of the wrong length is expected as Malformed, not BadSignature.
        QTest::newRow("signature cut short") << good.left(good.size() - 10) + "\n" << malformed;
        // Only the raw 64-byte signature, with none of the text lines, as a server would give if
        // it signed just the file.
        QTest::newRow("bare signature of the file") << key.sign("program") << malformed;
        QTest::newRow("empty") << QByteArray() << malformed;
        QTest::newRow("too long") << good + QByteArray(5000, '\n') << malformed;
    }
    void statementForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, refusal);
        // Reads with the release key's public key, the one that signed every row except "signed by
        // another key".
        const StatementCheck check = ReadReleaseStatement(bytes, releaseKey().publicKey());
        QCOMPARE(int(check.refusal), refusal);
        // Fields are checked only on the accepted row, against the values passed to statement() in
        // the data slot.
        if (check.ok()) {
            QCOMPARE(check.fields.version, QStringLiteral("2.02"));
            QCOMPARE(check.fields.size, qint64(100000));
            QCOMPARE(check.fields.sha256, sha256("program"));
        }
        // Without a key nothing is taken.
        QVERIFY(!ReadReleaseStatement(bytes, QByteArray()).ok());
    }

    // What the server offers, and what becomes of it.
    void newProgram_data()
    {
        QTest::addColumn<QString>("kind");
        // An empty message marks a row whose download must be taken.
        QTest::addColumn<QString>("message"); // empty: taken
        const QString invalid = QStringLiteral("新版本程序的签名无效，已拒绝更新。");
        const QString notHere = QStringLiteral("不是本机可以运行的程序");
        QTest::newRow("signed program") << "good" << "";
        // The server's update query reports 2.1 in every row, yet these rows name 2.00 and 2.01.
        // So the newer-version check uses the signed version, not the query's reply.
        QTest::newRow("signed for an older version") << "older" << "服务器提供的程序版本 2.00 不比当前版本 2.01 新";
        QTest::newRow("signed for this version") << "same" << "服务器提供的程序版本 2.01 不比当前版本 2.01 新";
        QTest::newRow("statement of other bytes") << "other bytes" << "下载的程序已损坏（与签名不符）";
        QTest::newRow("signed by another key") << "other key" << invalid;
        QTest::newRow("no statement") << "no statement" << invalid;
        QTest::newRow("bare signature of the file") << "bare signature" << invalid;
        QTest::newRow("not an ELF file") << "not elf" << notHere;
        QTest::newRow("other machine") << "other machine" << notHere;
        // The "small" file is 4096 bytes and still carries a valid ELF header, yet it is refused
        // like a non-ELF file, while the 200 KiB files are taken.
        QTest::newRow("too small") << "small" << notHere;
        QTest::newRow("larger than signed") << "larger" << "下载的程序比签名中写明的大";
        QTest::newRow("no program on the server") << "missing" << DownloadFailedText();
    }
    void newProgram()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const bool taken = message.isEmpty();
        testing::TestEnv env;
        testing::UpdateServerProcess server(QStringLiteral("2.1"));
        ServerBase = server.base();
        const KeyPair &key = releaseKey();
        const KeyPair other;
        WriteRegString(QStringLiteral("更新公钥"), QString::fromLatin1(key.publicKey().toBase64()));
        const QString program = oldProgramInPlace();

        // Taken rows use 200 * 1024 = 204800 bytes. Only "small" uses 4096.
        QByteArray data = programFile(kind == "small" ? 4096 : 200 * 1024);
        if (kind == "not elf")
            data.replace(0, 4, "MZ\x90\x00");
        if (kind == "other machine")
            data[18] = char(data[18] ^ 0x7f);
        const QByteArray version = kind == "older" ? "2.00" : kind == "same" ? "2.01" : "2.02";
        // Signs the data as it stands here, before the "larger" row appends its 1000 bytes. That
        // row's download then exceeds the signed size by exactly 1000.
        QByteArray sig = statement(kind == "other key" ? other : key, version, data.size(), sha256(data));
        if (kind == "other bytes")
            sig = statement(key, version, data.size(), sha256(data + "x").left(32));
        if (kind == "bare signature")
            sig = key.sign(data);
        if (kind == "larger")
            data.append(QByteArray(1000, '\x90'));
        // Leaving a file off the server makes its download fail. "missing" drops the program and
        // "no statement" drops the .sig.
        if (kind != "missing")
            server.write(QStringLiteral("lumvex_exe.rar"), data);
        if (kind != "no statement")
            server.write(QStringLiteral("lumvex_exe.rar.sig"), sig);

        TForm9 dialog;
        dialog.pl2->hide();
        dialog.show();
        // Exactly one box is expected: the start of the update when it is taken, or the refusal
        // message otherwise.
        env.boxes.expect(taken ? QStringLiteral("开始更新系统，完成后请登录使用！") : message);
        // Runs the event loop until the update coroutine has finished, so every check below sees
        // its final state.
        QCoro::waitFor(dialog.UpdateProgram());
        QVERIFY(env.boxes.allExpectedShown());
        QCOMPARE(env.boxes.shown.size(), 1);
        QCOMPARE(dialog.ProgramReplaced, taken);
        // The temporary download never survives, whether the program was taken or refused.
        QVERIFY(!QFile::exists(platform::programPath(QStringLiteral("tmp.rar"))));
        if (taken) {
            // On success the program file holds the download with its execute bit set, tmp.bak
            // holds the old bytes, and the dialog has closed.
            QCOMPARE(readFile(program), data);
            QVERIFY(QFileInfo(program).isExecutable());
            QCOMPARE(readFile(platform::programPath(QStringLiteral("tmp.bak"))), kOldProgram);
            QVERIFY(!dialog.isVisible());
        } else {
            // A failed download and a refusal use different captions. Every refusal also says that
            // the program is unchanged.
            QCOMPARE(env.boxes.shown.first().caption,
                     message == DownloadFailedText() ? QStringLiteral("提示") : QStringLiteral("温馨提示"));
            QVERIFY(env.boxes.shown.first().text.contains(
                message == DownloadFailedText() ? QStringLiteral("拒绝") : QStringLiteral("本程序没有改变")));
            QCOMPARE(readFile(program), kOldProgram);
            // On a refusal nothing is left in the folder but the untouched program: no tmp.bak and
            // no tmp.rar.
            QCOMPARE(folderFiles(), QStringList{QStringLiteral("brenlo")});
            QVERIFY(dialog.btn6->isEnabled()); // the learner may try again
            QVERIFY(dialog.isVisible());
        }
    }

    // The release tool's key and statement are the ones the program checks.
    void releaseToolStatement()
    {
        QTemporaryDir dir;
        const QString keyFile = dir.filePath("release.pem"), program = dir.filePath("lumvex_exe.rar");
        const QByteArray data = programFile(100 * 1024);
        writeFile(program, data);
        QProcess keygen;
        // The release tool's keygen writes the private key to keyFile and prints the public key as
        // base64 on standard output.
        keygen.start(testing::toolPath("update-server"), {"keygen", keyFile});
        QVERIFY(keygen.waitForFinished(10000));
        QCOMPARE(keygen.exitCode(), 0);
        // trimmed() drops the trailing line end before decoding.
        const QByteArray publicKey = QByteArray::fromBase64(keygen.readAllStandardOutput().trimmed());
        // The sign command writes lumvex_exe.rar.sig beside the program. The next line reads it
        // with the key from keygen.
        QCOMPARE(QProcess::execute(testing::toolPath("update-server"), {"sign", keyFile, program, "2.02"}), 0);
        const StatementCheck check = ReadReleaseStatement(readFile(program + ".sig"), publicKey);
        QVERIFY2(check.ok(), qPrintable(check.why));
        QCOMPARE(check.fields.version, QStringLiteral("2.02"));
        QCOMPARE(check.fields.size, qint64(data.size()));
        QCOMPARE(check.fields.sha256, sha256(data));
        // A version the program could not compare plainly is not signed.
        QVERIFY(QProcess::execute(testing::toolPath("update-server"), {"sign", keyFile, program, "2.0 beta"}) != 0);
        // Without a version argument the tool must fail.
        QVERIFY(QProcess::execute(testing::toolPath("update-server"), {"sign", keyFile, program}) != 0);
    }

    void noKeyNoUpdate()
    {
        testing::TestEnv env;
        // The setting holds text that is not a key, so UpdatePublicKey() falls back and gives an
        // empty key.
        WriteRegString(QStringLiteral("更新公钥"), QStringLiteral("not a key"));
        QCOMPARE(UpdatePublicKey(), QByteArray()); // nothing built in here either
        const QByteArray data = programFile(100 * 1024);
        const QByteArray sig = statement(releaseKey(), "2.02", data.size(), sha256(data));
        // With no key the reader refuses as NoKey, even though the statement itself is signed
        // correctly.
        QCOMPARE(ReadReleaseStatement(sig, UpdatePublicKey()).refusal, StatementCheck::Refusal::NoKey);

        testing::UpdateServerProcess server(QStringLiteral("2.1"));
        ServerBase = server.base();
        server.write(QStringLiteral("lumvex_exe.rar"), data);
        server.write(QStringLiteral("lumvex_exe.rar.sig"), sig);
        const QString program = oldProgramInPlace();
        TForm9 dialog;
        // The dialog refuses with its no-key message, and the old program stays in place.
        env.boxes.expect(QStringLiteral("本程序没有用来验证新版本的公钥，已拒绝更新。"));
        QCoro::waitFor(dialog.UpdateProgram());
        QVERIFY(env.boxes.allExpectedShown());
        QCOMPARE(readFile(program), kOldProgram);
    }

    // Closing the dialog during the program's download changes nothing: the
    // program, and an earlier tmp.rar, stay as they were.
    void cancelProgramDownload()
    {
        testing::TestEnv env;
        const QByteArray data = programFile(200 * 1024);
        // The .sig goes out whole at once. The program's bytes go out only when release() is
        // called, so the download can be stopped part way.
        testing::SlowServer server;
        server.serve("lumvex_exe.rar.sig", {testing::SlowServer::okHead(),
                                            statement(releaseKey(), "2.02", data.size(), sha256(data))});
        server.serve("lumvex_exe.rar", {testing::SlowServer::okHead(data.size()), data,
                                        testing::SlowServer::Pace::ByHand});
        ServerBase = server.base();
        WriteRegString(QStringLiteral("更新公钥"), QString::fromLatin1(releaseKey().publicKey().toBase64()));
        const QString program = oldProgramInPlace();
        // An earlier tmp.rar already in the folder. Cancelling must neither overwrite it nor
        // remove it.
        writeFile(platform::programPath(QStringLiteral("tmp.rar")), "an earlier download");

        // Made on the heap so it can be deleted only after the update coroutine has finished.
        auto *dialog = new TForm9;
        dialog->pl2->hide();
        dialog->show();
        auto run = dialog->UpdateProgram();
        // Both requests, the statement and the program, must have reached the server before any
        // bytes are released.
        QTRY_COMPARE(server.requests, 2);
        server.release(100 * 1024);
        // The progress bar counts the bytes received (102400 here) against the full size of
        // 204800.
        QTRY_COMPARE(dialog->pb2->value(), 100 * 1024);
        QCOMPARE(dialog->pb2->maximum(), data.size());
        dialog->SpeedButton2->click();
        // The coroutine has to end before `delete dialog`.
        QTRY_VERIFY(run.isReady());
        delete dialog;
        // A cancelled download shows no box at all.
        QVERIFY(env.boxes.shown.isEmpty());
        QCOMPARE(readFile(program), kOldProgram);
        QCOMPARE(readFile(platform::programPath(QStringLiteral("tmp.rar"))), QByteArray("an earlier download"));
        QCOMPARE(folderFiles(), (QStringList{QStringLiteral("brenlo"), QStringLiteral("tmp.rar")}));
    }

    // From the start window: the program panel, the update, and the program ends.
    void startWindowEndsAfterUpdate()
    {
        testing::TestEnv env;
        InstallStartWindowUpdates();
        testing::UpdateServerProcess server(QStringLiteral("2.1"));
        server.serveCourseware();
        ServerBase = server.base();
        // Statement version 2.1 matches the server's query reply and is newer than the running
        // 2.01, so the update is taken.
        CurEdition = 2;
        WriteRegString(QStringLiteral("更新公钥"), QString::fromLatin1(releaseKey().publicKey().toBase64()));
        const QByteArray data = programFile(100 * 1024);
        server.write(QStringLiteral("lumvex_exe.rar"), data);
        server.write(QStringLiteral("lumvex_exe.rar.sig"), statement(releaseKey(), "2.1", data.size(), sha256(data)));

        TForm2 start(nullptr);
        start.show();
        // A courseware box may appear and is answered No. The new-version notice must appear.
        env.boxes.allow(QStringLiteral("已经给您准备了新版本"), platform::Answer::No);
        env.boxes.expect(QStringLiteral("有新版本了！"));
        auto flow = UpdateCourseware(&start);
        QTRY_VERIFY_WITH_TIMEOUT(Form9 && Form9->isVisible(), 10000);
        // Expects the box that starts the update, which the button click below brings up.
        env.boxes.expect(QStringLiteral("开始更新系统"));
        Form9->btn6->click();
        QTRY_VERIFY_WITH_TIMEOUT(flow.isReady(), 10000);
        // After the update the start window is closed.
        QVERIFY(!start.isVisible()); // the start window's close: the program ends
        QCOMPARE(readFile(platform::programPath(QStringLiteral("brenlo"))), data);
    }
};

QTEST_MAIN(TestProgramUpdate)
#include "test_program_update.moc"
