#include "KitTestSupport.h"
#include "shared/NoltLookAndFeel.h"
#include "shared/PixelLayerCache.h"

#include <gtest/gtest.h>

namespace
{
/** An opaque picture with grain, text and a rounded, anti-aliased shape over 300 x 200 units. */
void paintPicture (juce::Graphics& g, NoltLookAndFeel& lookAndFeel, juce::Colour shapeColour)
{
    lookAndFeel.drawNoiseBackground (g, { 0, 0, 300, 200 });
    g.setColour (shapeColour);
    g.fillRoundedRectangle (20.5f, 30.25f, 150.0f, 90.0f, 7.0f);
    g.setColour (juce::Colours::white);
    g.setFont (juce::FontOptions (13.0f));
    g.drawText ("LAYER", juce::Rectangle<float> (180.0f, 150.0f, 100.0f, 20.0f), juce::Justification::centred, false);
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
            {
                ADD_FAILURE() << x << "," << y << " " << a.getPixelAt (x, y).toString() << " " << b.getPixelAt (x, y).toString();
                return false;
            }
    return true;
}

TEST (PixelLayerCache, CopiesTheSamePixelsAsDrawingDirectlyAndFollowsTheKey)
{
    struct Case
    {
        const char* name;
        juce::AffineTransform transform;
    };
    const Case cases[] = {
        { "unscaled", {} },
        { "scaled 1.5", juce::AffineTransform::scale (1.5f) },
        { "scaled 1.5 and moved by whole pixels", juce::AffineTransform::scale (1.5f).translated (7.0f, 12.0f) },
        { "scaled 2", juce::AffineTransform::scale (2.0f) },
        { "scaled 0.75", juce::AffineTransform::scale (0.75f) },
    };

    NoltLookAndFeel lookAndFeel;
    PixelLayerCache layer;

    for (const auto& c : cases)
    {
        for (auto colour : { juce::Colours::teal, juce::Colours::orange })
        {
            SCOPED_TRACE (juce::String (c.name) + " " + colour.toString());
            const auto key = colour.toString();
            const auto paint = [&] (juce::Graphics& g) { paintPicture (g, lookAndFeel, colour); };
            bool drawn = false;

            // Twice: once building the image, once copying the kept one.
            for (int round = 0; round < 2; ++round)
            {
                const auto cached = kittest::paintImage (640, 440, [&] (juce::Graphics& g)
                {
                    g.addTransform (c.transform);
                    g.reduceClipRegion (0, 0, 300, 200);
                    drawn = layer.draw (g, 300, 200, key, paint);
                });
                const auto direct = kittest::paintImage (640, 440, [&] (juce::Graphics& g)
                {
                    // As a component paints: clipped to its bounds.
                    g.addTransform (c.transform);
                    g.reduceClipRegion (0, 0, 300, 200);
                    paint (g);
                });
                EXPECT_TRUE (drawn);
                EXPECT_TRUE (samePixels (cached, direct));
            }
        }
    }
}

TEST (PixelLayerCache, LeavesToTheCallerWhatAnImageCannotStandInFor)
{
    NoltLookAndFeel lookAndFeel;
    PixelLayerCache layer;
    const auto paint = [&] (juce::Graphics& g) { paintPicture (g, lookAndFeel, juce::Colours::teal); };

    const auto drawsWith = [&] (juce::AffineTransform t, int w, int h)
    {
        bool drawn = true;
        kittest::paintImage (400, 400, [&] (juce::Graphics& g)
        {
            g.addTransform (t);
            drawn = layer.draw (g, w, h, {}, paint);
        });
        return drawn;
    };

    EXPECT_FALSE (drawsWith (juce::AffineTransform::rotation (0.3f), 300, 200));
    EXPECT_FALSE (drawsWith (juce::AffineTransform::scale (-1.0f, 1.0f).translated (300.0f, 0.0f), 300, 200));
    EXPECT_FALSE (drawsWith ({}, 0, 200));
    EXPECT_FALSE (drawsWith ({}, 300, -5));

    PixelLayerCache::setEnabled (false);
    EXPECT_FALSE (drawsWith ({}, 300, 200));
    PixelLayerCache::setEnabled (true);
    EXPECT_TRUE (drawsWith ({}, 300, 200));
}
} // namespace
