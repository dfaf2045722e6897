// Background and meditation music (stereo), in D major pentatonic.
#include "sounds.h"
#include "voices.h"

#include <algorithm>
#include <array>

namespace soundgen {

namespace {

struct Chord {
    int bass;
    std::array<int, 4> pad;
    std::array<int, 6> arp;
};

// Filtered saw pads on two slightly different stacks, one per side, for width.
void renderPad(Stereo &out, const std::vector<std::pair<double, const std::array<int, 4> *>> &chords,
               double length, double attack, double release, double amp, double cutoff, double lfoPeriod,
               std::uint64_t seed)
{
    for (int side = 0; side < 2; ++side) {
        Rng rng(seed + side * 7919);
        Mono bus(out.size());
        for (const auto &[start, notes] : chords)
            for (int n : *notes)
                addSawStack(bus, start, length, midiHz(n), amp, attack, release, side ? 11.0 : 8.0, 3, rng);
        Svf lp;
        Mono &dst = side ? out.r : out.l;
        for (std::size_t i = 0; i < bus.size(); ++i) {
            if (i % 64 == 0) {
                const double t = double(i) / kRate;
                lp.set(cutoff * (1.0 + 0.3 * std::sin(kTwoPi * t / lfoPeriod + side * 1.3)), 0.8);
            }
            dst[i] += lp.lowpass(bus[i]);
        }
    }
}

} // namespace

Stereo makeBgm()
{
    constexpr double beat = 0.75;    // 80 beats a minute
    constexpr double bar = 4 * beat; // 3 s
    constexpr int bars = 24;         // 72 s
    Stereo out(samples(bars * bar));

    static const Chord chords[] = {
        {38, {50, 57, 64, 66}, {62, 64, 66, 69, 71, 74}}, // D add9
        {47, {54, 57, 59, 62}, {59, 62, 64, 66, 69, 71}}, // B minor 7
        {43, {55, 59, 62, 66}, {59, 62, 66, 67, 69, 71}}, // G major 7
        {45, {57, 59, 64, 69}, {57, 59, 64, 66, 69, 71}}, // A sus2, leading back to D
    };

    // Pad over every bar; the first swells in, the last dies away before the loop point.
    std::vector<std::pair<double, const std::array<int, 4> *>> padChords;
    for (int b = 0; b < bars; ++b)
        padChords.push_back({b * bar, &chords[b % 4].pad});
    renderPad(out, padChords, bar - 0.4, 1.0, 1.4, 0.10, 1100.0, 16.0, 101);

    // Bass: sine roots from bar 3 to bar 22.
    Mono bass(out.size());
    for (int b = 2; b < bars - 2; ++b)
        addSine(bass, b * bar, bar - 0.35, midiHz(chords[b % 4].bass), 0.30, 0.06, 0.3, 0.15);
    panInto(out, bass, 0.0);

    // Arpeggio in eighths, alternating sides, thinning out in the last bars.
    Rng rng(2024);
    Mono arpL(out.size()), arpR(out.size());
    static const int pattern[2][8] = {{0, 2, 4, 5, 3, 1, 2, 4}, {1, 3, 5, 4, 2, 0, 3, 5}};
    for (int b = 2; b < bars - 1; ++b) {
        const Chord &c = chords[b % 4];
        const bool sparse = b < 3 || b >= bars - 3;
        for (int k = 0; k < 8; ++k) {
            if (sparse && k % 2)
                continue;
            const double t = b * bar + k * beat / 2 + 0.004 * rng.bip();
            const double amp = (k % 4 == 0 ? 0.16 : 0.11) * (0.9 + 0.2 * rng.uni());
            addFmTone(k % 2 ? arpR : arpL, t, midiHz(c.arp[pattern[(b / 4) % 2][k]]), amp, 0.32, 0.9, 2.0);
        }
    }
    panInto(out, arpL, -0.45);
    panInto(out, arpR, 0.45);

    // Melody: two-bar phrases on the pentatonic scale, strong beats on chord tones.
    static const int scale[] = {69, 71, 74, 76, 78, 81, 83, 86};
    constexpr int scaleSize = 8;
    struct Step { double at, len; };
    static const std::vector<Step> rhythms[] = {
        {{0, 1.5}, {1.5, 0.5}, {2, 2}, {4, 1}, {5, 1}, {6, 2}},
        {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 3}},
        {{0, 2}, {2, 1}, {3, 1}, {4, 4}},
        {{0.5, 0.5}, {1, 1}, {2, 2}, {4, 1.5}, {5.5, 0.5}, {6, 2}},
    };
    auto chordTone = [](int note, const Chord &c) {
        for (int p : c.pad)
            if ((note - p) % 12 == 0)
                return true;
        return false;
    };
    Mono melody(out.size());
    int pos = 3;
    for (int b = 4; b < bars - 2; b += 2) {
        if (b == 12)
            continue; // a breath in the middle
        const auto &rhythm = rhythms[rng.below(4)];
        for (const Step &s : rhythm) {
            const int beatNo = int(s.at);
            const Chord &c = chords[(b + beatNo / 4) % 4];
            pos = std::clamp(pos + rng.below(5) - 2, 0, scaleSize - 1);
            if (beatNo % 4 == 0 && s.at == double(beatNo)) {
                // Move to the nearest chord tone on the bar's first beat.
                for (int d = 0; d < scaleSize; ++d) {
                    if (pos - d >= 0 && chordTone(scale[pos - d], c)) { pos -= d; break; }
                    if (pos + d < scaleSize && chordTone(scale[pos + d], c)) { pos += d; break; }
                }
            }
            const double t = b * bar + s.at * beat;
            const double decay = 0.35 + 0.25 * s.len;
            addBell(melody, t, midiHz(scale[pos]), 0.20, decay);
            addFmTone(melody, t, midiHz(scale[pos]), 0.10, decay, 0.5);
        }
    }
    panInto(out, melody, 0.1);

    addReverb(out, 0.8, 0.5, 0.9, 0.85);
    removeDc(out.l);
    removeDc(out.r);
    for (Mono *m : {&out.l, &out.r}) {
        fadeIn(*m, 0.5);
        fadeOut(*m, 2.0);
    }
    normalise(out, -24.0, -3.0);
    return out;
}

Stereo makeMx()
{
    constexpr double length = 150.0;
    constexpr double chordLen = 15.0;
    Stereo out(samples(length));

    // Drone on D and A, breathing slowly, a hair apart between the sides.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double breath = 0.8 + 0.2 * std::sin(kTwoPi * t / 17.0);
        for (int side = 0; side < 2; ++side) {
            const double shift = side ? 0.12 : -0.12;
            const double d = std::sin(kTwoPi * (midiHz(38) + shift) * t) + 0.12 * std::sin(kTwoPi * 2 * midiHz(38) * t);
            const double a = std::sin(kTwoPi * (midiHz(45) - shift) * t);
            (side ? out.r : out.l)[i] += static_cast<float>(0.09 * breath * (d + 0.6 * a));
        }
    }

    // Slow pads, one chord every 15 s, swelling in and out.
    static const std::array<int, 4> dsus2 = {50, 57, 62, 64}, gadd9 = {55, 59, 62, 69}, bm = {54, 59, 62, 66},
                                     asus4 = {57, 62, 64, 69}, em7 = {52, 55, 59, 62};
    static const std::array<int, 4> *order[] = {&dsus2, &gadd9, &bm, &asus4, &dsus2,
                                                &gadd9, &em7, &asus4, &dsus2, &dsus2};
    std::vector<std::pair<double, const std::array<int, 4> *>> padChords;
    for (int k = 0; k < 10; ++k)
        padChords.push_back({k * chordLen, order[k]});
    renderPad(out, padChords, chordLen - 2.0, 5.0, 6.0, 0.07, 650.0, 23.0, 303);

    // Soft bells now and then, on three positions across the field.
    static const int scale[] = {69, 71, 74, 76, 78, 81, 83, 86};
    Rng rng(77);
    Mono bells[3] = {Mono(out.size()), Mono(out.size()), Mono(out.size())};
    for (double t = 6.0; t < length - 14.0; t += 3.5 + 3.5 * rng.uni()) {
        const int note = scale[rng.below(8)];
        Mono &bus = bells[rng.below(3)];
        addBell(bus, t, midiHz(note), 0.16 + 0.08 * rng.uni(), 1.6);
        if (rng.uni() < 0.3)
            addBell(bus, t + 0.4, midiHz(note - 5), 0.10, 1.8);
    }
    panInto(out, bells[0], -0.55);
    panInto(out, bells[1], 0.0);
    panInto(out, bells[2], 0.55);

    addReverb(out, 0.92, 0.55, 1.2, 0.8);
    removeDc(out.l);
    removeDc(out.r);
    for (Mono *m : {&out.l, &out.r}) {
        fadeIn(*m, 6.0);
        fadeOut(*m, 10.0);
    }
    normalise(out, -27.0, -4.0);
    return out;
}

} // namespace soundgen
