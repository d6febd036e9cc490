// Where painted areas land on the device's pixels.
#include "shared/DevicePixels.h"

#include <gtest/gtest.h>

namespace nolt
{

TEST (DevicePixels, UnitsCoverWholePixelsOnlyWhenTheProductIsWhole)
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
        { 420.0f, 1.5f, 630 },
        { 717.0f, 1.5f, 0 }, // 1075.5
        { 16.0f, 1.2f, 0 }, // 19.2
        { 420.0f, 1.2f, 504 },
        { 420.0f, 1124.0f / 750.0f, 0 }, // a host's odd width: 629.44 rows
        { 750.0f, 0.0f, 0 },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ (devicePixels::wholePixels (c.units, c.scale), c.pixels) << c.units << " at " << c.scale;
}

} // namespace nolt
