// Instruments of the generator. Each adds one note into a buffer, starting at `start` seconds.
#pragma once

#include "dsp.h"

namespace soundgen {

// Soft bell: a few partials, the higher ones dying faster.
void addBell(Mono &out, double start, double hz, double amp, double decay);

// Two-operator FM tone (electric-piano like), index falling with the note.
void addFmTone(Mono &out, double start, double hz, double amp, double decay, double index, double ratio = 1.0);

// Sine with a little second harmonic, held for `length` seconds (bass and drones).
void addSine(Mono &out, double start, double length, double hz, double amp, double attack, double release,
             double second = 0.0);

// Detuned sawtooth stack for pads; filter the bus afterwards.
void addSawStack(Mono &out, double start, double length, double hz, double amp, double attack, double release,
                 double detuneCents, int voices, Rng &rng);

// Stereo placement of a mono note bus.
void panInto(Stereo &out, const Mono &in, double pan, double gain = 1.0);

} // namespace soundgen
