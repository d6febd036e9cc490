#include "DisplayTestSupport.h"
#include "KitTestSupport.h"
#include "shared/NoltLookAndFeel.h"
#include "shared/PixelLayerCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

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

/** Whether two images hold the same pixels within an area of them. */
bool samePixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
            {
                ADD_FAILURE() << x << "," << y << " " << a.getPixelAt (x, y).toString() << " "
                              << b.getPixelAt (x, y).toString();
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
        drawn = useLayer && layer.draw (g, *this, painter, juce::RectangleList<int> (getLocalBounds()));
        if (! drawn)
            painter (g);
    }

    NoltLookAndFeel lookAndFeel;
    PixelLayerCache layer;
    juce::Colour colour = juce::Colours::teal;
    bool useLayer = true;
    bool drawn = false;
};

/** The picture placed in a window by a position and a transform, painted as the window paints,
    all of it or within a clip of the window. */
struct Window
{
    explicit Window (juce::AffineTransform t, juce::Point<int> position = {})
    {
        parent.setBounds (0, 0, 640, 440);
        parent.addAndMakeVisible (picture);
        picture.setTopLeftPosition (position);
        picture.setTransform (t);
    }

    juce::Image render (juce::Rectangle<int> clip = { 0, 0, 640, 440 })
    {
        return kitTest::paintImage (640, 440,
                                    [this, clip] (juce::Graphics& g)
                                    {
                                        g.reduceClipRegion (clip);
                                        parent.paintEntireComponent (g, true);
                                    });
    }

    juce::Component parent;
    Picture picture;
};

// Made at the first paint of each size and scale, then copied: the pixels of a whole paint drawn
// directly, also where a partial repaint copies only part of it.
TEST (PixelLayerCache, CopiesTheSamePixelsAsAWholePaintDrawnDirectly)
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
        { "scaled 562/750, its last row and column covering pixels in part",
          juce::AffineTransform::scale (562.0f / 750.0f),
          {} },
        { "scaled 1.2345 off whole pixels, moved by whole pixels",
          juce::AffineTransform::scale (1.2345f).translated (7.0f, 12.0f),
          {} },
    };
    const juce::Rectangle<int> clips[] = { { 0, 0, 640, 440 }, { 37, 21, 150, 93 }, { 101, 0, 3, 440 } };

    for (const auto& c : cases)
    {
        Window window (c.transform, c.position);
        auto& picture = window.picture;
        picture.useLayer = false;
        const auto direct = window.render();
        picture.useLayer = true;

        for (const auto& clip : clips)
        {
            SCOPED_TRACE (juce::String (c.name) + " " + clip.toString());
            const auto layered = window.render (clip);
            EXPECT_TRUE (picture.drawn);
            EXPECT_TRUE (samePixels (layered, direct, clip));
        }
    }
}

TEST (PixelLayerCache, LeavesToTheCallerWhatAnImageCannotCopy)
{
    const auto drawsFromTheLayer = [] (juce::AffineTransform t, juce::Point<int> position, juce::Point<int> size)
    {
        Window window (t, position);
        window.picture.setSize (size.x, size.y);
        window.render();
        return window.picture.drawn;
    };

    EXPECT_TRUE (drawsFromTheLayer ({}, {}, { 300, 200 }));
    EXPECT_FALSE (drawsFromTheLayer (juce::AffineTransform::rotation (0.3f), {}, { 300, 200 }));
    EXPECT_FALSE (drawsFromTheLayer (juce::AffineTransform::scale (1.5f).translated (0.5f, 0.0f), {}, { 300, 200 }));
    EXPECT_FALSE (
        drawsFromTheLayer (juce::AffineTransform::scale (-1.0f, 1.0f).translated (300.0f, 0.0f), {}, { 300, 200 }));
    EXPECT_FALSE (drawsFromTheLayer (juce::AffineTransform::scale (1.5f, 1.2f), {}, { 300, 200 }));
    // At 1.5, a position of 7 units is 10.5 pixels: off the device's grid. A width of 301 units,
    // 451.5 pixels, covers its last column in part, which the image holds as the window shows it.
    EXPECT_FALSE (drawsFromTheLayer (juce::AffineTransform::scale (1.5f), { 7, 0 }, { 300, 200 }));
    EXPECT_TRUE (drawsFromTheLayer (juce::AffineTransform::scale (1.5f), {}, { 301, 200 }));
    EXPECT_FALSE (drawsFromTheLayer ({}, {}, { 0, 200 }));

    const displayTest::KeptImagesSwitch off (false);
    EXPECT_FALSE (drawsFromTheLayer ({}, {}, { 300, 200 }));
}

// A new size or scale, painted whole, first shows the picture of the last one stretched over the
// component (a host resizing the window paints at a new size every time), then makes the picture
// again once the size holds for a paint; a partial paint at a new size makes it at once, and a
// reset makes it anew.
TEST (PixelLayerCache, FollowsTheSizeAndScaleAndAReset)
{
    Window window (juce::AffineTransform::scale (1.5f));
    auto& picture = window.picture;
    const struct
    {
        const char* name;
        std::function<void()> change;
        bool stretched;
    } changes[] = {
        { "first paint", [] {}, false },
        { "wider", [&] { picture.setSize (302, 200); }, true },
        { "scale 2", [&] { picture.setTransform (juce::AffineTransform::scale (2.0f)); }, true },
        { "narrower", [&] { picture.setSize (280, 200); }, true },
        { "new picture, reset",
          [&]
          {
              picture.colour = juce::Colours::orange;
              picture.layer.reset();
          },
          false },
    };

    for (const auto& c : changes)
    {
        SCOPED_TRACE (c.name);
        c.change();
        picture.useLayer = true;
        auto layered = window.render();
        EXPECT_TRUE (picture.drawn);
        EXPECT_EQ (picture.layer.showsStretchedImage(), c.stretched);
        if (c.stretched)
        {
            layered = window.render();
            EXPECT_FALSE (picture.layer.showsStretchedImage());
        }
        picture.useLayer = false;
        EXPECT_TRUE (samePixels (layered, window.render(), { 0, 0, 640, 440 }));
    }

    // A partial paint at a new size shows the exact picture at once.
    picture.useLayer = true;
    picture.setSize (290, 200);
    const auto part = window.render ({ 40, 40, 100, 100 });
    EXPECT_FALSE (picture.layer.showsStretchedImage());
    picture.useLayer = false;
    EXPECT_TRUE (samePixels (part, window.render(), { 40, 40, 100, 100 }));

    // A partial paint after a stretched one leaves the rest stretched on screen: only a paint of
    // all of the component ends it.
    picture.useLayer = true;
    picture.setSize (296, 200);
    window.render();
    EXPECT_TRUE (picture.layer.showsStretchedImage());
    window.render ({ 40, 40, 100, 100 });
    EXPECT_TRUE (picture.layer.showsStretchedImage());
    window.render();
    EXPECT_FALSE (picture.layer.showsStretchedImage());
}
} // namespace

} // namespace nolt
