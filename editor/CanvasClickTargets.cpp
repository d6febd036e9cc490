#include "editor/CanvasClickTargets.h"

namespace nolt::mivra::canvasClickTargets
{
ClickTarget clickTargetAt (juce::Point<int> point, juce::Rectangle<int> makerWord, juce::Rectangle<int> productWord,
                           juce::Rectangle<int> statusStrip) noexcept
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
} // namespace nolt::mivra::canvasClickTargets
