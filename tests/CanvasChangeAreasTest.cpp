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

Picture playing()
{
    Picture p;
    p.score = { true, 67.2f, 0.501f, "MONO SAFE", juce::Colour (0xff66dfba) };
    p.adviceText = "low correlation around 80 hz.";
    p.adviceColour = juce::Colour (0xffff9500);
    return p;
}

TEST (CanvasChangeAreas, EachChangeRepaintsTheAreaThatShowsIt)
{
    const auto version = canvasChangeAreas::productWordArea();
    const auto score = canvasChangeAreas::scoreBlockArea();
    const auto strip = canvasChangeAreas::statusStripArea();

    struct Case
    {
        const char* change;
        std::function<void (Picture&)> apply;
        std::vector<juce::Rectangle<int>> areas;
    };
    const Case cases[] = {
        { "nothing", [] (Picture&) {}, {} },
        { "version shown", [] (Picture& p) { p.showVersion = true; }, { version } },
        { "score figure", [] (Picture& p) { p.score.monoScore = 68.0f; }, { score } },
        { "bar only, same figure", [] (Picture& p) { p.score.monoScore = 67.9f; }, { score } },
        { "r line", [] (Picture& p) { p.score.overallCorrelation = 0.51f; }, { score } },
        { "overall below the r line's two decimals", [] (Picture& p) { p.score.overallCorrelation = 0.503f; }, {} },
        { "zone text", [] (Picture& p) { p.score.zoneText = "REVIEW MIX"; }, { score } },
        { "zone colour", [] (Picture& p) { p.score.zoneColour = juce::Colour (0xffff9500); }, { score } },
        { "waiting again", [] (Picture& p) { p.score.hasAudio = false; }, { score } },
        { "advice text", [] (Picture& p) { p.adviceText = "phase cancel around 80 hz."; }, { strip } },
        { "advice dot", [] (Picture& p) { p.adviceColour = juce::Colour (0xffff4444); }, { strip } },
        { "everything",
          [] (Picture& p)
          {
              p.showVersion = true;
              p.score.monoScore = 10.0f;
              p.adviceText = {};
          },
          { version, score, strip } },
    };

    for (const auto& c : cases)
    {
        auto now = playing();
        c.apply (now);
        std::vector<juce::Rectangle<int>> repainted;
        for (const auto& area : canvasChangeAreas::changedAreas (playing(), now))
            repainted.push_back (area);
        EXPECT_EQ (repainted, c.areas) << c.change;
    }
}

TEST (CanvasChangeAreas, TheWaitingBlockLooksTheSameWhateverItsValues)
{
    Picture a, b;
    b.score = { false, 12.0f, -0.7f, "PHASE ISSUES", juce::Colour (0xffff6b6b) };
    EXPECT_TRUE (canvasChangeAreas::changedAreas (a, b).isEmpty());
}

TEST (CanvasChangeAreas, AreasCoverTheirBoxesWithinTheCanvas)
{
    const juce::Rectangle<int> canvas (editorLayout::canvasWidth, editorLayout::canvasHeight);
    const auto block = editorLayout::scoreBlockBoxes();
    const auto layout = editorLayout::layoutFor (canvas);

    for (const auto& [area, box] :
         { std::pair { canvasChangeAreas::productWordArea(), layout.productWord },
           std::pair { canvasChangeAreas::scoreBlockArea(), block.figure.getUnion (block.correlation) },
           std::pair { canvasChangeAreas::statusStripArea(), editorLayout::adviceTextBounds() } })
    {
        EXPECT_TRUE (canvas.contains (area)) << area.toString();
        EXPECT_TRUE (area.contains (box.expanded (canvasChangeAreas::inkMargin).getIntersection (canvas)))
            << area.toString();
    }
}
} // namespace

} // namespace nolt::mivra
