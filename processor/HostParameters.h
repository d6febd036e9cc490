#pragma once

#include <optional>

/** How the host parameters take the normalised values a host sends them.

    A host may send any float: NaN (JUCE's VST3 client lets it through its limiting), infinities
    or values outside 0..1, and may ask for the text of any of them. A parameter never holds such
    a value, since it would reach the analysis, the window and the saved state. */
namespace nolt::mivra::hostParameters
{
/** A normalised value limited to 0..1; NaN gives 0. For texts, which must show something. */
float clampNormalised (float value) noexcept;

/** The normalised value a parameter takes from what a host sent: outside 0..1 the nearest end;
    nothing for NaN, which names no value, so that a host's glitch never moves a user's setting. */
std::optional<float> normalisedFromHost (float value) noexcept;

/** A toggle's value for a normalised value: exactly 1 at or above one half, else 0, so that it
    reads back the same after a save and a reload. */
float toggleValue (float normalisedValue) noexcept;
} // namespace nolt::mivra::hostParameters
