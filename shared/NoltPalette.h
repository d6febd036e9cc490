#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The kit's named colours, shared by every window of the product. */
namespace NoltPalette
{
inline const juce::Colour kBg { 0xff0e0d0c };
inline const juce::Colour kSurface { 0xff1b1a19 };
inline const juce::Colour kElevated { 0xff2b2a28 };
inline const juce::Colour kText { 0xffe2dfdd };
inline const juce::Colour kMuted { 0xff847f7c };
inline const juce::Colour kDim { 0xff433f3c };

/** Indicator colours offered to users of the kit. */
inline const std::array<juce::Colour, 5> kDots { juce::Colour { 0xff00d4ff }, juce::Colour { 0xffffb800 },
                                                 juce::Colour { 0xffff6b35 }, juce::Colour { 0xffff3366 },
                                                 juce::Colour { 0xff66dfba } };
} // namespace NoltPalette
