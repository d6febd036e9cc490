#pragma once

#include "editor/MonoAdvice.h"
#include "shared/NoltPalette.h"

#include <array>

namespace nolt::mivra
{

/** The status strip's advice: the text and dot colour on show, and the hysteresis that lets a
    new situation replace them without flicker while a worsening one still gets through fast. */
class AdviceState
{
public:
    /** Ticks after the last change before a worse situation may replace the text. */
    static constexpr int worseAfterTicks = 45;

    /** Ticks after the last change before any other situation may replace the text. */
    static constexpr int anyAfterTicks = 150;

    /** One refresh tick. slow and hz hold kAdviceBands values (the slowly smoothed band
        correlations and the band centre frequencies). Returns true when a new text was
        accepted; the caller then logs lastAdviceKey and adviceText. */
    bool updateAdvice (bool hasAudio, const float* slow, const float* hz, float monoScore);

    /** One refresh tick while the analysed input is silent, or settling after a silence: the
        advice on show stays, nothing is classified, and only the time since the last change runs
        on. */
    void holdAdvice() noexcept { ++ticksSinceAdviceChange; }

    juce::String adviceText { "Play audio to start analysis" };
    juce::Colour adviceColour { NoltPalette::kGreen };
    uint8_t lastAdviceKey = kNoAdviceKey;
    std::array<int, 32> variantCounter {};
    int ticksSinceAdviceChange = 0;
};

} // namespace nolt::mivra
