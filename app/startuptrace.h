// A trace of the start-up for the start-up benchmark: when and at what memory each window first shows.
#pragma once

// When the environment variable BRENLO_STARTUP_TRACE names a file, every window that is exposed
// on screen for the first time appends a line to it: its object name, the monotonic clock in
// nanoseconds (CLOCK_MONOTONIC, the same for every process) and the process's peak and resident
// memory in KiB ("Form2 123456789 54321 54000"); and a second line, its name with ":drawn", once
// that exposure has been painted and put on screen. Without the variable nothing is installed.
void InstallStartupTrace();
