// Which canvas areas a change of the editor's state repaints.
#include "editor/CanvasChangeAreas.h"
#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace nolt::mivra
{

namespace
{
using canvasChangeAreas::Picture;

// A picture of the editor while audio plays; each case below edits its own fresh copy, so every
// difference is exactly one case's change.
Picture playing()
{
    Picture p;
    // The cases expect monoScore 67.9 to keep the figure 67.2 shows but 68.0 to change it, and
    // overallCorrelation 0.503 to read the same as 0.501 at two decimals while 0.51 differs.
    p.score = { true, 67.2f, 0.501f, "MONO SAFE", juce::Colour (0xff66dfba) };
    p.adviceText = "low correlation around 80 hz.";
    p.adviceColour = juce::Colour (0xffff9500);
    return p;
}

/** A box of the canvas with the ink its drawing may spill around it. */
juce::Rectangle<int> inked (juce::Rectangle<int> box)
{
    // The canvas starts at the origin, so the intersection trims ink that would spill past its
    // left, top, right or bottom edge.
    const juce::Rectangle<int> canvas (editorLayout::canvasWidth, editorLayout::canvasHeight);
    return box.expanded (canvasChangeAreas::inkMargin).getIntersection (canvas);
}

/** Whether two lists cover the same region, however they are cut into rectangles. */
bool sameRegion (const juce::RectangleList<int>& a, const juce::RectangleList<int>& b)
{
    // Subtracting each list from the other leaves nothing only when they cover the same pixels, so
    // a box returned as two pieces still matches one expected rectangle.
    juce::RectangleList<int> aLessB (a), bLessA (b);
    aLessB.subtract (b);
    bLessA.subtract (a);
    return aLessB.isEmpty() && bLessA.isEmpty();
}

TEST (CanvasChangeAreas, EachChangeRepaintsTheAreaThatShowsIt)
{
    const auto version = canvasChangeAreas::productWordArea();
    const auto strip = canvasChangeAreas::statusStripArea();
    const auto block = editorLayout::scoreBlockBoxes();
    // Each expected area is its layout box grown by the same ink margin the repaint must cover.
    const auto figure = inked (block.figure), zone = inked (block.zone), bar = inked (block.barTrack),
               r = inked (block.correlation);

    struct Case
    {
        const char* change;
        std::function<void (Picture&)> apply;
        std::vector<juce::Rectangle<int>> areas;
    };
    // clang-format off
    const Case cases[] = {
        { "nothing", [] (Picture&) {}, {} },
        { "version shown", [] (Picture& p) { p.showVersion = true; }, { version } },
        { "score figure and bar", [] (Picture& p) { p.score.monoScore = 68.0f; }, { figure, bar } },
        { "bar only, same figure", [] (Picture& p) { p.score.monoScore = 67.9f; }, { bar } },
        { "r line", [] (Picture& p) { p.score.overallCorrelation = 0.51f; }, { r } },
        { "overall below the r line's two decimals", [] (Picture& p) { p.score.overallCorrelation = 0.503f; }, {} },
        { "zone text", [] (Picture& p) { p.score.zoneText = "REVIEW MIX"; }, { zone } },
        { "zone colour", [] (Picture& p) { p.score.zoneColour = juce::Colour (0xffff9500); }, { figure, zone, bar, r } },
        { "waiting again", [] (Picture& p) { p.score.hasAudio = false; }, { figure, zone, bar, r } },
        { "advice text", [] (Picture& p) { p.adviceText = "phase cancel around 80 hz."; }, { strip } },
        { "advice dot", [] (Picture& p) { p.adviceColour = juce::Colour (0xffff4444); }, { strip } },
        { "everything", [] (Picture& p) { p.showVersion = true; p.score.monoScore = 10.0f; p.adviceText = {}; }, { version, figure, bar, strip } },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // Each case starts from its own copy, so no case builds on the edits of an earlier one.
        auto now = playing();
        c.apply (now);
        juce::RectangleList<int> expected;
        for (const auto& area : c.areas)
            expected.add (area);
        // A second untouched picture is the state before the change, so the repainted region
        // reflects only this case's edit.
        const auto repainted = canvasChangeAreas::changedAreas (playing(), now);
        EXPECT_TRUE (sameRegion (repainted, expected)) << c.change << ": repainted " << repainted.getBounds().toString()
                                                       << " in " << repainted.getNumRectangles() << " pieces";
        // Whatever pieces the region is cut into, each must sit inside the score block or be
        // exactly the version word or the status strip.
        for (const auto& area : repainted)
            EXPECT_TRUE (canvasChangeAreas::scoreBlockArea().contains (area) || area == version || area == strip)
                << c.change;
    }
}

TEST (CanvasChangeAreas, TheWaitingBlockLooksTheSameWhateverItsValues)
{
    // b differs from a in every score value but shows no audio, and the test expects no repaint,
    // so values behind a waiting block must not count as changes.
    Picture a, b;
    b.score = { false, 12.0f, -0.7f, "PHASE ISSUES", juce::Colour (0xffff6b6b) };
    EXPECT_TRUE (canvasChangeAreas::changedAreas (a, b).isEmpty());
}

TEST (CanvasChangeAreas, AreasCoverTheirBoxesWithinTheCanvas)
{
    const juce::Rectangle<int> canvas (editorLayout::canvasWidth, editorLayout::canvasHeight);
    const auto block = editorLayout::scoreBlockBoxes();
    const auto layout = editorLayout::layoutFor (canvas);

    // Each pair is a fixed repaint area and the layout box whose inked drawing it has to hold.
    for (const auto& [area, box] :
         { std::pair { canvasChangeAreas::productWordArea(), layout.productWord },
           std::pair { canvasChangeAreas::scoreBlockArea(), block.figure.getUnion (block.correlation) },
           std::pair { canvasChangeAreas::statusStripArea(), editorLayout::adviceTextBounds() } })
    {
        EXPECT_TRUE (canvas.contains (area)) << area.toString();
        // The inked box is computed the same way inked() does above, so the area must hold the
        // box's spilled ink within the canvas.
        EXPECT_TRUE (area.contains (box.expanded (canvasChangeAreas::inkMargin).getIntersection (canvas)))
            << area.toString();
    }
}
} // namespace

} // namespace nolt::mivra
