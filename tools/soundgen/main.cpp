// Sound generator (soundgen): synthesises every sound of the program.
// soundgen <resources folder> [--keep-wav <folder>]
// Synthesises every sound of the program: the effect WAVs built into the executable
// (sounds/) and the files of the program folder's sound/ (beat WAV, music MP3s).
// The MP3s are encoded from our own WAV output with `lame`.
#include "sounds.h"
#include "wavfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <functional>

using namespace soundgen;

namespace {

// Silence prints as -999 instead of minus infinity.
double toDb(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -999.0; }

void report(const QString &name, const Mono &l, const Mono *r)
{
    // For stereo, the peak is the larger of the two channels and the power is their average; the
    // loudest-window figure uses the left channel only.
    double p = peak(l), s = rms(l) * rms(l);
    if (r) {
        p = std::max(p, peak(*r));
        s = 0.5 * (s + rms(*r) * rms(*r));
    }
    std::printf("%-18s %7.3f s  peak %6.1f dBFS  rms %6.1f dBFS  loudest 300 ms %6.1f dBFS\n",
                qPrintable(name), double(l.size()) / kRate, toDb(p), toDb(std::sqrt(s)),
                toDb(loudestWindowRms(l, 0.3)));
}

bool encodeMp3(const QString &wav, const QString &mp3)
{
    QProcess lame;
    lame.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs lame from the PATH at a constant 128 kbit/s, quality 2, in joint stereo. Its error
    // output is forwarded to this program's, so its messages appear.
    lame.start(QStringLiteral("lame"), {QStringLiteral("--silent"), QStringLiteral("--cbr"), QStringLiteral("-b"),
                                        QStringLiteral("128"), QStringLiteral("-q"), QStringLiteral("2"),
                                        QStringLiteral("-m"), QStringLiteral("j"), wav, mp3});
    if (!lame.waitForStarted()) {
        std::fprintf(stderr, "soundgen: cannot start lame (apt install lame)\n");
        return false;
    }
    // Waits without any time limit. Success needs a normal exit with code 0.
    lame.waitForFinished(-1);
    return lame.exitStatus() == QProcess::NormalExit && lame.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString keepWav;
    // The option and its value are removed before the arguments are counted. A --keep-wav given
    // last, with no value, stays in the list and leads to the usage message.
    if (const int k = args.indexOf(QStringLiteral("--keep-wav")); k >= 0 && k + 1 < args.size()) {
        keepWav = args.at(k + 1);
        args.remove(k, 2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: soundgen <resources folder> [--keep-wav <folder>]\n");
        return 2;
    }
    const QDir res(args.first());
    // mkpath also succeeds when the folders already exist.
    if (!res.mkpath(QStringLiteral("sounds")) || !res.mkpath(QStringLiteral("sound"))) {
        std::fprintf(stderr, "soundgen: cannot create folders under %s\n", qPrintable(res.path()));
        return 1;
    }

    // beep.wav goes to sound/, unlike the effects in sounds/. The first write that fails stops the
    // run with 1, leaving earlier files written.
    const std::pair<QString, std::function<Mono()>> effects[] = {
        {QStringLiteral("sounds/right.wav"), makeRight}, {QStringLiteral("sounds/err.wav"), makeErr},
        {QStringLiteral("sounds/btn.wav"), makeBtn},     {QStringLiteral("sounds/mybeep.wav"), makeMyBeep},
        {QStringLiteral("sounds/click.wav"), makeClick}, {QStringLiteral("sound/beep.wav"), makeBeep},
    };
    for (const auto &[name, make] : effects) {
        const Mono m = make();
        report(name, m, nullptr);
        if (!writeWav(res.filePath(name).toStdString(), m)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }

    // The temporary folder and its WAVs are removed when tmp goes out of scope; with --keep-wav
    // the WAVs are written to the given folder and stay.
    QTemporaryDir tmp;
    if (!tmp.isValid())
        return 1;
    const QString wavDir = keepWav.isEmpty() ? tmp.path() : keepWav;
    QDir().mkpath(wavDir);
    const std::pair<QString, std::function<Stereo()>> music[] = {
        {QStringLiteral("sound/bgm.mp3"), makeBgm}, {QStringLiteral("sound/mx.mp3"), makeMx}};
    for (const auto &[name, make] : music) {
        const Stereo s = make();
        report(name, s.l, &s.r);
        // The WAV takes the MP3's base name, so sound/bgm.mp3 is encoded from bgm.wav.
        const QString wav = QDir(wavDir).filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".wav"));
        if (!writeWav(wav.toStdString(), s) || !encodeMp3(wav, res.filePath(name))) {
            std::fprintf(stderr, "soundgen: cannot make %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
