// The program's sounds, each made from scratch by the generator.
#pragma once

#include "dsp.h"

namespace soundgen {

Mono makeRight();   // right answer: rising bell arpeggio
Mono makeErr();     // wrong answer or time-out: two falling soft tones
Mono makeBtn();     // hover and selection click
Mono makeMyBeep();  // step beat of the exercises
Mono makeClick();   // click of the reading window
Mono makeBeep();    // beat file of direct-view and page reading

Stereo makeBgm();   // background music of the main window, loopable
Stereo makeMx();    // meditation music

} // namespace soundgen
