#pragma once

#include <juce_graphics/juce_graphics.h>

namespace nolt::mivra
{

/** The status strip at the left of the bottom strip: the advice on show, as a severity dot and a
    line of text. A press on it shows or hides the issue log. */
namespace statusStrip
{
/** Draws the dot in the advice's colour and the advice text, in canvas units, and returns the
    strip's hit area, which the editor's click test uses from the first paint on. */
juce::Rectangle<int> paint (juce::Graphics& g, const juce::String& adviceText, juce::Colour adviceColour);
} // namespace statusStrip

} // namespace nolt::mivra
