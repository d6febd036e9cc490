#pragma once

#include <juce_graphics/juce_graphics.h>

namespace nolt::mivra
{

/** Geometry of the editor: the fixed logical canvas, the window limits and where every child sits.
    Everything is in canvas units (0..750, 0..420), whatever the window size. */
namespace editorLayout
{
constexpr int canvasWidth = 750;
constexpr int canvasHeight = 420;
constexpr double aspectRatio = (double) canvasWidth / canvasHeight;
constexpr int minWidth = 562;
constexpr int minHeight = 315;
constexpr int maxWidth = 1125;
constexpr int maxHeight = 630;

/** The strips around the display: the header at the top, the control strip and the bottom strip
    (status strip and CPU figure) at the bottom; the display fills what lies between. */
constexpr int headerHeight = 36;
constexpr int controlStripHeight = 100;
constexpr int bottomStripHeight = 36;
constexpr int bottomStripTop = canvasHeight - bottomStripHeight;
constexpr int controlStripTop = bottomStripTop - controlStripHeight;

/** The left and right margin of everything on the canvas. */
constexpr int sideMargin = 16;
/** How far the control strip's contents stay below its top and above its bottom. */
constexpr int controlInset = 8;

/** Width of the score bar's track, which a score of 100 fills. */
constexpr int scoreBarWidth = 120;

/** Where the score block draws, at the top left of the control strip. */
struct ScoreBlockBoxes
{
    juce::Rectangle<int> figure;      ///< the score, e.g. "67%"
    juce::Rectangle<int> zone;        ///< the zone caption
    juce::Rectangle<int> barTrack;    ///< the score bar's track; its fill starts at the left
    juce::Rectangle<int> correlation; ///< the r line
};

/** Every rectangle the editor lays out, in canvas units. */
struct Rectangles
{
    juce::Rectangle<int> display;
    juce::Rectangle<int> bypassButton;
    juce::Rectangle<int> abComparison;
    juce::Rectangle<int> monoButton;
    juce::Rectangle<int> sideButton;
    juce::Rectangle<int> speedKnob;
    juce::Rectangle<int> focusKnob;
    juce::Rectangle<int> bassKnob;
    juce::Rectangle<int> zoomKnob;
    juce::Rectangle<int> cpuLabel;
    juce::Rectangle<int> issueLogOverlay;
    juce::Rectangle<int> makerWord;
    juce::Rectangle<int> productWord;
};

/** The layout table, derived from the header, control and bottom strips of the given canvas. */
Rectangles layoutFor (juce::Rectangle<int> canvas);

/** The status strip's hit area, which the canvas painting writes. */
juce::Rectangle<int> adviceStripBounds();

/** The status strip's severity dot, centred in the bottom strip's height. */
juce::Rectangle<int> adviceDotBounds();

/** The status strip's advice text, right of the dot. */
juce::Rectangle<int> adviceTextBounds();

/** The line between the control strip and the bottom strip, across the canvas. */
juce::Rectangle<int> bottomStripLine();

/** The score block's boxes. */
ScoreBlockBoxes scoreBlockBoxes();

/** The caption above a knob's bounds. */
juce::Rectangle<int> knobCaptionBounds (juce::Rectangle<int> knob);

/** Largest stored scale the window takes; a larger one can only come from a damaged state. */
constexpr float maxStoredScale = 8.0f;

/** The smallest and largest scales of the window's own range, 562 x 315 to 1125 x 630. */
constexpr float minWindowScale = (float) minHeight / (float) canvasHeight;
constexpr float maxWindowScale = (float) maxHeight / (float) canvasHeight;

/** The scale the window opens at for a stored scale factor: 1 when the stored one is not finite,
    not positive or above maxStoredScale (nothing to go by); otherwise the nearest scale within
    the window's own range, so the window never opens out of reach. */
float openingScale (float storedScale) noexcept;

/** The window size asked for at opening: 750 x s and 420 x s for the opening scale s, each
    rounded to nearest (halves to even). */
juce::Point<int> initialWindowSize (float storedScale) noexcept;

/** The canvas scale for a window size: min (w / 750, h / 420), or 1 when that is not positive and
    finite (a window sized to nothing). */
float scaleForWindowSize (int width, int height) noexcept;
} // namespace editorLayout

} // namespace nolt::mivra
