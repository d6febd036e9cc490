/*
 * Tests parseStateNumber, which turns the text of a saved number into a float or refuses it. One
 * table gives decimal texts with the exact float and sign each must produce. Another gives texts
 * that must produce no value. A seeded sweep checks that the text JUCE writes for random finite
 * floats reads back to the same float.
 */
#include "processor/StateNumber.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace nolt::mivra
{

using stateBlob::parseStateNumber;

TEST (StateNumber, ReadsPlainDecimals)
{
    struct Case
    {
        const char* text;
        float value;
    };
    // Texts with more digits than a float holds are compared exactly, so the parser must round the
    // whole decimal to the nearest float, not stop at some digit count.
    const Case cases[] = {
        { "0", 0.0f },
        { "0.0", 0.0f },
        { "-0.0", -0.0f },
        { "+1", 1.0f },
        { "300.0", 300.0f },
        { "1.37", 1.37f },
        { "-12.5", -12.5f },
        { ".5", 0.5f },
        { "5.", 5.0f },
        { "007", 7.0f },
        { "1e-05", 1.0e-5f },
        { "1.0e7", 1.0e7f },
        { "1.234567890123457e-6", 1.234567890123457e-6f },
        { "1E+3", 1000.0f },
        { "2e0000", 2.0f },
        { "0.00001234567890123457", 1.234567890123457e-5f },
        { "123456789012345678901234567890", 1.2345679e29f }, // more digits than are kept
        { "3.4028234663852886e38", std::numeric_limits<float>::max() },
        { "1.401298464324817e-45", std::numeric_limits<float>::denorm_min() },
        { "1e-9999", 0.0f }, // finite, below the float range: zero
        { "0e9999", 0.0f },
    };
    for (const auto& c : cases)
    {
        const auto v = parseStateNumber (c.text);
        ASSERT_TRUE (v.has_value()) << c.text;
        EXPECT_EQ (*v, c.value) << c.text;
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of "-0.0" and of every other case is
        // checked on its own.
        EXPECT_EQ (std::signbit (*v), std::signbit (c.value)) << c.text;
    }
}

TEST (StateNumber, RefusesAnythingElse)
{
    // The table requires "1e-9999" and "2e0000" to read but "1e-00001" and "1e10000" to be
    // refused. Refusal here follows the number of exponent digits, not just the exponent's value.
    // Magnitudes beyond the float range, such as "1e39" and "-3.5e38", are refused, while those
    // below it read as zero.
    const char* const cases[] = {
        "",
        " 1",
        "1 ",
        "1.25x",
        "x",
        "+",
        "-",
        ".",
        "e5",
        "1e",
        "1e+",
        "1.2.3",
        "--1",
        "+-1",
        "1,5",
        "0x10",
        "nan",
        "NaN",
        "inf",
        "-inf",
        "Infinity",
        "1e99",
        "-3.5e38",
        "1e39",
        "321e-459923706055",
        "1e10000",
        "1e-00001",
        "1.000000000000000000000000000000000000000", // 41 characters
        "\xef\xbc\x91",                              // a full-width digit
    };
    for (const auto* text : cases)
        EXPECT_FALSE (parseStateNumber (text).has_value()) << "'" << text << "'";
}

// Every float the state can hold comes back exactly from the text JUCE writes for it.
TEST (StateNumber, ReadsBackEveryFloatJuceWrites)
{
    // A fixed seed makes a failure repeat. Random 32-bit patterns reach every exponent, denormals
    // included, and non-finite patterns are skipped because the parser refuses them.
    juce::Random random (5);
    for (int i = 0; i < 20000; ++i)
    {
        juce::uint32 bits = (juce::uint32) random.nextInt();
        float f;
        std::memcpy (&f, &bits, sizeof f);
        if (! std::isfinite (f))
            continue;

        // JUCE formats the float after it is widened to double. The parser must round that longer
        // text back to exactly the original float.
        const auto text = juce::var ((double) f).toString();
        const auto v = parseStateNumber (text.toStdString());
        ASSERT_TRUE (v.has_value()) << text;
        ASSERT_EQ (*v, f) << text;
    }
}

} // namespace nolt::mivra
