#pragma once

#include "shared/NoltPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nolt
{

/** A square toggle drawn as a power symbol on a tinted body. */
class NoltBypassButton : public juce::Button
{
public:
    /** A 22 x 22 button named "Bypass" whose clicks toggle its state. */
    NoltBypassButton();

    /** The alpha bytes of body and border for a state. */
    struct Alphas
    {
        juce::uint8 body;
        juce::uint8 border;
    };

    /** Body and border alphas: stronger when on, a little stronger again when hovered or pressed. */
    static Alphas alphasFor (bool on, bool highlighted, bool down) noexcept;

    juce::Colour colour { NoltPalette::kAccent };

protected:
    /** Draws body, border, the power symbol's arc and its bar. */
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};

} // namespace nolt
