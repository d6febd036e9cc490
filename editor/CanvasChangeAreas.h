#pragma once

#include "editor/ScoreBlock.h"

#include <juce_graphics/juce_graphics.h>

namespace nolt::mivra
{

/** Which parts of the canvas a change of the editor's state asks to repaint. Everything else the
    canvas paints (background, grain, maker word, separator line, knob captions) depends on the
    size alone, and a new size repaints the whole window by itself. */
namespace canvasChangeAreas
{
/** Everything the canvas paints from the editor's state. */
struct Picture
{
    bool showVersion = false;
    scoreBlock::Reading score;
    juce::String adviceText;
    juce::Colour adviceColour;
};

/** How far drawn text may reach past the box it is laid out in (anti-aliased glyph edges),
    in canvas units. */
constexpr int inkMargin = 4;

/** The header's product word, which the version replaces for a while, with its ink margin. */
juce::Rectangle<int> productWordArea();

/** The score block, with its ink margin. */
juce::Rectangle<int> scoreBlockArea();

/** The status strip's dot and advice text, with their ink margin. */
juce::Rectangle<int> statusStripArea();

/** The canvas areas, in canvas units, to repaint so that a canvas showing `shown` shows `now`:
    nothing when they paint alike. */
juce::RectangleList<int> changedAreas (const Picture& shown, const Picture& now);
} // namespace canvasChangeAreas

} // namespace nolt::mivra
