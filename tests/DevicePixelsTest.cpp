// Where painted areas land on the device's pixels.
#include "KitTestSupport.h"
#include "shared/DevicePixels.h"

#include <gtest/gtest.h>

namespace nolt
{

TEST (DevicePixels, UnitsReachIntoTheirLastPixelEvenInPart)
{
    struct Case
    {
        float units;
        float scale;
        int pixels;
    };
    // clang-format off
    const Case cases[] = {
        { 750.0f, 1.0f, 750 },
        { 750.0f, 1.5f, 1125 },
        { 717.0f, 1.5f, 1076 }, // 1075.5
        { 420.0f, 1.2f, 504 },
        { 420.0f, 562.0f / 750.0f, 315 }, // 314.72 rows
        { 750.0f, 562.0f / 750.0f, 562 }, // a shade below 562
        { 750.0f, 0.0f, 0 },
        { 0.0f, 1.5f, 0 },
        { 750.0f, -1.0f, 0 },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ (devicePixels::coveredPixels (c.units, c.scale), c.pixels) << c.units << " at " << c.scale;
}

// A child without a transform of its own is placed wherever its position puts it, as long as its
// parent's origin lands on a whole device pixel and nothing turns or stretches the tree.
TEST (DevicePixels, PlacementFollowsTheParentsScaleAndTheChildsPosition)
{
    struct Case
    {
        const char* name;
        juce::AffineTransform parentTransform;
        juce::AffineTransform childTransform;
        float scale;
    };
    const Case cases[] = {
        { "unscaled", {}, {}, 1.0f },
        { "parent scaled 1.2, child at 19.2, 48 pixels", juce::AffineTransform::scale (1.2f), {}, 1.2f },
        { "parent moved half a pixel", juce::AffineTransform::scale (1.2f).translated (0.5f, 0.0f), {}, 0.0f },
        { "parent stretched", juce::AffineTransform::scale (1.2f, 1.3f), {}, 0.0f },
        { "child transformed", {}, juce::AffineTransform::scale (2.0f), 0.0f },
    };

    for (const auto& c : cases)
    {
        juce::Component top, parent, child;
        top.setBounds (0, 0, 800, 600);
        top.addAndMakeVisible (parent);
        parent.setBounds (0, 0, 400, 300);
        parent.setTransform (c.parentTransform);
        parent.addAndMakeVisible (child);
        child.setBounds (16, 40, 100, 50);
        child.setTransform (c.childTransform);

        devicePixels::Placement placement;
        kitTest::paintImage (10, 10,
                             [&] (juce::Graphics& g)
                             {
                                 g.addTransform (c.parentTransform);
                                 g.addTransform (c.childTransform);
                                 placement = devicePixels::placementOf (g, child);
                             });
        EXPECT_EQ (placement.scale, c.scale) << c.name;
        EXPECT_EQ (placement.isKnown(), c.scale > 0.0f) << c.name;
        if (placement.isKnown())
        {
            EXPECT_EQ (placement.position, juce::Point<int> (16, 40)) << c.name;
        }
    }
}

} // namespace nolt
