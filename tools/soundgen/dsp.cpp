// Sound generator: oscillators, envelopes, filters, reverb and level tools.
#include "dsp.h"

#include <algorithm>

namespace soundgen {

// Corrects a naive saw near its jump: t is the phase within one cycle in [0, 1) and dt the phase
// step per sample. Within one step after the wrap it returns a value from -1 up to 0, within one
// step before it a value from 0 up to 1, elsewhere 0. At t = 0 it gives -1, and as t nears 1 it
// gives 1, so the saw minus this meets 0 from both sides of the jump.
double polyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double sawBlep(double phase, double dt)
{
    // The floor wraps any phase into one cycle: 2.25 becomes 0.25 and -0.25 becomes 0.75. The
    // caller can let the phase grow without resetting it.
    const double p = phase - std::floor(phase);
    return 2.0 * p - 1.0 - polyBlep(p, dt);
}

void OnePole::setLowpass(double hz)
{
    // For 15 Hz, a_ = 1 - exp(-2π·15/44100) ≈ 0.00214. Until this is called, a_ stays 1, so lp
    // returns its input and hp returns 0.
    a_ = 1.0 - std::exp(-kTwoPi * hz / kRate);
}

void Svf::set(double hz, double q)
{
    // The cutoff is kept between 10 Hz and 19845 Hz. f_ is computed at twice the rate because
    // every input sample runs tick twice: 900 Hz gives f_ = 2·sin(π·900/88200) ≈ 0.064. A q below
    // 0.5 is raised to 0.5, so damp_ is at most 2.
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    f_ = 2.0 * std::sin(kPi * hz / (2.0 * kRate));
    damp_ = 1.0 / std::max(q, 0.5);
}

void Svf::tick(double x)
{
    // The order matters. low_ moves with the previous band_, high uses the new low_, and band_
    // then moves with that high. Reordering these lines changes the filter's response.
    low_ += f_ * band_;
    const double high = x - low_ - damp_ * band_;
    band_ += f_ * high;
}

float Svf::lowpass(float x)
{
    // Two ticks on the same sample run the filter at twice the rate, matching the doubled rate
    // used in set.
    tick(x);
    tick(x);
    return static_cast<float>(low_);
}

float Svf::bandpass(float x)
{
    tick(x);
    tick(x);
    return static_cast<float>(band_);
}

double envAttackDecay(double t, double attack, double tau)
{
    // If attack is 0, the smoothstep branch is never taken for t ≥ 0, so nothing is divided by
    // zero. tau must not be 0.
    if (t < 0.0)
        return 0.0;
    // Smoothstep 3a² - 2a³ rises from 0 to 1 with zero slope at both ends; halfway through the
    // attack it gives 0.5.
    if (t < attack) {
        const double a = t / attack;
        return a * a * (3.0 - 2.0 * a); // smooth start, no click
    }
    return std::exp(-(t - attack) / tau);
}

double envAdsr(double t, double attack, double decay, double sustain, double holdUntil, double release)
{
    if (t < 0.0)
        return 0.0;
    auto level = [&](double u) {
        if (u < attack) {
            const double a = u / attack;
            return a * a * (3.0 - 2.0 * a);
        }
        // With decay 0 the level stays at 1 after the attack; otherwise it falls from 1 toward
        // sustain.
        if (decay > 0.0)
            return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
        return 1.0;
    };
    if (t < holdUntil)
        return level(t);
    // The release must be above 0. The level reached at holdUntil is scaled by a raised cosine: r
    // = 0.5 gives half that level, and r ≥ 1 gives silence.
    const double r = (t - holdUntil) / release;
    if (r >= 1.0)
        return 0.0;
    return level(holdUntil) * 0.5 * (1.0 + std::cos(kPi * r));
}

// roomSize 0..1 maps to a feedback of 0.7..0.98, so room 0.55 gives 0.854, and damping 0..1 maps
// to 0..0.4. Each right-channel buffer is stereoSpread samples longer than the left one, so the
// two channels do not repeat in step.
Reverb::Reverb(double roomSize, double damping, int stereoSpread)
    : feedback_(static_cast<float>(roomSize * 0.28 + 0.7)), damp_(static_cast<float>(damping * 0.4))
{
    static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int aps[] = {556, 441, 341, 225};
    for (int c : combs) {
        combL_.push_back(Comb{std::vector<float>(c, 0.0f)});
        combR_.push_back(Comb{std::vector<float>(c + stereoSpread, 0.0f)});
    }
    for (int a : aps) {
        apL_.push_back(AllPass{std::vector<float>(a, 0.0f)});
        apR_.push_back(AllPass{std::vector<float>(a + stereoSpread, 0.0f)});
    }
}

float Reverb::comb(Comb &c, float x, float feedback, float damp)
{
    // The buffer's length is the delay in samples. The oldest sample is returned and passed
    // through a one-pole low-pass (store) before being fed back with the new input.
    const float out = c.buf[c.idx];
    c.store = out * (1.0f - damp) + c.store * damp;
    c.buf[c.idx] = x + c.store * feedback;
    if (++c.idx == c.buf.size())
        c.idx = 0;
    return out;
}

float Reverb::allPass(AllPass &a, float x)
{
    // The output is the delayed sample minus the input, and the input is stored with half of the
    // delayed sample added.
    const float buffered = a.buf[a.idx];
    const float out = buffered - x;
    a.buf[a.idx] = x + buffered * 0.5f;
    if (++a.idx == a.buf.size())
        a.idx = 0;
    return out;
}

void Reverb::process(const float *inL, const float *inR, float *outL, float *outR, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        // Both inputs are summed into one feed at a gain of 0.015. Per channel, the eight combs
        // run in parallel and their sum then passes through the four all-passes in series.
        const float in = (inL[i] + inR[i]) * 0.015f;
        float l = 0.0f, r = 0.0f;
        for (std::size_t c = 0; c < combL_.size(); ++c) {
            l += comb(combL_[c], in, feedback_, damp_);
            r += comb(combR_[c], in, feedback_, damp_);
        }
        for (std::size_t a = 0; a < apL_.size(); ++a) {
            l = allPass(apL_[a], l);
            r = allPass(apR_[a], r);
        }
        outL[i] = l;
        outR[i] = r;
    }
}

void addReverb(Mono &m, double room, double damping, double wet, double dry)
{
    Reverb rv(room, damping);
    // The outputs keep the input's length, so any reverb that would ring on past the last sample
    // is dropped. The two channels are averaged, so each carries half of the wet gain.
    Mono l(m.size()), r(m.size());
    rv.process(m.data(), m.data(), l.data(), r.data(), m.size());
    for (std::size_t i = 0; i < m.size(); ++i)
        m[i] = static_cast<float>(dry * m[i] + wet * 0.5 * (l[i] + r[i]));
}

void addReverb(Stereo &s, double room, double damping, double wet, double dry)
{
    Reverb rv(room, damping);
    Mono l(s.size()), r(s.size());
    rv.process(s.l.data(), s.r.data(), l.data(), r.data(), s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        s.l[i] = static_cast<float>(dry * s.l[i] + wet * l[i]);
        s.r[i] = static_cast<float>(dry * s.r[i] + wet * r[i]);
    }
}

void removeDc(Mono &m, double hz)
{
    // Forward and backward one-pole high-pass: no phase shift, no DC left.
    OnePole f;
    f.setLowpass(hz);
    for (auto &x : m)
        x = f.hp(x);
    // A new filter starts the backward pass from zero state, so the forward pass's settled value
    // does not carry over.
    OnePole b;
    b.setLowpass(hz);
    for (auto it = m.rbegin(); it != m.rend(); ++it)
        *it = b.hp(*it);
}

void fadeIn(Mono &m, double seconds)
{
    // The fade length is capped at the buffer's length, and 0 samples leaves the buffer unchanged.
    // For n = 4 the gains are 0, 0.146, 0.5 and 0.854.
    const std::size_t n = std::min(m.size(), samples(seconds));
    for (std::size_t i = 0; i < n; ++i)
        m[i] *= static_cast<float>(0.5 * (1.0 - std::cos(kPi * double(i) / double(n))));
}

void fadeOut(Mono &m, double seconds)
{
    const std::size_t n = std::min(m.size(), samples(seconds));
    // This mirrors fadeIn from the end, so the last sample becomes 0.
    for (std::size_t i = 0; i < n; ++i)
        m[m.size() - 1 - i] *= static_cast<float>(0.5 * (1.0 - std::cos(kPi * double(i) / double(n))));
}

double peak(const Mono &m)
{
    double p = 0.0;
    for (float x : m)
        p = std::max(p, double(std::fabs(x)));
    return p;
}

double rms(const Mono &m)
{
    // An empty buffer returns 0 rather than dividing by zero.
    if (m.empty())
        return 0.0;
    double s = 0.0;
    for (float x : m)
        s += double(x) * x;
    return std::sqrt(s / double(m.size()));
}

double loudestWindowRms(const Mono &m, double windowSeconds)
{
    // The window is kept between 1 sample and the whole buffer: 0.3 s is 13230 samples, and a
    // shorter buffer is measured as a whole. The sum of squares slides along the buffer, and only
    // full windows count toward best.
    const std::size_t w = std::max<std::size_t>(1, std::min(m.size(), samples(windowSeconds)));
    double s = 0.0, best = 0.0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        s += double(m[i]) * m[i];
        if (i >= w)
            s -= double(m[i - w]) * m[i - w];
        if (i + 1 >= w)
            best = std::max(best, s);
    }
    // The max with 0 guards against a tiny negative sum left over from rounding in the running
    // subtraction.
    return std::sqrt(std::max(best, 0.0) / double(w));
}

void normalise(Mono &m, double targetDb, double ceilingDb, double windowSeconds)
{
    const double level = loudestWindowRms(m, windowSeconds);
    const double p = peak(m);
    // Silence is left unchanged instead of dividing by zero.
    if (level <= 0.0 || p <= 0.0)
        return;
    // The smaller gain wins. With level 0.1 and target -13 dB the gain would be 2.24, but with
    // peak 0.5 and ceiling -1 dB it is 0.891/0.5 = 1.78, so 1.78 is used.
    const double g = std::min(dbGain(targetDb) / level, dbGain(ceilingDb) / p);
    for (auto &x : m)
        x = static_cast<float>(x * g);
}

void normalise(Stereo &s, double targetDb, double ceilingDb)
{
    // Stereo uses the RMS of the whole signal, with power averaged over both channels, rather than
    // the loudest window.
    const double level = std::sqrt(0.5 * (rms(s.l) * rms(s.l) + rms(s.r) * rms(s.r)));
    const double p = std::max(peak(s.l), peak(s.r));
    if (level <= 0.0 || p <= 0.0)
        return;
    const double g = std::min(dbGain(targetDb) / level, dbGain(ceilingDb) / p);
    for (auto &x : s.l)
        x = static_cast<float>(x * g);
    for (auto &x : s.r)
        x = static_cast<float>(x * g);
}

} // namespace soundgen
