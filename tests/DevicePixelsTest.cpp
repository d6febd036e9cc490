// Where painted areas land on the device's pixels.
#include "shared/DevicePixels.h"

#include <gtest/gtest.h>

namespace nolt
{

TEST (DevicePixels, AnAreaLandsOnWholePixelsOnlyWhenEveryEdgeAndSizeDoes)
{
    struct Case
    {
        juce::Rectangle<float> area;
        float scale;
        bool whole;
    };
    const Case cases[] = {
        { { 16.0f, 40.0f, 718.0f, 250.0f }, 1.0f, true },
        { { 16.0f, 40.0f, 718.0f, 250.0f }, 1.5f, true },   // 24, 60, 1077, 375
        { { 16.0f, 40.0f, 718.0f, 250.0f }, 1.2f, false },  // 19.2
        { { 16.0f, 40.0f, 717.0f, 250.0f }, 1.5f, false },  // width 1075.5
        { { 16.0f, 41.0f, 718.0f, 250.0f }, 1.5f, false },  // top 61.5
        { { 16.0f, 40.0f, 718.0f, 250.0f }, 0.0f, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (devicePixels::landsOnWholePixels (c.area, c.scale), c.whole) << c.area.toString() << " at " << c.scale;
}

} // namespace nolt
