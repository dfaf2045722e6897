// Sound generator: the instruments.
#include "voices.h"

#include <algorithm>

namespace soundgen {

namespace {

struct Span {
    std::size_t from, to;
};

Span span(const Mono &out, double start, double length)
{
    const std::size_t from = std::min(out.size(), samples(std::max(0.0, start)));
    const std::size_t to = std::min(out.size(), samples(std::max(0.0, start + length)));
    return {from, to};
}

} // namespace

void addBell(Mono &out, double start, double hz, double amp, double decay)
{
    struct Partial { double ratio, gain, life; };
    static const Partial partials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.32, 0.55}, {3.0, 0.12, 0.35}, {4.17, 0.06, 0.22}, {5.43, 0.03, 0.15}};
    const Span s = span(out, start, decay * 7.0);
    for (std::size_t i = s.from; i < s.to; ++i) {
        const double t = double(i) / kRate - start;
        double v = 0.0;
        for (const auto &p : partials) {
            const double f = hz * p.ratio;
            if (f > kRate * 0.45)
                continue;
            v += p.gain * envAttackDecay(t, 0.004, decay * p.life) * std::sin(kTwoPi * f * t);
        }
        out[i] += static_cast<float>(amp * v);
    }
}

void addFmTone(Mono &out, double start, double hz, double amp, double decay, double index, double ratio)
{
    const Span s = span(out, start, decay * 7.0);
    for (std::size_t i = s.from; i < s.to; ++i) {
        const double t = double(i) / kRate - start;
        const double idx = index * std::exp(-t / (decay * 0.35)) + 0.15 * index;
        const double mod = idx * std::sin(kTwoPi * hz * ratio * t);
        out[i] += static_cast<float>(amp * envAttackDecay(t, 0.006, decay) * std::sin(kTwoPi * hz * t + mod));
    }
}

void addSine(Mono &out, double start, double length, double hz, double amp, double attack, double release,
             double second)
{
    const Span s = span(out, start, length + release);
    for (std::size_t i = s.from; i < s.to; ++i) {
        const double t = double(i) / kRate - start;
        const double e = envAdsr(t, attack, 0.0, 1.0, length, release);
        const double ph = kTwoPi * hz * t;
        out[i] += static_cast<float>(amp * e * (std::sin(ph) + second * std::sin(2.0 * ph)));
    }
}

void addSawStack(Mono &out, double start, double length, double hz, double amp, double attack, double release,
                 double detuneCents, int voices, Rng &rng)
{
    const Span s = span(out, start, length + release);
    std::vector<double> freq(voices), phase(voices);
    for (int v = 0; v < voices; ++v) {
        const double spread = voices > 1 ? (2.0 * v / (voices - 1) - 1.0) : 0.0;
        freq[v] = hz * std::pow(2.0, spread * detuneCents / 1200.0);
        phase[v] = rng.uni();
    }
    const double norm = amp / std::sqrt(double(voices));
    for (std::size_t i = s.from; i < s.to; ++i) {
        const double t = double(i) / kRate - start;
        const double e = envAdsr(t, attack, 0.0, 1.0, length, release);
        double v = 0.0;
        for (int k = 0; k < voices; ++k) {
            const double dt = freq[k] / kRate;
            v += sawBlep(phase[k], dt);
            phase[k] += dt;
            if (phase[k] >= 1.0)
                phase[k] -= 1.0;
        }
        out[i] += static_cast<float>(norm * e * v);
    }
}

void panInto(Stereo &out, const Mono &in, double pan, double gain)
{
    // Constant-power pan, pan in [-1, 1].
    const double a = (pan + 1.0) * kPi / 4.0;
    const double gl = gain * std::cos(a), gr = gain * std::sin(a);
    const std::size_t n = std::min(out.size(), in.size());
    for (std::size_t i = 0; i < n; ++i) {
        out.l[i] += static_cast<float>(gl * in[i]);
        out.r[i] += static_cast<float>(gr * in[i]);
    }
}

} // namespace soundgen
