#include "DisplayTestSupport.h"
#include "KitTestSupport.h"
#include "shared/NoltLookAndFeel.h"
#include "shared/PixelLayerCache.h"

#include <gtest/gtest.h>

namespace nolt
{

namespace
{
/** An opaque picture with grain, text and a rounded, anti-aliased shape over 300 x 200 units. */
void paintPicture (juce::Graphics& g, NoltLookAndFeel& lookAndFeel, juce::Colour shapeColour)
{
    lookAndFeel.drawNoiseBackground (g, { 0, 0, 300, 200 });
    g.setColour (shapeColour);
    g.fillRoundedRectangle (20.5f, 30.25f, 150.0f, 90.0f, 7.0f);
    g.setColour (juce::Colours::white);
    g.setFont (FontOptions (13.0f));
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

/** A 300 x 200 component painting the picture, from its layer when `useLayer` and the layer draws. */
struct Picture : juce::Component
{
    Picture() { setBounds (0, 0, 300, 200); }

    void paint (juce::Graphics& g) override
    {
        const auto painter = [this] (juce::Graphics& ig) { paintPicture (ig, lookAndFeel, colour); };
        drawn = useLayer && layer.draw (g, *this, colour.getARGB(), painter);
        if (! drawn)
            painter (g);
    }

    NoltLookAndFeel lookAndFeel;
    PixelLayerCache layer;
    juce::Colour colour = juce::Colours::teal;
    bool useLayer = true;
    bool drawn = false;
};

/** The picture placed in a window by a position and a transform, painted as the window paints. */
struct Window
{
    explicit Window (juce::AffineTransform t, juce::Point<int> position = {})
    {
        parent.setBounds (0, 0, 640, 440);
        parent.addAndMakeVisible (picture);
        picture.setTopLeftPosition (position);
        picture.setTransform (t);
    }

    juce::Image render()
    {
        return kitTest::paintImage (640, 440, [this] (juce::Graphics& g) { parent.paintEntireComponent (g, true); });
    }

    juce::Component parent;
    Picture picture;
};

TEST (PixelLayerCache, CopiesTheSamePixelsAsDrawingDirectlyOnceAPictureHasHeld)
{
    struct Case
    {
        const char* name;
        juce::AffineTransform transform;
        juce::Point<int> position;
    };
    const Case cases[] = {
        { "unscaled", {}, {} },
        { "unscaled, moved", {}, { 7, 12 } },
        { "scaled 1.5", juce::AffineTransform::scale (1.5f), {} },
        { "scaled 1.5, moved to whole pixels", juce::AffineTransform::scale (1.5f), { 8, 12 } },
        { "scaled 2", juce::AffineTransform::scale (2.0f), { 3, 5 } },
        { "scaled 1.5, then moved by whole pixels", juce::AffineTransform::scale (1.5f).translated (7.0f, 12.0f), {} },
        { "scaled 0.75", juce::AffineTransform::scale (0.75f), { 4, 8 } },
    };

    for (const auto& c : cases)
    {
        Window window (c.transform, c.position);
        auto& picture = window.picture;
        for (auto colour : { juce::Colours::teal, juce::Colours::orange })
        {
            SCOPED_TRACE (juce::String (c.name) + " " + colour.toString());
            picture.colour = colour;

            // The first picture of all comes from the image at once; a picture replacing it is
            // drawn directly, and from its second paint on comes from the image.
            for (int round = 0; round < 3; ++round)
            {
                picture.useLayer = true;
                const auto layered = window.render();
                EXPECT_EQ (picture.drawn, round > 0 || colour == juce::Colours::teal) << round;
                picture.useLayer = false;
                EXPECT_TRUE (samePixels (layered, window.render()));
            }
        }
    }
}

TEST (PixelLayerCache, LeavesToTheCallerWhatAnImageCannotStandIn)
{
    const auto drawsOnSecondPaint = [] (juce::AffineTransform t, juce::Point<int> position, juce::Point<int> size)
    {
        Window window (t, position);
        window.picture.setSize (size.x, size.y);
        window.render();
        window.render();
        return window.picture.drawn;
    };

    EXPECT_TRUE (drawsOnSecondPaint ({}, {}, { 300, 200 }));
    EXPECT_FALSE (drawsOnSecondPaint (juce::AffineTransform::rotation (0.3f), {}, { 300, 200 }));
    EXPECT_FALSE (drawsOnSecondPaint (juce::AffineTransform::scale (1.5f).translated (0.5f, 0.0f), {}, { 300, 200 }));
    EXPECT_FALSE (drawsOnSecondPaint (juce::AffineTransform::scale (-1.0f, 1.0f).translated (300.0f, 0.0f), {}, { 300, 200 }));
    EXPECT_FALSE (drawsOnSecondPaint (juce::AffineTransform::scale (1.5f, 1.2f), {}, { 300, 200 }));
    // Off whole device pixels: at 1.5, a position of 7 units is 10.5 pixels, a width of 301 units 451.5.
    EXPECT_FALSE (drawsOnSecondPaint (juce::AffineTransform::scale (1.5f), { 7, 0 }, { 300, 200 }));
    EXPECT_FALSE (drawsOnSecondPaint (juce::AffineTransform::scale (1.5f), {}, { 301, 200 }));
    EXPECT_FALSE (drawsOnSecondPaint ({}, {}, { 0, 200 }));

    const displayTest::KeptImagesSwitch off (false);
    EXPECT_FALSE (drawsOnSecondPaint ({}, {}, { 300, 200 }));
}

TEST (PixelLayerCache, APictureThatChangesOnEveryPaintIsNeverMade)
{
    Window window (juce::AffineTransform::scale (1.5f));
    auto& picture = window.picture;
    window.render(); // the first picture, made at once
    EXPECT_TRUE (picture.drawn);
    const juce::Colour colours[] = { juce::Colours::orange, juce::Colours::red, juce::Colours::green, juce::Colours::orange };
    for (auto colour : colours)
    {
        picture.colour = colour;
        window.render();
        EXPECT_FALSE (picture.drawn) << colour.toString();
    }

    // A picture of another key at a new size is drawn directly too.
    for (int width : { 290, 292, 294 })
    {
        picture.setSize (width, 200);
        window.render();
        EXPECT_FALSE (picture.drawn) << width;
    }
}

TEST (PixelLayerCache, WhileTheSizeChangesOnEveryPaintTheKeptPictureStandsIn)
{
    Window window (juce::AffineTransform::scale (1.5f));
    auto& picture = window.picture;
    window.render();

    // Copied from the last size: close to the picture, not the same pixels.
    for (int width : { 302, 304, 306 })
    {
        picture.setSize (width, 200);
        const auto standIn = window.render();
        EXPECT_TRUE (picture.drawn) << width;
        picture.useLayer = false;
        const auto direct = window.render();
        picture.useLayer = true;
        EXPECT_EQ (standIn.getPixelAt (100, 150).getRed() / 16, direct.getPixelAt (100, 150).getRed() / 16) << width;
    }

    // Once the size holds for a paint, the picture is made again and exact.
    window.render();
    const auto kept = window.render();
    EXPECT_TRUE (picture.drawn);
    picture.useLayer = false;
    EXPECT_TRUE (samePixels (kept, window.render()));
}
} // namespace

} // namespace nolt
