#include "editor/EditorLayout.h"

#include <cmath>

namespace nolt::mivra::editorLayout
{
namespace
{
constexpr int stripHeader = 36;
constexpr int stripBottom = 36;
constexpr int stripControls = 100;
constexpr int knobWidth = 70;
constexpr int knobHeight = 64;
constexpr int knobPitch = 80;
constexpr int knobRowWidth = 530;
} // namespace

Rectangles layoutFor (juce::Rectangle<int> canvas)
{
    Rectangles r;
    auto area = canvas;
    auto header = area.removeFromTop (stripHeader);
    auto bottom = area.removeFromBottom (stripBottom);
    auto controls = area.removeFromBottom (stripControls);
    auto middle = area;

    r.display = middle.reduced (16, 4);
    r.bypassButton = { 121, header.getY() + 7, 22, 22 };
    r.abComparison = { canvas.getWidth() - 96, header.getY() + 6, 60, 24 };

    auto controlArea = controls.reduced (16, 8);
    auto centreY = controlArea.getCentreY();
    r.monoButton = { controlArea.getRight() - 64, centreY - 32, 64, 28 };
    r.sideButton = { controlArea.getRight() - 64, centreY + 4, 64, 28 };

    auto knobX = controlArea.getX() + (controlArea.getWidth() - knobRowWidth) / 2 + 140;
    auto knobY = controls.getY() + 24;
    r.speedKnob = { knobX, knobY, knobWidth, knobHeight };
    r.focusKnob = r.speedKnob.translated (knobPitch, 0);
    r.bassKnob = r.focusKnob.translated (knobPitch, 0);
    r.zoomKnob = r.bassKnob.translated (knobPitch, 0);

    r.cpuLabel = { canvas.getWidth() - 96, bottom.getY(), 80, bottom.getHeight() };
    r.issueLogOverlay = canvas;
    r.makerWord = { 16, header.getY(), 44, header.getHeight() };
    r.productWord = { 66, header.getY(), 55, header.getHeight() };
    return r;
}

juce::Rectangle<int> adviceStripBounds()
{
    return { 16, canvasHeight - stripBottom, 518, stripBottom };
}

float usableStoredScale (float storedScale) noexcept
{
    return (std::isfinite (storedScale) && storedScale > 0.0f && storedScale <= maxStoredScale)
               ? storedScale
               : 1.0f;
}

juce::Point<int> initialWindowSize (float storedScale) noexcept
{
    const auto s = usableStoredScale (storedScale);
    return { juce::roundToInt ((float) canvasWidth * s), juce::roundToInt ((float) canvasHeight * s) };
}

float scaleForWindowSize (int width, int height) noexcept
{
    const auto s = juce::jmin ((float) width / (float) canvasWidth, (float) height / (float) canvasHeight);
    return (std::isfinite (s) && s > 0.0f) ? s : 1.0f;
}
} // namespace nolt::mivra::editorLayout
