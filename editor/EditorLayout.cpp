/*
 * Computes the editor's rectangles in fixed canvas units from the strip heights and margins, and
 * holds the window-scale rules. layoutFor cuts the header from the top of the given canvas, then
 * the bottom strip and the control strip from its bottom, and gives the display what remains. The
 * status-strip, score-block and caption boxes are placed from the same constants without a canvas.
 * The scale functions turn a stored scale into an opening size, and a window size back into a
 * canvas scale.
 */
#include "editor/EditorLayout.h"

#include <cmath>

namespace nolt::mivra::editorLayout
{
namespace
{
constexpr int knobWidth = 70;
constexpr int knobHeight = 64;
// Knobs are 70 wide and 80 apart, leaving 10 between neighbours.
constexpr int knobPitch = 80;
constexpr int knobRowWidth = 530;
constexpr int adviceDotSize = 6;
constexpr int knobCaptionHeight = 14;
constexpr int knobCaptionGap = 2;
} // namespace

// On the 750 x 420 canvas the header spans y 0..36, the control strip 284..384 and the bottom
// strip 384..420. The display gets 36..284, less 16 at each side and 4 at top and bottom, which is
// x 16..734 and y 40..280.
Rectangles layoutFor (juce::Rectangle<int> canvas)
{
    Rectangles r;
    auto area = canvas;
    auto header = area.removeFromTop (headerHeight);
    auto bottom = area.removeFromBottom (bottomStripHeight);
    auto controls = area.removeFromBottom (controlStripHeight);
    auto middle = area;

    r.display = middle.reduced (sideMargin, 4);
    r.bypassButton = { 121, header.getY() + 7, 22, 22 };
    r.abComparison = { canvas.getWidth() - 96, header.getY() + 6, 60, 24 };

    auto controlArea = controls.reduced (sideMargin, controlInset);
    auto centreY = controlArea.getCentreY();
    // The control area spans y 292..376 with its centre at 334. Mono spans 302..330 and side
    // 338..366, each 64 wide at the area's right.
    r.monoButton = { controlArea.getRight() - 64, centreY - 32, 64, 28 };
    r.sideButton = { controlArea.getRight() - 64, centreY + 4, 64, 28 };

    // On the 750 canvas the control area is 718 wide, so knobX = 16 + (718 - 530) / 2 + 140 = 250.
    // The knobs then sit at x 250, 330, 410 and 490, and at y 284 + 24 = 308.
    auto knobX = controlArea.getX() + (controlArea.getWidth() - knobRowWidth) / 2 + 140;
    auto knobY = controls.getY() + 24;
    r.speedKnob = { knobX, knobY, knobWidth, knobHeight };
    r.focusKnob = r.speedKnob.translated (knobPitch, 0);
    r.bassKnob = r.focusKnob.translated (knobPitch, 0);
    r.zoomKnob = r.bassKnob.translated (knobPitch, 0);

    r.cpuLabel = { canvas.getWidth() - 96, bottom.getY(), 80, bottom.getHeight() };
    r.issueLogOverlay = canvas;
    r.makerWord = { sideMargin, header.getY(), 44, header.getHeight() };
    r.productWord = { 66, header.getY(), 55, header.getHeight() };
    return r;
}

juce::Rectangle<int> adviceStripBounds()
{
    // Built from the constants alone, not from a canvas, at y 384 with height 36.
    return { sideMargin, bottomStripTop, 518, bottomStripHeight };
}

juce::Rectangle<int> adviceDotBounds()
{
    // y = 384 + (36 - 6) / 2 = 399, which centres the 6-pixel dot in the strip.
    return { sideMargin, bottomStripTop + (bottomStripHeight - adviceDotSize) / 2, adviceDotSize, adviceDotSize };
}

juce::Rectangle<int> adviceTextBounds()
{
    // The text starts at x 28, 6 past the dot's right edge at 22.
    const auto textLeft = sideMargin + 2 * adviceDotSize;
    return { textLeft, bottomStripTop, 500, bottomStripHeight };
}

juce::Rectangle<int> bottomStripLine()
{
    return { 0, bottomStripTop, canvasWidth, 1 };
}

ScoreBlockBoxes scoreBlockBoxes()
{
    const auto top = controlStripTop + controlInset;
    ScoreBlockBoxes b;
    b.figure = { sideMargin, top, 130, 34 };
    b.zone = { sideMargin, b.figure.getBottom(), 130, 14 };
    b.barTrack = { sideMargin, b.zone.getBottom() + 6, scoreBarWidth, 3 };
    b.correlation = { sideMargin, b.barTrack.getBottom() + 5, scoreBarWidth, 14 };
    return b;
}

juce::Rectangle<int> knobCaptionBounds (juce::Rectangle<int> knob)
{
    // For a knob at y 308 the caption spans 292..306, 2 above the knob.
    return { knob.getX(), knob.getY() - knobCaptionHeight - knobCaptionGap, knob.getWidth(), knobCaptionHeight };
}

float openingScale (float storedScale) noexcept
{
    // A value that is not finite, not above zero or above 8 gives 1. Any other value is clamped to
    // 0.75..1.5 (315/420 to 630/420), so 3 gives 1.5 and 0.5 gives 0.75.
    if (! std::isfinite (storedScale) || storedScale <= 0.0f || storedScale > maxStoredScale)
        return 1.0f;
    return juce::jlimit (minWindowScale, maxWindowScale, storedScale);
}

juce::Point<int> initialWindowSize (float storedScale) noexcept
{
    const auto s = openingScale (storedScale);
    // A scale of 1.5 gives 1125 x 630, and 0.75 gives 562 x 315, the minimum size.
    return { juce::roundToInt ((float) canvasWidth * s), juce::roundToInt ((float) canvasHeight * s) };
}

float scaleForWindowSize (int width, int height) noexcept
{
    // The smaller ratio wins so that the canvas fits both ways: 900 x 420 gives min (1.2, 1) = 1.
    // A side of zero or less gives a scale of zero or less, which falls back to 1.
    const auto s = juce::jmin ((float) width / (float) canvasWidth, (float) height / (float) canvasHeight);
    return (std::isfinite (s) && s > 0.0f) ? s : 1.0f;
}
} // namespace nolt::mivra::editorLayout
