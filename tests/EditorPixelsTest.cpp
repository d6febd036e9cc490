// The window's pixels with its cached layers against the same window drawn without them.
#include "DisplayTestSupport.h"
#include "EditorTestSupport.h"
#include "tools/EditorDriver.h"
#include "tools/TestSignal.h"
#include "shared/PixelLayerCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <memory>

namespace nolt::mivra
{

namespace
{
using displayTest::differences;

/** One window to compare: its size, its parameters and anything else set before the frame. */
struct PixelCase
{
    const char* name;
    int width;
    int height;
    bool bars;
    std::function<void (MivraProcessor&, MivraEditor&)> setUp;
    /** Pixels that may differ from the reference by one level. JUCE rounds a few pixels
        differently depending on where the painted region's spans start, which differs between a
        whole-image layer and a clipped paint: where the grain and frame are resampled at a scale
        like 1.2, and where the edge of a clip cuts through an anti-aliased stroke or glyph, as
        the pieces of the display's frame drawn directly at its edges do. */
    int maxDifferingPixels = 0;
};

/** A window that has shown a few seconds of a signal, with a fixed CPU figure. */
struct PlayedWindow
{
    explicit PlayedWindow (const PixelCase& c)
    {
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
        if (c.bars)
            editorTest::setNormalised (processor, "display_mode", 1.0f);
        editor = std::make_unique<MivraEditor> (processor);
        auto signal = TestSignal::create ("inverted-bass", 48000.0);
        editorDriver::play (processor, *signal, 2.0, *editor);
        editor->setSize (c.width, c.height);
        if (c.setUp)
            c.setUp (processor, *editor);
        // The CPU figure depends on the machine; everything else on the signal alone.
        parts (*editor).cpuLabel.setText ("CPU 1.0%", juce::dontSendNotification);
    }

    MivraProcessor processor;
    std::unique_ptr<MivraEditor> editor;
};

/** Fails unless the images differ in at most maxPixels pixels, each channel by at most maxLevel. */
void expectAlike (const juce::Image& a, const juce::Image& b, int maxPixels, int maxLevel)
{
    const auto d = differences (a, b);
    EXPECT_TRUE (d.pixels <= maxPixels && d.largest <= maxLevel) << d.toString();
}

const PixelCase pixelCases[] = {
    { "curve-1.0", 750, 420, false, {}, 8 },
    { "bars-1.0", 750, 420, true, {} },
    { "curve-1.5", 1125, 630, false, {}, 8 },
    { "bars-1.5", 1125, 630, true, {} },
    { "zoomed-inverted-half-scale-1.2", 900, 504, false,
      [] (MivraProcessor&, MivraEditor& e)
      {
          parts (e).display.setScaleMode (1);
          parts (e).display.invert = true;
          parts (e).display.minFreq = 80.0f;
          parts (e).display.maxFreq = 2500.0f;
      },
      64 },
    { "bars-no-zones-positive-low-0.75", 562, 315, true,
      [] (MivraProcessor&, MivraEditor& e)
      {
          parts (e).display.setScaleMode (2);
          parts (e).display.zoneColours = false;
          parts (e).display.setRangeMode (0);
      } },
};

/** The frame as the editor draws it. */
juce::Image frameOf (const PixelCase& c)
{
    PlayedWindow window (c);
    return editorDriver::render (*window.editor, 1.0f);
}

/** The case's reference picture, stored beside the tests (MIVRA_PIXEL_DUMP writes new ones). */
juce::Image referenceFrame (const PixelCase& c)
{
    const auto file =
        juce::File (MIVRA_TEST_DATA_DIR).getChildFile ("editor-frames").getChildFile (juce::String (c.name) + ".png");
    return juce::ImageFileFormat::loadFrom (file).convertedToFormat (juce::Image::ARGB);
}

/** The frame drawn with every kept layer switched off: each paint draws everything directly. */
juce::Image directFrameOf (MivraEditor& editor)
{
    const displayTest::KeptImagesSwitch direct (false);
    return editorDriver::render (editor, 1.0f);
}

TEST (EditorPixels, KeptLayersFollowEveryChange)
{
    PlayedWindow window (pixelCases[0]);
    auto& e = *window.editor;
    const std::pair<const char*, std::function<void()>> changes[] = {
        { "first frame", [] {} },
        { "scale 1.5", [&] { e.setSize (1125, 630); } },
        { "scale 1.0", [&] { e.setSize (750, 420); } },
        { "accent", [&] { parts (e).lookAndFeel.setAccentColour (juce::Colours::orange); } },
        { "version shown", [&] { parts (e).showVersion = true; } },
        { "scale mode", [&] { parts (e).display.setScaleMode (1); } },
        { "inverted", [&] { parts (e).display.invert = true; } },
        { "range", [&] { parts (e).display.setRangeMode (2); } },
        { "zoomed",
          [&]
          {
              parts (e).display.minFreq = 3000.0f;
              parts (e).display.maxFreq = 9000.0f;
          } },
        { "zones off", [&] { parts (e).display.zoneColours = false; } },
        { "bars", [&] { parts (e).display.setDisplayMode (1); } },
        { "label colour", [&] { parts (e).display.labelColour = juce::Colours::white; } },
        { "scale 0.75", [&] { e.setSize (562, 315); } },
    };

    for (const auto& [name, change] : changes)
    {
        SCOPED_TRACE (name);
        const auto size = e.getBounds();
        change();
        // Every paint is the one drawn directly, but for the first at a new size, where the
        // background of the last size is shown stretched until the next tick repaints the canvas.
        const bool resized = e.getBounds() != size;
        for (int paint = 0; paint < 2; ++paint)
        {
            const auto frame = editorDriver::render (e, 1.0f);
            if (resized && paint == 0)
            {
                EXPECT_TRUE (parts (e).backgroundLayer.showsStretchedImage());
                continue;
            }
            EXPECT_FALSE (parts (e).backgroundLayer.showsStretchedImage());
            expectAlike (frame, directFrameOf (e), 0, 0);
        }
    }
}

// The auto-zoom moves the visible range on every tick, with pauses where it holds: every frame of
// the sequence, painted with the kept images, must be the frame painted directly, but for the few
// grain pixels a resampled direct paint rounds the other way (see above).
TEST (EditorPixels, AMovingRangePaintedWithLayersMatchesTheSamePaintedDirectly)
{
    for (auto size : { juce::Point<int> { 750, 420 }, juce::Point<int> { 1125, 630 }, juce::Point<int> { 900, 504 } })
    {
        PlayedWindow window (pixelCases[0]);
        auto& e = *window.editor;
        e.setSize (size.x, size.y);
        editorTest::setNormalised (window.processor, "zoom", 0.6f);
        parts (e).zoomCentreHz = 9000.0f;

        for (int step = 0; step < 12; ++step)
        {
            SCOPED_TRACE (size.toString() + " step " + juce::String (step) + " "
                          + juce::String (parts (e).display.minFreq) + ".." + juce::String (parts (e).display.maxFreq));
            if (step % 4 != 3)
                editorDriver::tick (e);
            expectAlike (editorDriver::render (e, 1.0f), directFrameOf (e), 64, 1);
        }
        EXPECT_LT (parts (e).display.maxFreq, 19000.0f);
    }
}

// MIVRA_PIXEL_DUMP=<directory> also writes the current frames there, as new reference pictures.
TEST (EditorPixels, FramesMatchTheReferencePictures)
{
    const auto dumpDir = juce::SystemStats::getEnvironmentVariable ("MIVRA_PIXEL_DUMP", {});

    for (const auto& c : pixelCases)
    {
        SCOPED_TRACE (c.name);
        if (dumpDir.isNotEmpty())
        {
            auto file = juce::File (dumpDir).getChildFile (juce::String (c.name) + ".png");
            file.deleteFile();
            juce::FileOutputStream out (file);
            ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (frameOf (c), out));
        }

        const auto reference = referenceFrame (c);
        ASSERT_TRUE (reference.isValid());
        expectAlike (frameOf (c), reference, c.maxDifferingPixels, c.maxDifferingPixels > 0 ? 1 : 0);
    }
}

// A window partly covered (a menu, the issue log) repaints only part of the display: the layers
// must then draw what a direct paint draws there, wherever the clip's edges fall. JUCE itself
// rounds the columns along a clip's edges by a level or two, depending on which shapes they cut,
// so along those seams a pixel may differ that little; a missing or misplaced layer differs by far
// more.
TEST (EditorPixels, APartialRepaintOfTheDisplayMatchesADirectOne)
{
    PlayedWindow window (pixelCases[0]);
    auto& display = parts (*window.editor).display;
    const juce::Rectangle<int> clips[] = {
        { 0, 0, 300, 240 },
        { 250, 30, 200, 150 },
        { 500, 0, 218, 240 },
        { 3, 100, 711, 17 },
    };

    for (auto scale : { 1.0f, 1.5f })
    {
        // From the first paint at a new scale on.
        for (const auto& clip : clips)
        {
            SCOPED_TRACE (juce::String (scale) + " " + clip.toString());
            const auto paint = [&] (bool layers)
            {
                const displayTest::KeptImagesSwitch keptImages (layers);
                juce::Image image (juce::Image::ARGB, juce::roundToInt (718 * scale), juce::roundToInt (240 * scale),
                                   true, juce::SoftwareImageType());
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale (scale));
                g.reduceClipRegion (clip);
                display.paintEntireComponent (g, true);
                return image;
            };
            const auto layered = paint (true);
            expectAlike (layered, paint (false), layered.getWidth() * layered.getHeight(), 2);
        }
    }
}
} // namespace

} // namespace nolt::mivra
