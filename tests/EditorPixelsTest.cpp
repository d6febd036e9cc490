// The window's pixels with its cached layers against the same window drawn without them.
#include "EditorTestSupport.h"
#include "tools/EditorDriver.h"
#include "tools/TestSignal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using namespace nolt::mivra;

/** One window to compare: its size, its parameters and anything else set before the frame. */
struct PixelCase
{
    const char* name;
    int width;
    int height;
    bool bars;
    std::function<void (MivraProcessor&, MivraEditor&)> setUp;
};

/** A window that has shown a few seconds of a signal, with a fixed CPU figure. */
struct PlayedWindow
{
    explicit PlayedWindow (const PixelCase& c)
    {
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
        if (c.bars)
            editortest::setNormalised (processor, "display_mode", 1.0f);
        editor = std::make_unique<MivraEditor> (processor);
        auto signal = TestSignal::create ("inverted-bass", 48000.0);
        editordriver::play (processor, *signal, 2.0, *editor);
        editor->setSize (c.width, c.height);
        if (c.setUp)
            c.setUp (processor, *editor);
        // The CPU figure depends on the machine; everything else on the signal alone.
        editor->cpuLabel.setText ("CPU 1.0%", juce::dontSendNotification);
    }

    MivraProcessor processor;
    std::unique_ptr<MivraEditor> editor;
};

/** Counts the pixels in which two images differ. */
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return -1;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (da.getPixelColour (x, y).getARGB() != db.getPixelColour (x, y).getARGB())
                ++count;
    return count;
}

const PixelCase pixelCases[] = {
    { "curve-1.0", 750, 420, false, {} },
    { "bars-1.0", 750, 420, true, {} },
    { "curve-1.5", 1125, 630, false, {} },
    { "bars-1.5", 1125, 630, true, {} },
    { "zoomed-inverted-half-scale-1.2", 900, 504, false,
      [] (MivraProcessor&, MivraEditor& e)
      {
          e.display.setScaleMode (1);
          e.display.invert = true;
          e.display.minFreq = 80.0f;
          e.display.maxFreq = 2500.0f;
      } },
    { "bars-no-zones-positive-low-0.75", 562, 315, true,
      [] (MivraProcessor&, MivraEditor& e)
      {
          e.display.setScaleMode (2);
          e.display.zoneColours = false;
          e.display.setRangeMode (0);
      } },
};

/** The frame as the editor draws it. */
juce::Image frameOf (const PixelCase& c)
{
    PlayedWindow window (c);
    return editordriver::render (*window.editor, 1.0f);
}

/** The frame drawn before the window kept any layer, stored beside the tests. */
juce::Image referenceFrame (const PixelCase& c)
{
    const auto file = juce::File (MIVRA_TEST_DATA_DIR).getChildFile ("editor-frames").getChildFile (juce::String (c.name) + ".png");
    return juce::ImageFileFormat::loadFrom (file).convertedToFormat (juce::Image::ARGB);
}

TEST (EditorPixels, FramesMatchTheReferencePictures)
{
    for (const auto& c : pixelCases)
    {
        SCOPED_TRACE (c.name);
        const auto reference = referenceFrame (c);
        ASSERT_TRUE (reference.isValid());
        EXPECT_EQ (differingPixels (frameOf (c), reference), 0);
    }
}

// Writes the current frames as new reference pictures: MIVRA_PIXEL_DUMP=<directory>.
TEST (EditorPixels, DumpsFramesWhenAskedTo)
{
    const auto dir = juce::SystemStats::getEnvironmentVariable ("MIVRA_PIXEL_DUMP", {});
    if (dir.isEmpty())
        GTEST_SKIP();

    for (const auto& c : pixelCases)
    {
        auto image = frameOf (c);
        juce::File file (juce::File (dir).getChildFile (juce::String (c.name) + ".png"));
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }
}
} // namespace
