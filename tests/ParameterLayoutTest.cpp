/*
 * Tests the parameter layout the host sees: order, ids, version hints, names, defaults, the bypass
 * link, the smoothing skew and the text conversions in both directions. Each test builds a new
 * processor and reaches parameters through its value tree state, checking them against small case
 * tables. Text checks call the parameterText functions directly and also go through each
 * parameter's getText and getValueForText, including NaN, infinities and values past the range.
 */
#include "processor/ParameterText.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <limits>

namespace nolt::mivra
{

namespace
{
// One expected parameter in host order: defaultRaw is the unnormalised value read through
// getRawParameterValue, and defaultText is the text shown for that default.
struct ParameterRow
{
    const char* id;
    int version;
    const char* name;
    float defaultRaw;
    const char* defaultText;
};

// The host's parameter order, which hosts store automation against.
// clang-format off
const ParameterRow expectedParameters[] = {
    { "smooth", 1, "Smooth", 300.0f, "300 ms" },
    { "range", 1, "Range", 1.0f, "FULL" },
    { "weight", 1, "Weight", 70.0f, "70%" },
    { "zoom", 1, "Zoom", 0.0f, "0%" },
    { "scale", 2, "Scale", 0.0f, "-1/+1" },
    { "hold", 1, "Hold", 3.0f, "3.0" },
    { "invert", 1, "Invert", 0.0f, "Off" },
    { "display_mode", 1, "Display Mode", 0.0f, "Curve" },
    { "mono", 1, "Mono", 0.0f, "Off" },
    { "side", 1, "Side", 0.0f, "Off" },
    { "bypass", 1, "Bypass", 0.0f, "Off" },
    { "show_issue_log", 1, "Show Issue Log", 0.0f, "Off" },
};
// clang-format on

juce::RangedAudioParameter& parameter (MivraProcessor& p, const char* id)
{
    // Reports a missing id with EXPECT_NE because gtest's fatal ASSERT macros only work in
    // functions that return void; callers pass only ids from the layout.
    auto* param = p.apvts.getParameter (id);
    EXPECT_NE (param, nullptr) << id;
    return *param;
}
} // namespace

TEST (ParameterLayout, HostSeesTwelveParametersInOrderWithDefaults)
{
    MivraProcessor p;
    const auto& params = p.getParameters();
    // Twelve parameters, one per row of expectedParameters, so indexing that table by i stays in
    // bounds.
    ASSERT_EQ (params.size(), 12);

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& row = expectedParameters[i];
        // Every host parameter must be a ranged parameter so the id, range and text calls below
        // apply.
        auto* param = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (param, nullptr);
        EXPECT_EQ (param->getParameterID(), row.id);
        EXPECT_EQ (param->getVersionHint(), row.version) << row.id;
        EXPECT_EQ (param->getName (100), row.name);
        EXPECT_EQ (param->getLabel(), "");
        EXPECT_TRUE (param->isAutomatable());
        EXPECT_FALSE (param->isMetaParameter());
        EXPECT_FLOAT_EQ (p.apvts.getRawParameterValue (row.id)->load(), row.defaultRaw) << row.id;
        // Choices show their names: the raw range default 1.0 reads FULL and scale's 0.0 reads
        // -1/+1.
        EXPECT_EQ (param->getCurrentValueAsText(), row.defaultText) << row.id;
    }
}

TEST (ParameterLayout, BypassParameterIsTheHostBypass)
{
    MivraProcessor p;
    auto* bypass = p.getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    // Compares pointers: the host's bypass must be the same object as the tree's "bypass"
    // parameter.
    EXPECT_EQ (bypass, p.apvts.getParameter ("bypass"));

    bypass->setValueNotifyingHost (1.0f);
    EXPECT_FLOAT_EQ (p.apvts.getRawParameterValue ("bypass")->load(), 1.0f);
}

TEST (ParameterLayout, SmoothingSkewPutsThreeHundredMillisecondsInTheMiddle)
{
    MivraProcessor p;
    auto& smooth = parameter (p, "smooth");
    // The skew puts 300 ms at the middle of the 50..2000 ms range: JUCE maps a proportion p to 50
    // + 1950 * exp(log(p) / skew), and 0.5 ^ (1 / 0.3374418) * 1950 + 50 comes to about 300.
    EXPECT_NEAR (parameterText::smoothingSkew(), 0.3374418f, 1.0e-6f);
    EXPECT_NEAR (smooth.convertFrom0to1 (0.5f), 300.0f, 0.5f);
    EXPECT_NEAR (smooth.convertTo0to1 (300.0f), 0.5f, 1.0e-4f);
    EXPECT_FLOAT_EQ (smooth.convertFrom0to1 (0.0f), 50.0f);
    EXPECT_FLOAT_EQ (smooth.convertFrom0to1 (1.0f), 2000.0f);
}

TEST (ParameterLayout, ValueToTextTruncatesTowardZero)
{
    MivraProcessor p;
    struct Case
    {
        const char* id;
        float value;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        { "smooth", 300.0f, "300 ms" },
        { "smooth", 50.0f, "50 ms" },
        { "weight", 69.95f, "69%" },
        { "weight", 70.9f, "70%" },
        { "zoom", 100.0f, "100%" },
        { "zoom", 0.0f, "0%" },
        { "hold", 12.34f, "12.3" },
        { "hold", 0.1f, "0.1" },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        auto& param = parameter (p, c.id);
        EXPECT_EQ (param.getText (param.convertTo0to1 (c.value), 0), c.text) << c.id << " " << c.value;
    }

    // The unit functions themselves never shorten the text, whatever length the host asks for.
    EXPECT_EQ (parameterText::millisecondsToText (299.9f, 2), "299 ms");
    // -0.5 lies below the percent range and reads 0%, not a negative value.
    EXPECT_EQ (parameterText::percentToText (-0.5f, 1), "0%");
}

// A host may ask for the text of any value: outside the range the text is that of the nearest
// end, and NaN shows as the start of the range.
TEST (ParameterLayout, ValueToTextOfValuesOutsideTheRange)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float largest = std::numeric_limits<float>::max();
    struct Case
    {
        float value;
        const char* ms;
        const char* percent;
    };
    // clang-format off
    const Case cases[] = {
        { nan, "50 ms", "0%" },
        { -nan, "50 ms", "0%" },
        { inf, "2000 ms", "100%" },
        { -inf, "50 ms", "0%" },
        { largest, "2000 ms", "100%" },
        { -largest, "50 ms", "0%" },
        { 3.0e9f, "2000 ms", "100%" },
        { -3.0e9f, "50 ms", "0%" },
        { 2000.9f, "2000 ms", "100%" },
        { 49.9f, "50 ms", "49%" },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // Milliseconds are limited to 50..2000 and percent to 0..100, then truncated: 49.9 gives
        // 50 ms but 49%, and 2000.9 gives 2000 ms.
        EXPECT_EQ (parameterText::millisecondsToText (c.value, 0), c.ms) << c.value;
        EXPECT_EQ (parameterText::percentToText (c.value, 0), c.percent) << c.value;
    }

    // Through the host's path, with normalised values: outside 0..1 the nearest end, NaN the start.
    MivraProcessor p;
    // clang-format off
    const struct
    {
        const char* id;
        // Hold's range runs to 30, so inf reads 30.0 and NaN reads 0.0; range at 7.0 reads its
        // last choice, and scale at -1.0 reads its first.
        float normalised;
        const char* text;
    } hostCases[] = {
        { "smooth", nan, "50 ms" },
        { "smooth", 1.5f, "2000 ms" },
        { "weight", nan, "0%" },
        { "zoom", -inf, "0%" },
        { "hold", nan, "0.0" },
        { "hold", inf, "30.0" },
        { "range", nan, "LOW" },
        { "range", 7.0f, "HIGH" },
        { "scale", -1.0f, "-1/+1" },
    };
    // clang-format on
    for (const auto& c : hostCases)
        EXPECT_EQ (parameter (p, c.id).getText (c.normalised, 0), c.text) << c.id << " " << c.normalised;
}

TEST (ParameterLayout, TextToValueReadsTheLeadingNumber)
{
    MivraProcessor p;
    struct Case
    {
        const char* id;
        const char* text;
        float raw;
    };
    // clang-format off
    const Case cases[] = {
        { "smooth", "1200 ms", 1200.0f },
        { "smooth", "  750", 750.0f },
        { "smooth", "fast", 50.0f }, // no number parses as 0, limited by the range
        { "weight", "42.5%", 42.5f },
        { "zoom", "150%", 100.0f },
        { "hold", "12.3", 12.3f },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        auto& param = parameter (p, c.id);
        // The text is parsed and then normalised, so convertFrom0to1 recovers the raw value:
        // "150%" reads 150, is limited to 100 and comes back as 100, and "fast" reads 0, which the
        // range start raises to 50.
        const auto normalised = param.getValueForText (c.text);
        EXPECT_NEAR (param.convertFrom0to1 (normalised), c.raw, 1.0e-3f) << c.id << " '" << c.text << "'";
    }
}

TEST (ParameterLayout, ChoicesAndBoolsUseTheirNames)
{
    MivraProcessor p;
    struct Case
    {
        const char* id;
        float normalised;
        const char* text;
        float raw;
    };
    // clang-format off
    const Case cases[] = {
        { "range", 0.0f, "LOW", 0.0f },
        { "range", 1.0f, "HIGH", 2.0f },
        { "scale", 0.5f, "-0.5/+1", 1.0f },
        { "scale", 1.0f, "0/+1", 2.0f },
        { "display_mode", 1.0f, "Bars", 1.0f },
        { "invert", 1.0f, "On", 1.0f },
        { "show_issue_log", 1.0f, "On", 1.0f },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        auto& param = parameter (p, c.id);
        param.setValueNotifyingHost (c.normalised);
        EXPECT_EQ (param.getCurrentValueAsText(), c.text) << c.id;
        // The raw value is the choice index: range at 1.0 gives index 2 of its three choices, and
        // scale at 0.5 gives index 1.
        EXPECT_FLOAT_EQ (p.apvts.getRawParameterValue (c.id)->load(), c.raw) << c.id;
    }
}

} // namespace nolt::mivra
