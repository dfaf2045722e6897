// Sounds: the channel of effects and the media player for music and beats.
#pragma once
// Sounds: short effects ("right", "err", "btn", "mybeep", "click") on one channel,
// where a new effect cuts the one playing, and one media player for music and
// the reading beat. Tests install a recording backend.
#include <QObject>
#include <QString>
#include <QStringList>

namespace platform {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void playEffect(const QString &name) = 0;
    // Opens a sound file in the media player (closing what was open); false when
    // the file is missing or cannot be read.
    virtual bool openMedia(const QString &path) = 0;
    virtual void playMedia() = 0;
    // Harmless when nothing is open.
    virtual void stopMedia() = 0;
    virtual QString openedMedia() const = 0;
};

// The media player finds only while it plays that a file it opened cannot be
// played (damaged, or no sound it knows): it says so here, once per opening,
// with the path that was given to openMedia.
class MediaEvents : public QObject {
    Q_OBJECT
signals:
    void mediaFailed(const QString &path);
};
MediaEvents &mediaEvents();

SoundBackend &sound();
// Installs a backend (tests); nullptr restores the real one. Caller keeps ownership.
void setSoundBackend(SoundBackend *backend);
// Loads the effects up front, so the first click plays at once.
void preloadSounds();

// A backend that only records what was asked of it.
class RecordingSound : public SoundBackend {
public:
    void playEffect(const QString &name) override { events << "effect:" + name; }
    bool openMedia(const QString &path) override;
    void playMedia() override { events << "play"; }
    void stopMedia() override { events << "stop"; }
    QString openedMedia() const override { return opened; }
    QStringList events;
    QString opened;
    bool failOpen = false; // make every open fail
};

} // namespace platform

void PlayRightSound();
void PlayErrSound();
void PlayBeepSound();
void PlayBtnSound();
// Opens program folder + "sound/beep.wav" in the media player; false when it cannot.
bool LoadBeepSound();
void PlayMedia();
void StopMedia();
