// Writes 16-bit PCM WAV files at 44.1 kHz.
#pragma once

#include "dsp.h"

#include <string>

namespace soundgen {

bool writeWav(const std::string &path, const Mono &m);
bool writeWav(const std::string &path, const Stereo &s);

} // namespace soundgen
