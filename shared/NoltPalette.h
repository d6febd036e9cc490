#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The kit's named colours, shared by every window of the product. */
namespace nolt::NoltPalette
{
inline const juce::Colour kBg { 0xff0e0d0c };
inline const juce::Colour kSurface { 0xff1b1a19 };
inline const juce::Colour kElevated { 0xff2b2a28 };
inline const juce::Colour kText { 0xffe2dfdd };
inline const juce::Colour kMuted { 0xff847f7c };
inline const juce::Colour kDim { 0xff433f3c };

/** The product's accent: the editor's look-and-feel, its product word and issue-log panel. */
inline const juce::Colour kAccent { 0xff66dfba };

/** The severity colours: safe (the accent's green), review and phase cancellation. The advice
    reads a severity back from its colour, so every user takes them from here. */
inline const juce::Colour kGreen { kAccent };
inline const juce::Colour kAmber { 0xffff9500 };
inline const juce::Colour kRed { 0xffff4444 };

/** Indicator colours offered to users of the kit. */
inline const std::array<juce::Colour, 5> kDots { juce::Colour { 0xff00d4ff }, juce::Colour { 0xffffb800 },
                                                 juce::Colour { 0xffff6b35 }, juce::Colour { 0xffff3366 }, kAccent };

/** A translucent variant: the colour with its alpha byte replaced, red, green and blue kept. */
inline juce::Colour withAlphaByte (juce::Colour colour, juce::uint8 alpha) noexcept
{
    return colour.withAlpha (alpha);
}
} // namespace nolt::NoltPalette
