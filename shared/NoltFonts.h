#pragma once

// The typeface compiled into the program (generated at build time from the font named by the build's
// MIVRA_FONT_FILE): NoltFonts::CabinetGroteskData and its length NoltFonts::CabinetGroteskDataSize.
#include <NoltFontsData.h>
