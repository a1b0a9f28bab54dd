#pragma once
// Loading the saved settings at start-up: the colours from VELTOOLS.CLR (or the monochrome set
// of VELTOOLS.MON), then the printer definition that VELTOOLS.DAT names.

#include "program/program.h"

namespace vel::shell {

// Loads the colours (VELTOOLS.CLR on a colour display, the monochrome set otherwise), then the
// printer definition named by the first line of VELTOOLS.DAT. Missing files leave what start-up
// set; only a definition file that VELTOOLS.DAT names but that is not there is reported, in a
// " NOTICE! " window that waits for a key.
void LoadSettings(Program& p);

// Reads the monochrome set number from VELTOOLS.MON (2 when it is missing) and applies that set
// to the colour scheme. Used on a monochrome display and for the M and BW parameters.
void LoadMonochromeSettings(Program& p);

}  // namespace vel::shell
