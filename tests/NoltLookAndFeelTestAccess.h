#pragma once

#include "shared/NoltLookAndFeel.h"

namespace nolt
{

/** Reads the look-and-feel's grain cache, which the class keeps to itself. */
struct NoltLookAndFeelTestAccess
{
    static const juce::Image& noiseImage (const NoltLookAndFeel& lf) { return lf.noiseImage; }

    /** The size the cached grain texture was made for. */
    static juce::Point<int> noiseSize (const NoltLookAndFeel& lf) { return { lf.noiseWidth, lf.noiseHeight }; }
};

} // namespace nolt
