#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

/** What a graphics context does to the coordinates it is given. */
namespace deviceTransform
{
/** The whole transform from the context's coordinates to the pixels of its image, or nothing when
    the context is not JUCE's software renderer (whose state alone is known here). */
std::optional<juce::AffineTransform> of (juce::Graphics& g);
} // namespace deviceTransform
