/*
 * Turns a change of state into canvas rectangles to repaint: changedAreas adds an area only for
 * the parts of the Picture that differ, each widened through withInk. The fixed areas come from
 * the full-size layout, in canvas units.
 */
#include "editor/CanvasChangeAreas.h"

#include "editor/EditorLayout.h"

namespace nolt::mivra::canvasChangeAreas
{
namespace
{
// Widens by inkMargin, then clips to the canvas: a box at x 0, width 10 becomes x 0, width 14, not
// x -4.
juce::Rectangle<int> withInk (juce::Rectangle<int> box)
{
    return box.expanded (inkMargin).getIntersection ({ editorLayout::canvasWidth, editorLayout::canvasHeight });
}
} // namespace

juce::Rectangle<int> productWordArea()
{
    return withInk (editorLayout::layoutFor ({ editorLayout::canvasWidth, editorLayout::canvasHeight }).productWord);
}

juce::Rectangle<int> scoreBlockArea()
{
    const auto b = editorLayout::scoreBlockBoxes();
    return withInk (b.figure.getUnion (b.zone).getUnion (b.barTrack).getUnion (b.correlation));
}

juce::Rectangle<int> statusStripArea()
{
    return withInk (editorLayout::adviceDotBounds().getUnion (editorLayout::adviceTextBounds()));
}

juce::RectangleList<int> changedAreas (const Picture& shown, const Picture& now)
{
    juce::RectangleList<int> areas;
    if (shown.showVersion != now.showVersion)
        areas.add (productWordArea());
    for (const auto& box : scoreBlock::changedBoxes (shown.score, now.score))
        areas.add (withInk (box));
    if (shown.adviceText != now.adviceText || shown.adviceColour != now.adviceColour)
        areas.add (statusStripArea());
    return areas;
}
} // namespace nolt::mivra::canvasChangeAreas
