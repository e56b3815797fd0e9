#pragma once

// Makes a screen reader meet the program's top-level windows as windows
// (AT-SPI frames), not as anonymous fillers. Safe to call more than once.
void installWindowAccessible();
