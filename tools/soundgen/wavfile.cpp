// Sound generator: writing 16-bit PCM WAV files.
#include "wavfile.h"

#include <algorithm>
#include <cstdio>

namespace soundgen {

namespace {

void put16(std::FILE *f, unsigned v)
{
    const unsigned char b[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>((v >> 8) & 0xff)};
    std::fwrite(b, 1, 2, f);
}

void put32(std::FILE *f, unsigned long v)
{
    put16(f, static_cast<unsigned>(v & 0xffff));
    put16(f, static_cast<unsigned>((v >> 16) & 0xffff));
}

// Triangular dither below one step, from a fixed seed so output is reproducible.
std::int16_t toPcm(float x, Rng &rng)
{
    const double d = (rng.uni() - rng.uni()) * 0.5;
    const double v = std::clamp(double(x) * 32767.0 + d, -32767.0, 32767.0);
    return static_cast<std::int16_t>(std::lround(v));
}

bool write(const std::string &path, const Mono *l, const Mono *r)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const unsigned channels = r ? 2 : 1;
    const unsigned long frames = l->size();
    const unsigned long dataBytes = frames * channels * 2;
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1); // PCM
    put16(f, channels);
    put32(f, kRate);
    put32(f, kRate * channels * 2);
    put16(f, channels * 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    Rng rng(0x5eed);
    for (unsigned long i = 0; i < frames; ++i) {
        // Hold the very first and last sample at exact zero: no step when the file starts or ends.
        const bool edge = (i == 0 || i + 1 == frames);
        put16(f, static_cast<std::uint16_t>(edge ? 0 : toPcm((*l)[i], rng)));
        if (r)
            put16(f, static_cast<std::uint16_t>(edge ? 0 : toPcm((*r)[i], rng)));
    }
    const bool ok = std::fflush(f) == 0 && !std::ferror(f);
    return std::fclose(f) == 0 && ok;
}

} // namespace

bool writeWav(const std::string &path, const Mono &m) { return write(path, &m, nullptr); }
bool writeWav(const std::string &path, const Stereo &s) { return write(path, &s.l, &s.r); }

} // namespace soundgen
