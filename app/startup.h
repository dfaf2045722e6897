// The program's start-up and end (RunProgram).
#pragma once
// The program from its start to its end: single instance, main window with its
// start window, the other windows, the event loop.
int RunProgram();
