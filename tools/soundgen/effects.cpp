// Short effect sounds (mono).
#include "sounds.h"
#include "voices.h"

namespace soundgen {

namespace {

void finish(Mono &m, double fadeInSec, double fadeOutSec, double targetDb, double window)
{
    removeDc(m);
    fadeIn(m, fadeInSec);
    fadeOut(m, fadeOutSec);
    normalise(m, targetDb, -1.0, window);
}

} // namespace

Mono makeRight()
{
    Mono m(samples(1.7));
    // C major arpeggio, C6 E6 G6 C7, bells rising quickly, the top note ringing on.
    const double notes[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k) {
        const double t = 0.085 * k;
        const double decay = k == 3 ? 0.55 : 0.32;
        addBell(m, t, midiHz(notes[k]), 0.55 + 0.1 * k, decay);
    }
    // A warm FM tone an octave below holds the chord together.
    addFmTone(m, 0.255, midiHz(72), 0.25, 0.45, 0.8);
    addFmTone(m, 0.255, midiHz(79), 0.12, 0.40, 0.6);
    addReverb(m, 0.55, 0.45, 0.35);
    finish(m, 0.002, 0.30, -13.0, 0.3);
    return m;
}

Mono makeErr()
{
    Mono m(samples(0.8));
    // Two soft, slightly beating tones falling by a tritone: clearly "no", never harsh.
    Rng rng(11);
    struct Tone { double start, length, note; };
    const Tone tones[] = {{0.0, 0.24, 64}, {0.30, 0.36, 58}};
    Mono bus(m.size());
    for (const auto &t : tones) {
        addSawStack(bus, t.start, t.length, midiHz(t.note), 0.5, 0.012, 0.07, 14.0, 2, rng);
        addSine(bus, t.start, t.length, midiHz(t.note - 12), 0.35, 0.012, 0.07);
    }
    Svf lp;
    lp.set(900.0, 0.7);
    for (std::size_t i = 0; i < m.size(); ++i)
        m[i] = lp.lowpass(bus[i]);
    addReverb(m, 0.3, 0.6, 0.15);
    finish(m, 0.002, 0.08, -14.0, 0.3);
    return m;
}

Mono makeBtn()
{
    Mono m(samples(0.030));
    // A muted tick: a short band of noise and a quickly dying high sine.
    Rng rng(3);
    Svf bp;
    bp.set(2600.0, 2.0);
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        const double noise = bp.bandpass(static_cast<float>(rng.bip())) * envAttackDecay(t, 0.0005, 0.0025);
        const double tone = std::sin(kTwoPi * 1900.0 * t) * envAttackDecay(t, 0.0008, 0.006);
        m[i] = static_cast<float>(0.6 * noise + 0.5 * tone);
    }
    finish(m, 0.0005, 0.008, -24.0, 0.03);
    return m;
}

Mono makeMyBeep()
{
    Mono m(samples(0.050));
    // E6 with a touch of its octave: short, clear, cuts through music.
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        const double e = envAdsr(t, 0.002, 0.02, 0.45, 0.038, 0.012);
        const double ph = kTwoPi * midiHz(88) * t;
        m[i] = static_cast<float>(e * (std::sin(ph) + 0.18 * std::sin(2.0 * ph)));
    }
    finish(m, 0.001, 0.004, -14.0, 0.05);
    return m;
}

Mono makeClick()
{
    Mono m(samples(0.040));
    // A small wood block: a falling sine with a short noise strike.
    Rng rng(5);
    Svf bp;
    bp.set(3200.0, 1.5);
    double phase = 0.0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        const double hz = 1100.0 + 500.0 * std::exp(-t / 0.004);
        phase += kTwoPi * hz / kRate;
        const double body = std::sin(phase) * envAttackDecay(t, 0.0006, 0.009);
        const double strike = bp.bandpass(static_cast<float>(rng.bip())) * envAttackDecay(t, 0.0003, 0.0015);
        m[i] = static_cast<float>(0.8 * body + 0.5 * strike);
    }
    finish(m, 0.0003, 0.006, -18.0, 0.04);
    return m;
}

Mono makeBeep()
{
    Mono m(samples(0.080));
    // A5 beat with its octave: rounder and a little longer than the step beat.
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        const double e = envAdsr(t, 0.003, 0.03, 0.5, 0.060, 0.018);
        const double ph = kTwoPi * midiHz(81) * t;
        m[i] = static_cast<float>(e * (std::sin(ph) + 0.25 * std::sin(2.0 * ph) + 0.05 * std::sin(3.0 * ph)));
    }
    finish(m, 0.001, 0.005, -14.0, 0.08);
    return m;
}

} // namespace soundgen
