// Sounds: the channel of effects and the media player for music and beats.
#include "platform/sound.h"

#include "platform/programfolder.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QHash>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

namespace platform {

namespace {

// The real backend: one cached QSoundEffect per effect name, created on first use, and one media
// player with its audio output, created on the first successful openMedia.
class QtSound : public SoundBackend {
public:
    void preload()
    {
        // Each name goes through effect(), which creates, sources and caches the QSoundEffect, so
        // the first playEffect for it finds the object already loading.
        for (const char *name : {"right", "err", "btn", "mybeep", "click"})
            effect(QString::fromLatin1(name));
    }

    void playEffect(const QString &name) override
    {
        QSoundEffect *e = effect(name);
        // Every other effect that is still sounding is stopped, so at most one effect plays at a
        // time.
        for (QSoundEffect *other : std::as_const(m_effects))
            if (other != e && other->isPlaying())
                other->stop();
        if (e) {
            // stop() before play() makes an effect that is still sounding begin again from its
            // start, as on a quick second click.
            e->stop();
            e->play();
        }
    }

    bool openMedia(const QString &path) override
    {
        const QFileInfo fi(path);
        // Missing, unreadable and empty files are turned away before the player is touched, so the
        // player exists only once a file has passed this check.
        if (!fi.isFile() || !fi.isReadable() || fi.size() == 0)
            return false;
        ensurePlayer();
        m_player->stop();
        m_opened = path;
        // Cleared for each new file, so a failure of this file is reported even if the previous
        // one already failed.
        m_failureSaid = false;
        m_player->setSource(QUrl::fromLocalFile(fi.absoluteFilePath()));
        return true;
    }

    void playMedia() override
    {
        if (!m_player || m_opened.isEmpty())
            return;
        // After the end is reached, play() is preceded by a rewind, so playing again starts from
        // the beginning.
        if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
            m_player->setPosition(0);
        m_player->play();
    }

    void stopMedia() override
    {
        if (m_player && !m_opened.isEmpty())
            m_player->pause(); // a later play goes on from here
    }

    QString openedMedia() const override { return m_opened; }

private:
    // Any name gets an entry with source qrc:/sounds/<name>.wav on its first call; later calls
    // return the same object.
    QSoundEffect *effect(const QString &name)
    {
        if (auto it = m_effects.constFind(name); it != m_effects.cend())
            return *it;
        auto *e = new QSoundEffect;
        e->setSource(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(name)));
        m_effects.insert(name, e);
        return e;
    }

    void ensurePlayer()
    {
        if (m_player)
            return;
        m_player = std::make_unique<QMediaPlayer>();
        m_output = std::make_unique<QAudioOutput>();
        // Both connections use the player as context object, so they end when the player is
        // destroyed.
        m_player->setAudioOutput(m_output.get());
        // A damaged file opens (the file is there) and fails only once the player reads it.
        QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
                         [this](QMediaPlayer::Error error) {
                             if (error != QMediaPlayer::NoError)
                                 failed();
                         });
        QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, m_player.get(),
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::InvalidMedia)
                                 failed();
                         });
    }

    void failed()
    {
        // Both the error signal and the InvalidMedia status can arrive for one bad file; the flag
        // lets only the first reach mediaEvents(), and nothing is said while no file is open.
        if (m_opened.isEmpty() || m_failureSaid)
            return;
        m_failureSaid = true;
        emit mediaEvents().mediaFailed(m_opened);
    }

    QHash<QString, QSoundEffect *> m_effects;
    std::unique_ptr<QAudioOutput> m_output;
    // Declared after m_output, so the player is destroyed before the output it plays into.
    std::unique_ptr<QMediaPlayer> m_player;
    QString m_opened;
    bool m_failureSaid = false;
};

// Null means the real backend; setSoundBackend sets it and does not take ownership.
SoundBackend *g_backend = nullptr;

QtSound &realSound()
{
    static QtSound *s = new QtSound; // lives until the process ends
    return *s;
}

} // namespace

MediaEvents &mediaEvents()
{
    static MediaEvents *events = new MediaEvents; // lives until the process ends
    return *events;
}

SoundBackend &sound() { return g_backend ? *g_backend : realSound(); }
void setSoundBackend(SoundBackend *backend) { g_backend = backend; }
void preloadSounds()
{
    // With a test backend installed nothing real is created.
    if (!g_backend)
        realSound().preload();
}

bool RecordingSound::openMedia(const QString &path)
{
    // The name is recorded before the outcome is decided, so a refused open still appears in
    // events; on failure opened keeps its old value.
    events << "open:" + QFileInfo(path).fileName();
    if (failOpen || !QFileInfo(path).isFile())
        return false;
    opened = path;
    return true;
}

} // namespace platform

// Each of these goes through sound(), so an installed test backend receives the call instead of
// the real one.
void PlayRightSound() { platform::sound().playEffect(QStringLiteral("right")); }
void PlayErrSound() { platform::sound().playEffect(QStringLiteral("err")); }
void PlayBeepSound() { platform::sound().playEffect(QStringLiteral("mybeep")); }
void PlayBtnSound() { platform::sound().playEffect(QStringLiteral("btn")); }
bool LoadBeepSound() { return platform::sound().openMedia(platform::programPath(QStringLiteral("sound/beep.wav"))); }
void PlayMedia() { platform::sound().playMedia(); }
void StopMedia() { platform::sound().stopMedia(); }
