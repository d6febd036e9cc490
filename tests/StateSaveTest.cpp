/*
 * Tests the writing side of the state blob. No float formatted by JUCE may be longer than
 * maxSavedNumberLength characters. treeToSave must return a copy of the parameter tree with the UI
 * scale added and each given value written onto the matching PARAM children, or appended as a new
 * PARAM, and it must leave the tree it is given unchanged.
 */
#include "processor/StateSave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace nolt::mivra
{

using namespace stateBlob;

// The check of a restored state counts every number a save may write at this length: JUCE's text
// of any float widened to double must fit in it.
TEST (StateSave, EveryFloatSavesWithinTheLongestNumberText)
{
    // Hand-picked values aim at the longest texts: negatives just around the switch to exponent
    // notation, the smallest denormal and normal, the largest float, and the float just inside
    // -1e-5.
    std::vector<float> values { 0.0f,
                                -0.0f,
                                1.0f,
                                0.1f,
                                -0.1f,
                                1.0e-5f,
                                -1.0e-5f,
                                -1.00001e-5f,
                                -9.99999e-5f,
                                -0.000123456f,
                                -999999.9f,
                                -1.0e6f,
                                std::numeric_limits<float>::denorm_min(),
                                -std::numeric_limits<float>::denorm_min(),
                                -std::numeric_limits<float>::min(),
                                -std::numeric_limits<float>::max(),
                                -std::nextafter (1.0e-5f, 0.0f) };
    juce::Random random (26);
    for (int i = 0; i < 20000; ++i)
    {
        const auto bits = (juce::uint32) random.nextInt();
        float f;
        std::memcpy (&f, &bits, sizeof f);
        if (std::isfinite (f))
            values.push_back (f);
        // Besides raw bit patterns, scaled uniform values cover small negatives down to -1e-4 and
        // ordinary parameter values up to 2000.
        values.push_back (random.nextFloat() * (random.nextBool() ? -1.0e-4f : 2000.0f));
    }

    for (const auto f : values)
        EXPECT_LE (juce::var ((double) f).toString().length(), maxSavedNumberLength) << f;
}

TEST (StateSave, TheSavedTreeHasTheScaleAndAValueForEveryParameter)
{
    // The tree holds an unrelated property, a PARAM without a value, a PARAM with another id, and
    // two PARAMs with the id "hold", so each kind of child shows how treeToSave treats it.
    juce::ValueTree state ("NOLT_MIVRA_PARAMS", { { "later", "x" } },
                           { juce::ValueTree ("PARAM", { { "id", "hold" }, { "unit", "s" } }),
                             juce::ValueTree ("PARAM", { { "id", "other" }, { "value", 5.0 } }),
                             juce::ValueTree ("PARAM", { { "id", "hold" }, { "value", 1.0 } }) });

    const auto saved = treeToSave (state, 1.25, { { "hold", 7.5 }, { "smooth", 300.0 } });
    // Both "hold" children get 7.5, and the one without a value gains it while keeping "unit".
    // "other" keeps 5.0, and "smooth", which the tree lacks, is appended last. uiScaleFactor comes
    // after the existing property.
    EXPECT_EQ (saved.createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               "<NOLT_MIVRA_PARAMS later=\"x\" uiScaleFactor=\"1.25\"><PARAM id=\"hold\" unit=\"s\" value=\"7.5\"/>"
               "<PARAM id=\"other\" value=\"5.0\"/><PARAM id=\"hold\" value=\"7.5\"/>"
               "<PARAM id=\"smooth\" value=\"300.0\"/></NOLT_MIVRA_PARAMS>");
    EXPECT_FALSE (state.hasProperty ("uiScaleFactor")); // the state itself is left as it was
    EXPECT_EQ (state.getNumChildren(), 3);
}

} // namespace nolt::mivra
