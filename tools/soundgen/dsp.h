// Sound generator: oscillators, envelopes, filters, reverb and level tools.
// Small synthesis kit of the sound generator: oscillators, envelopes, filters,
// a stereo reverb and the level tools used to finish a sound.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

struct Stereo {
    Mono l, r;
    explicit Stereo(std::size_t n = 0) : l(n, 0.0f), r(n, 0.0f) {}
    std::size_t size() const { return l.size(); }
};

inline std::size_t samples(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double dbGain(double db) { return std::pow(10.0, db / 20.0); }

// Deterministic generator (xorshift64*), so that every run makes the same files.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next() {
        s_ ^= s_ >> 12; s_ ^= s_ << 25; s_ ^= s_ >> 27;
        return s_ * 0x2545F4914F6CDD1Dull;
    }
    double uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); } // [0,1)
    double bip() { return 2.0 * uni() - 1.0; }                                              // [-1,1)
    int below(int n) { return static_cast<int>(uni() * n); }
private:
    std::uint64_t s_;
};

// Band-limited sawtooth (PolyBLEP), phase in cycles.
double polyBlep(double t, double dt);
double sawBlep(double phase, double dt);

// One-pole low-pass and high-pass, cutoff in Hz.
class OnePole {
public:
    void setLowpass(double hz);
    float lp(float x) { z_ += a_ * (x - z_); return static_cast<float>(z_); }
    float hp(float x) { return x - lp(x); }
private:
    double a_ = 1.0, z_ = 0.0;
};

// State-variable filter (Chamberlin, oversampled twice for stability at high cutoffs).
class Svf {
public:
    void set(double hz, double q);
    float lowpass(float x);
    float bandpass(float x);
private:
    void tick(double x);
    double f_ = 0.1, damp_ = 1.0, low_ = 0.0, band_ = 0.0;
};

// Attack / decay envelope: linear-in-power attack, exponential decay with time constant tau,
// and an optional raised-cosine release from `releaseAt` lasting `release` seconds.
double envAttackDecay(double t, double attack, double tau);
double envAdsr(double t, double attack, double decay, double sustain, double holdUntil, double release);

// Freeverb-style reverb: eight damped combs and four all-passes per channel.
class Reverb {
public:
    Reverb(double roomSize, double damping, int stereoSpread = 23);
    void process(const float *inL, const float *inR, float *outL, float *outR, std::size_t n);
private:
    struct Comb { std::vector<float> buf; std::size_t idx = 0; float store = 0.0f; };
    struct AllPass { std::vector<float> buf; std::size_t idx = 0; };
    static float comb(Comb &c, float x, float feedback, float damp);
    static float allPass(AllPass &a, float x);
    std::vector<Comb> combL_, combR_;
    std::vector<AllPass> apL_, apR_;
    float feedback_, damp_;
};

// Adds wet reverb to a signal in place (wet and dry gains as linear factors).
void addReverb(Mono &m, double room, double damping, double wet, double dry = 1.0);
void addReverb(Stereo &s, double room, double damping, double wet, double dry = 1.0);

// Finishing tools.
void removeDc(Mono &m, double hz = 15.0);
void fadeIn(Mono &m, double seconds);
void fadeOut(Mono &m, double seconds);
double peak(const Mono &m);
double rms(const Mono &m);
double loudestWindowRms(const Mono &m, double windowSeconds);

// Scales so that the loudest window reaches `targetDb` RMS, but the peak never exceeds `ceilingDb`.
void normalise(Mono &m, double targetDb, double ceilingDb, double windowSeconds = 0.3);
void normalise(Stereo &s, double targetDb, double ceilingDb);

} // namespace soundgen
