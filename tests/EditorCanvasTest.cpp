#include "EditorTestSupport.h"
#include "MouseTestSupport.h"

#include "shared/NoltPalette.h"

#include <gtest/gtest.h>

namespace nolt::mivra
{

using editorTest::EditorRig;
using mouseTest::leftButton;
using mouseTest::mouseEvent;

namespace
{
using Rect = juce::Rectangle<int>;

juce::Image paintCanvas (MivraEditor& e)
{
    juce::Image image (juce::Image::ARGB, 750, 420, true);
    juce::Graphics g (image);
    e.paintContent (g);
    return image;
}

/** The canvas background with one text drawn over it, as the canvas would draw it. */
juce::Image referenceText (MivraEditor& e, const juce::String& text, juce::Font font, juce::Colour colour,
                           juce::Rectangle<float> area, bool ellipsis)
{
    juce::Image image (juce::Image::ARGB, 750, 420, true);
    juce::Graphics g (image);
    parts (e).lookAndFeel.drawNoiseBackground (g, { 0, 0, 750, 420 });
    g.setColour (colour);
    g.setFont (font);
    g.drawText (text, area, juce::Justification::centredLeft, ellipsis);
    return image;
}

bool sameRegion (const juce::Image& a, const juce::Image& b, Rect region)
{
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

juce::uint32 argbAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

TEST (EditorCanvasPaintTest, WaitingBlockBeforeAudio)
{
    EditorRig rig;
    auto& e = *rig.editor;
    ASSERT_FALSE (parts (e).hasAudio);

    const auto image = paintCanvas (e);
    const auto placeholder = referenceText (e, "-", FontOptions (28.0f).withStyle ("Bold"), juce::Colour (0x55ffffff),
                                            { 16, 292, 130, 34 }, false);
    EXPECT_TRUE (sameRegion (image, placeholder, { 16, 292, 130, 34 }));

    const auto hint =
        referenceText (e, "PLAY AUDIO", FontOptions (10.0f), juce::Colour (0x55ffffff), { 16, 326, 130, 14 }, false);
    EXPECT_TRUE (sameRegion (image, hint, { 16, 326, 130, 14 }));

    // The empty track and no fill; no r line.
    const auto track = NoltPalette::kBg.overlaidWith (juce::Colour (0x22ffffff));
    EXPECT_EQ (image.getPixelAt (20, 347).getRed(), track.getRed());
    EXPECT_EQ (parts (e).adviceBounds, Rect (16, 384, 518, 36));
}

TEST (EditorCanvasPaintTest, ScoreBlockWithAudio)
{
    EditorRig rig;
    auto& e = *rig.editor;
    parts (e).hasAudio = true;
    parts (e).monoScore = 67.9f;
    parts (e).zoneColour = juce::Colour (0xffff9500);
    parts (e).zoneText = "REVIEW MIX";
    parts (e).smoothedOverallCorrelation = 0.5f;

    const auto image = paintCanvas (e);
    const auto score = referenceText (e, "67%", FontOptions (28.0f).withStyle ("Bold"), parts (e).zoneColour,
                                      { 16, 292, 130, 34 }, false);
    EXPECT_TRUE (sameRegion (image, score, { 16, 292, 130, 34 }));
    const auto otherScore = referenceText (e, "68%", FontOptions (28.0f).withStyle ("Bold"), parts (e).zoneColour,
                                           { 16, 292, 130, 34 }, false);
    EXPECT_FALSE (sameRegion (image, otherScore, { 16, 292, 130, 34 }));

    const auto zone =
        referenceText (e, "REVIEW MIX", FontOptions (10.0f), juce::Colour (0xccff9500), { 16, 326, 130, 14 }, false);
    EXPECT_TRUE (sameRegion (image, zone, { 16, 326, 130, 14 }));

    // Fill 81.48 wide from x 16: pixel 96 is fully covered, 97 partly, 98 shows the track.
    for (int y = 346; y < 349; ++y)
    {
        EXPECT_EQ (argbAt (image, 96, y), 0xffff9500u);
        EXPECT_NE (argbAt (image, 97, y), 0xffff9500u);
        EXPECT_EQ (argbAt (image, 98, y), argbAt (image, 135, y));
        EXPECT_NE (argbAt (image, 136, y), argbAt (image, 135, y)); // the track ends at 136
    }
}

TEST (EditorCanvasPaintTest, CorrelationLine)
{
    const std::pair<float, const char*> cases[] = {
        { -0.004f, "r -0.00" },
        { 0.0f, "r +0.00" },
        { 1.0f, "r +1.00" },
        { -1.0f, "r -1.00" },
    };
    EditorRig rig;
    auto& e = *rig.editor;
    parts (e).hasAudio = true;
    for (const auto& [value, text] : cases)
    {
        parts (e).smoothedOverallCorrelation = value;
        const auto image = paintCanvas (e);
        const auto expected =
            referenceText (e, text, FontOptions (11.0f), parts (e).zoneColour.withAlpha ((juce::uint8) 0xbf),
                           { 16, 354, 120, 14 }, false);
        EXPECT_TRUE (sameRegion (image, expected, { 16, 354, 120, 14 })) << text;
    }
}

TEST (EditorCanvasPaintTest, HeaderAdviceAndCaptions)
{
    EditorRig rig;
    auto& e = *rig.editor;
    parts (e).adviceBounds = { 1, 2, 3, 4 };
    const auto image = paintCanvas (e);
    EXPECT_EQ (parts (e).adviceBounds, Rect (16, 384, 518, 36));

    const auto product =
        referenceText (e, "MIVRA", FontOptions (14.0f), juce::Colour (0xff66dfba), { 66, 0, 55, 36 }, true);
    EXPECT_TRUE (sameRegion (image, product, { 66, 0, 55, 36 }));

    const auto advice = referenceText (e, parts (e).advice.adviceText, FontOptions (11.0f), juce::Colour (0xaaffffff),
                                       { 28, 384, 500, 36 }, false);
    EXPECT_TRUE (sameRegion (image, advice, { 28, 386, 500, 34 }));

    // Separator over the grain, and the status dot.
    juce::Image separator (juce::Image::ARGB, 750, 420, true);
    {
        juce::Graphics g (separator);
        parts (e).lookAndFeel.drawNoiseBackground (g, { 0, 0, 750, 420 });
        g.setColour (juce::Colour (0x33ffffff));
        g.fillRect (juce::Rectangle<float> (0.0f, 384.0f, 750.0f, 1.0f));
    }
    EXPECT_TRUE (sameRegion (image, separator, { 0, 383, 750, 2 }));
    EXPECT_EQ (argbAt (image, 19, 402), 0xff66dfbau);

    // Captions 16 above each knob, centred in its width.
    juce::Image captions (juce::Image::ARGB, 750, 420, true);
    {
        juce::Graphics g (captions);
        parts (e).lookAndFeel.drawNoiseBackground (g, { 0, 0, 750, 420 });
        g.setColour (NoltPalette::kText);
        g.setFont (FontOptions (10.0f));
        int x = 250;
        for (auto* caption : { "SPEED", "FOCUS", "BASS", "ZOOM" })
        {
            g.drawText (caption, juce::Rectangle<float> ((float) x, 292.0f, 70.0f, 14.0f), juce::Justification::centred,
                        false);
            x += 80;
        }
    }
    EXPECT_TRUE (sameRegion (image, captions, { 250, 292, 310, 14 }));
}

TEST (EditorCanvasClickTest, ProductWordShowsTheVersionForThreeSeconds)
{
    EditorRig rig;
    auto& e = *rig.editor;

    // The hide is a one-shot of 3000 ms on JUCE's shared timer thread. That thread counts a new
    // timer down from the start of its own last round, so it may fire early by as long as that
    // round ago: at most 33 ms while the message loop runs, as in a host, for the editor's
    // refresh timer starts a round every 33 ms. A round also waits for the message loop to take
    // its last call (up to 300 ms), so the loop runs before the press, as it would in a host. It
    // fires late by the thread's wait and the loop's dispatch, allowed 200 ms. Hence: shown at
    // 2.9 s, hidden by 3.2 s.
    editorTest::runMessageLoopFor (100);
    const auto pressed = juce::Time::getMillisecondCounter();
    parts (e).content.onMouseDown (
        mouseEvent (parts (e).content, 120.0f, 12.0f, leftButton)); // the product word's last column
    EXPECT_TRUE (parts (e).showVersion);
    const auto image = paintCanvas (e);
    const auto version = referenceText (e, "v" JucePlugin_VersionString, FontOptions (11.0f), NoltPalette::kMuted,
                                        { 66, 0, 55, 36 }, true);
    EXPECT_TRUE (sameRegion (image, version, { 66, 0, 55, 36 }));

    auto runUntil = [pressed] (juce::uint32 ms)
    {
        while (juce::Time::getMillisecondCounter() - pressed < ms)
            editorTest::runMessageLoopFor (1);
    };
    runUntil (2900);
    EXPECT_TRUE (parts (e).showVersion);
    runUntil (3200);
    EXPECT_FALSE (parts (e).showVersion);
    const auto hidden = paintCanvas (e);
    const auto product =
        referenceText (e, "MIVRA", FontOptions (14.0f), juce::Colour (0xff66dfba), { 66, 0, 55, 36 }, true);
    EXPECT_TRUE (sameRegion (hidden, product, { 66, 0, 55, 36 }));
}

TEST (EditorCanvasClickTest, EdgesButtonsAndDoublePresses)
{
    EditorRig rig;
    auto& e = *rig.editor;
    auto& p = *rig.processor;
    auto press = [&] (int x, int y, juce::ModifierKeys mods = leftButton)
    { parts (e).content.onMouseDown (mouseEvent (parts (e).content, (float) x, (float) y, mods)); };

    // Before the first paint the status strip does nothing.
    press (100, 400);
    EXPECT_EQ (editorTest::rawValue (p, "show_issue_log"), 0.0f);
    paintCanvas (e);

    // One past the maker word and the gap before the product word: nothing.
    for (int x : { 60, 62, 65 })
    {
        press (x, 12);
        EXPECT_FALSE (parts (e).showVersion) << x;
    }

    // A right button acts like the left one; a double press toggles twice.
    press (100, 12, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (parts (e).showVersion);
    press (100, 12);
    EXPECT_FALSE (parts (e).showVersion);

    press (100, 400, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (editorTest::rawValue (p, "show_issue_log"), 1.0f);
    press (533, 419);
    EXPECT_EQ (editorTest::rawValue (p, "show_issue_log"), 0.0f);
    press (534, 400); // past the strip
    EXPECT_EQ (editorTest::rawValue (p, "show_issue_log"), 0.0f);

    // The strip acts while the panel is shown; the panel box takes presses inside it.
    press (100, 400);
    rig.tick();
    ASSERT_TRUE (parts (e).issueLogPanel.isShown());
    juce::Image panel (juce::Image::ARGB, 750, 420, true);
    {
        juce::Graphics g (panel);
        parts (e).issueLogPanel.paintIssueLogPanel (g);
    }
    press (400, 200);
    EXPECT_EQ (editorTest::rawValue (p, "show_issue_log"), 1.0f);
    press (100, 12);
    EXPECT_TRUE (parts (e).showVersion);
    press (700, 50); // the panel's close button
    EXPECT_EQ (editorTest::rawValue (p, "show_issue_log"), 0.0f);
    press (100, 400);
    EXPECT_EQ (editorTest::rawValue (p, "show_issue_log"), 1.0f);
}

TEST (EditorCanvasClickTest, ClosingBeforeTheVersionHidesLeavesTheCallbackHarmless)
{
    auto rig = std::make_unique<EditorRig>();
    auto& e = *rig->editor;
    parts (e).content.onMouseDown (mouseEvent (parts (e).content, 100.0f, 12.0f, leftButton));
    parts (e).content.onMouseDown (mouseEvent (parts (e).content, 100.0f, 12.0f, leftButton));
    parts (e).content.onMouseDown (mouseEvent (parts (e).content, 100.0f, 12.0f, leftButton));
    EXPECT_TRUE (parts (e).showVersion);
    rig.reset();
    editorTest::runMessageLoopFor (3300); // three pending callbacks fire on a closed window
    SUCCEED();
}
} // namespace

} // namespace nolt::mivra
