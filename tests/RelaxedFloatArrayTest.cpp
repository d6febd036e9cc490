#include "processor/RelaxedFloatArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nolt::mivra
{

TEST (RelaxedFloatArray, StoresTheGivenValuesAndKeepsTheRest)
{
    // Counts that end on either half of a word; the values past the count keep what they were,
    // including special values, bit for bit.
    for (size_t count : { size_t (0), size_t (1), size_t (2), size_t (6), size_t (7) })
    {
        RelaxedFloatArray<7> a;
        a.fill (-2.5f);
        const float values[] = { 0.0f, -0.0f, 1.0f, std::numeric_limits<float>::denorm_min(), 3.0e38f, 7.0f, 1e-10f };
        a.storeAll (values, count);

        for (size_t i = 0; i < a.size(); ++i)
        {
            const float expected = i < count ? values[i] : -2.5f;
            EXPECT_EQ (a[i].load(), expected) << count << " values, index " << i;
            EXPECT_EQ (std::signbit (a.load (i)), std::signbit (expected)) << count << " values, index " << i;
        }
    }
}

} // namespace nolt::mivra
