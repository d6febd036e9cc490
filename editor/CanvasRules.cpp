/*
 * Pure helpers for the canvas: the score figure and bar fill, the r line's text, and which box a
 * press falls in, tried in a fixed order.
 */
#include "editor/CanvasRules.h"

#include "editor/EditorLayout.h"

namespace nolt::mivra::canvasRules
{
juce::String scoreText (float monoScore)
{
    // The cast truncates toward zero, so 87.9 shows "87%".
    return juce::String ((int) monoScore) + "%";
}

float scoreFillWidth (float monoScore) noexcept
{
    // Only the low side is clamped: -5 gives no fill, while 110 gives 1.1 times the bar width.
    return (float) editorLayout::scoreBarWidth * std::max (0.0f, monoScore / 100.0f);
}

juce::String correlationText (float overallCorrelation)
{
    return juce::String ("r ") + (overallCorrelation >= 0.0f ? "+" : "")
           + juce::String ((double) overallCorrelation, 2);
}

ClickTarget clickTargetAt (juce::Point<int> point, juce::Rectangle<int> makerWord,
                           juce::Rectangle<int> productWord, juce::Rectangle<int> statusStrip) noexcept
{
    // Rectangle::contains is half-open (x <= px < x + w) and false for an empty box.
    if (makerWord.contains (point))
        return ClickTarget::makerWord;
    if (productWord.contains (point))
        return ClickTarget::productWord;
    if (statusStrip.contains (point))
        return ClickTarget::statusStrip;
    return ClickTarget::none;
}
} // namespace nolt::mivra::canvasRules
