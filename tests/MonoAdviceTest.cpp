/*
 * Tests the mono advice rules, which turn slow per-band correlations, band centre frequencies and
 * an overall score into a MonoIssue and then into one of three advice texts. classifyMonoIssue
 * either finds the spread diffuse through isDiffuse and grades it by score, or picks the worst
 * band and grades it with severityFor, using regionFor for the region and labelFrequency for the
 * label. adviceKeyFor and adviceTableFor map an issue to a key and a variant table, and
 * buildAdviceText fills {freq} with formatAdviceFrequency. severityColour and severityRank convert
 * between severities and display colours.
 */
#include "editor/MonoAdvice.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <limits>

namespace nolt::mivra
{

namespace
{

using Bands = std::array<float, kAdviceBands>;

/** Log-spaced band centres from 25 Hz to 16 kHz. */
Bands centres()
{
    Bands hz {};
    for (int i = 0; i < kAdviceBands; ++i)
        hz[static_cast<size_t> (i)] = 25.0f * std::pow (640.0f, static_cast<float> (i) / (kAdviceBands - 1));
    return hz;
}

Bands allEqual (float value)
{
    Bands b {};
    b.fill (value);
    return b;
}

/** Correlated bands with one worse band, at the given frequency. */
struct OneBad
{
    // Every band reads 0.9 except the one at index, which takes worstValue and takes worstHz in
    // place of its centre; 17 is the default slot.
    OneBad (float worstValue, float worstHz, int index = 17)
    {
        slow.fill (0.9f);
        slow[static_cast<size_t> (index)] = worstValue;
        hz[static_cast<size_t> (index)] = worstHz;
    }

    Bands slow {};
    Bands hz = centres();
};

} // namespace

TEST (MonoAdvice, DiffuseWhenMostBandsLieNearTheLowest)
{
    // When all bands are equal, every one lies within 0.15 of the lowest.
    EXPECT_TRUE (isDiffuse (allEqual (0.5f).data()));

    // 21 bands within 0.15 of the lowest are diffuse, 20 are not.
    Bands b = allEqual (1.0f);
    // Band 0 is the lowest at 0 and bands 1..20 sit at 0.149, giving 21 bands within 0.15; the
    // rest stay at 1.0.
    for (size_t i = 0; i < 21; ++i)
        b[i] = i == 0 ? 0.0f : 0.149f;
    EXPECT_TRUE (isDiffuse (b.data()));
    // At exactly 0.15, band 20 no longer counts, so the limit is strict and the remaining 20 bands
    // fall short.
    b[20] = 0.15f;
    EXPECT_FALSE (isDiffuse (b.data()));

    // With one bad band among 0.9s, only that band lies near the lowest.
    EXPECT_FALSE (isDiffuse (OneBad (-0.5f, 100.0f).slow.data()));

    // A band that is not a number cannot upset the sort.
    Bands withNaN = allEqual (0.2f);
    withNaN[3] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE (isDiffuse (withNaN.data()));
}

TEST (MonoAdvice, DiffuseSituationsAreGradedByTheScore)
{
    struct Case
    {
        float score;
        int severity;
        uint8_t key;
        const MonoScoreCopy::Variants* table;
    };

    // With every band alike, the score alone sets severity: 60 and above gives 0, 30 up to 59.9
    // gives 1, and 20 gives 2. A diffuse issue reports region 1 and label 0, and its texts carry
    // no frequency.
    const Case cases[] = {
        { 70.0f, 0, 17, &MonoScoreCopy::kSafeVariants },
        { 60.0f, 0, 17, &MonoScoreCopy::kSafeVariants },
        { 59.9f, 1, 21, &MonoScoreCopy::kDiffuseAmberVariants },
        { 45.0f, 1, 21, &MonoScoreCopy::kDiffuseAmberVariants },
        { 30.0f, 1, 21, &MonoScoreCopy::kDiffuseAmberVariants },
        { 20.0f, 2, 25, &MonoScoreCopy::kDiffuseRedVariants },
    };

    const auto hz = centres();

    for (const auto& c : cases)
    {
        const auto issue = classifyMonoIssue (allEqual (0.1f).data(), hz.data(), c.score);
        EXPECT_TRUE (issue.diffuse) << c.score;
        EXPECT_EQ (issue.region, 1) << c.score;
        EXPECT_EQ (issue.labelHz, 0.0f) << c.score;
        EXPECT_EQ (issue.severity, c.severity) << c.score;
        EXPECT_EQ (adviceKeyFor (issue), c.key) << c.score;
        EXPECT_EQ (&adviceTableFor (issue), c.table) << c.score;

        // Each of the three variants must be the table's text verbatim.
        for (int v = 0; v < 3; ++v)
        {
            const auto text = buildAdviceText (issue, v);
            EXPECT_EQ (text, juce::String ((*c.table)[static_cast<size_t> (v)]));
            EXPECT_FALSE (text.contains (" hz") || text.contains (" khz") || text.contains ("{freq}")) << text;
        }
    }
}

TEST (MonoAdvice, OneBandSituations)
{
    struct Case
    {
        float value, hz;
        int region, severity;
        float label;
        uint8_t key;
        const char* firstText;
    };

    // Score 95 with one band worse than the 0.9s. The region changes at 200 Hz and at 2000 Hz, and
    // the label steps down a ladder: 1999 Hz stays in the mid region but is labelled 1 kHz, 60 Hz
    // becomes 50 and 15 kHz becomes 12 kHz. In the bass, -0.05 is still amber, -0.0501 is red and
    // 0.3 is safe.
    const Case cases[] = {
        { -0.5f, 200.0f, 1, 2, 200.0f, 9, "phase cancel around 200 hz. the mid-range is fighting itself in mono." },
        { -0.5f, 2000.0f, 2, 2, 2000.0f, 10,
          "phase cancel around 2 khz. usually inaudible in mono. high frequencies localize less anyway." },
        { -0.5f, 1999.0f, 1, 2, 1000.0f, 9, "phase cancel around 1 khz. the mid-range is fighting itself in mono." },
        { -0.5f, 60.0f, 0, 2, 50.0f, 8,
          "phase cancel around 50 hz. your bass will thin out in mono. usually a wide sub." },
        { -0.5f, 15000.0f, 2, 2, 12000.0f, 10,
          "phase cancel around 12 khz. usually inaudible in mono. high frequencies localize less anyway." },
        { -0.05f, 100.0f, 0, 1, 80.0f, 4,
          "low correlation around 80 hz. bass is drifting wide. often a chorus or width effect." },
        { -0.0501f, 100.0f, 0, 2, 80.0f, 8,
          "phase cancel around 80 hz. your bass will thin out in mono. usually a wide sub." },
        { 0.3f, 100.0f, 0, 0, 80.0f, 0, "mono safe. don't chase a perfect score. 60 to 80 is the healthy range." },
        { 0.0f, 500.0f, 1, 1, 500.0f, 5,
          "low correlation around 500 hz. something in the mids is working wide. often a stereo synth." },
        { -0.3f, 5000.0f, 2, 1, 5000.0f, 6,
          "low correlation around 5 khz. wide high-frequency content is usually fine. cymbals, air, reverb tails." },
    };

    for (const auto& c : cases)
    {
        const OneBad bands (c.value, c.hz);
        const auto issue = classifyMonoIssue (bands.slow.data(), bands.hz.data(), 95.0f);

        EXPECT_FALSE (issue.diffuse) << c.hz;
        EXPECT_EQ (issue.region, c.region) << c.hz;
        EXPECT_EQ (issue.severity, c.severity) << c.value << " at " << c.hz;
        EXPECT_EQ (issue.labelHz, c.label) << c.hz;
        EXPECT_EQ (adviceKeyFor (issue), c.key) << c.hz;
        EXPECT_EQ (buildAdviceText (issue, 0), c.firstText);
    }
}

TEST (MonoAdvice, EveryAdviceTextExactly)
{
    // Each situation, classified from band values, with every variant's full text as the user
    // reads it, the frequency filled in.
    struct Situation
    {
        const char* name;
        float worstValue, worstHz; // one band worse than the rest; 0 Hz means all bands alike
        float score;
        uint8_t key;
    };
    // clang-format off
    const Situation situations[] = {
        { "safe", 0.5f, 100.0f, 95.0f, 0 },
        { "diffuse red", 0.1f, 0.0f, 20.0f, 25 },
        { "diffuse amber", 0.1f, 0.0f, 45.0f, 21 },
        { "red bass", -0.5f, 60.0f, 95.0f, 8 },
        { "amber bass", 0.0f, 100.0f, 95.0f, 4 },
        { "red mid", -0.5f, 1000.0f, 95.0f, 9 },
        { "amber mid", 0.0f, 500.0f, 95.0f, 5 },
        { "red high", -0.5f, 5000.0f, 95.0f, 10 },
        { "amber high", -0.3f, 8000.0f, 95.0f, 6 },
    };
    // clang-format on
    const char* const texts[][3] = {
        { "mono safe. don't chase a perfect score. 60 to 80 is the healthy range.",
          "mono safe. real mixes live in this range. the bass is what matters.",
          "mono safe. exactly where you want to be." },
        { "broad phase issues across the spectrum. something at the master bus is misbehaving.",
          "the mix is widely decorrelated. check your mastering chain or bus processing.",
          "widespread phase cancellation. often a mid-side plugin inverted or a stereo expander pushed too hard." },
        { "broad decorrelation across the spectrum. wider than mono-safe but nothing's fully cancelling.",
          "the whole mix is wide but not broken. review your bus processing.",
          "the mix is drifting wide across the board. often too many stereo plugins stacked on the master bus." },
        { "phase cancel around 50 hz. your bass will thin out in mono. usually a wide sub.",
          "phase cancel around 50 hz. often an out-of-phase kick and bass relationship.",
          "phase cancel around 50 hz. often a stereo reverb printed onto the low end." },
        { "low correlation around 80 hz. bass is drifting wide. often a chorus or width effect.",
          "weak correlation around 80 hz. the low end isn't mono-safe. usually a stereo bass plugin.",
          "low correlation around 80 hz. bass is wider than ideal. often a stereo plugin on the bass bus." },
        { "phase cancel around 1 khz. the mid-range is fighting itself in mono.",
          "phase cancel around 1 khz. often a widened synth, doubled guitar, or chorus.",
          "phase cancel around 1 khz. often a mid-side processor or stereo imager pushed too far." },
        { "low correlation around 500 hz. something in the mids is working wide. often a stereo synth.",
          "weak correlation around 500 hz. mids are drifting out of phase. check your stereo effects.",
          "weak correlation around 500 hz. mids are spreading. often a stereo imager pushing too hard." },
        { "phase cancel around 5 khz. usually inaudible in mono. high frequencies localize less anyway.",
          "phase cancel around 5 khz. your ear barely notices this in mono. the meter does.",
          "phase cancel around 5 khz. often a high-frequency exciter running in full stereo." },
        { "low correlation around 8 khz. wide high-frequency content is usually fine. cymbals, air, reverb tails.",
          "weak correlation around 8 khz. normal for cymbals, reverb tails, and stereo air.",
          "low correlation around 8 khz. often a stereo exciter or high-frequency enhancer." },
    };
    // One row of three texts for each situation.
    static_assert (std::size (situations) == std::size (texts));

    int pinned = 0;
    for (size_t s = 0; s < std::size (situations); ++s)
    {
        const auto& situation = situations[s];
        SCOPED_TRACE (situation.name);
        const OneBad oneBad (situation.worstValue, situation.worstHz);
        // worstHz 0 marks a case where every band takes worstValue, while the frequencies still
        // come from oneBad.
        const auto slow = situation.worstHz > 0.0f ? oneBad.slow : allEqual (situation.worstValue);
        const auto issue = classifyMonoIssue (slow.data(), oneBad.hz.data(), situation.score);
        EXPECT_EQ (adviceKeyFor (issue), situation.key);

        for (int v = 0; v < 3; ++v, ++pinned)
            EXPECT_EQ (buildAdviceText (issue, v), juce::String (texts[s][v])) << "variant " << v;
    }
    // Nine situations of three variants each make 27 comparisons.
    EXPECT_EQ (pinned, 27);
}

TEST (MonoAdvice, LowestIndexWinsATie)
{
    // Bands 5 (60 Hz) and 30 (5 kHz) tie at -0.5, and region 0 shows that the lower index is
    // chosen. The 0.9s elsewhere keep the case from being diffuse.
    OneBad bands (-0.5f, 60.0f, 5);
    bands.slow[30] = -0.5f;
    bands.hz[30] = 5000.0f;

    EXPECT_EQ (classifyMonoIssue (bands.slow.data(), bands.hz.data(), 50.0f).region, 0);
}

TEST (MonoAdvice, SeverityLimitsAreStrict)
{
    struct Case
    {
        float value;
        int region, severity;
    };

    // clang-format off
    const Case cases[] = {
        { -0.051f, 0, 2 },
        { -0.05f, 0, 1 },
        { 0.299f, 0, 1 },
        { 0.3f, 0, 0 },
        { -0.201f, 1, 2 },
        { -0.2f, 1, 1 },
        { 0.199f, 1, 1 },
        { 0.2f, 1, 0 },
        { -0.401f, 2, 2 },
        { -0.4f, 2, 1 },
        { -0.101f, 2, 1 },
        { -0.1f, 2, 0 },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (severityFor (c.value, c.region), c.severity) << c.value << " in region " << c.region;
}

TEST (MonoAdvice, RegionsAndLadder)
{
    struct Case
    {
        float hz;
        int region;
        float label;
    };

    // clang-format off
    const Case cases[] = {
        { 0.0f, 0, 50.0f },
        { 50.0f, 0, 50.0f },
        { 79.9f, 0, 50.0f },
        { 80.0f, 0, 80.0f },
        { 119.0f, 0, 80.0f },
        { 120.0f, 0, 120.0f },
        { 199.9f, 0, 120.0f },
        { 200.0f, 1, 200.0f },
        { 300.0f, 1, 300.0f },
        { 799.0f, 1, 500.0f },
        { 800.0f, 1, 800.0f },
        { 1999.0f, 1, 1000.0f },
        { 2000.0f, 2, 2000.0f },
        { 3000.0f, 2, 3000.0f },
        { 7999.0f, 2, 5000.0f },
        { 8000.0f, 2, 8000.0f },
        { 12000.0f, 2, 12000.0f },
        { 20000.0f, 2, 12000.0f },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        EXPECT_EQ (regionFor (c.hz), c.region) << c.hz;
        EXPECT_EQ (labelFrequency (c.hz), c.label) << c.hz;
    }
}

TEST (MonoAdvice, FrequencyTexts)
{
    struct Case
    {
        float hz;
        const char* text;
    };

    // clang-format off
    const Case cases[] = {
        { 12000.0f, "12 khz" },
        { 8000.0f, "8 khz" },
        { 2000.0f, "2 khz" },
        { 1000.0f, "1 khz" },
        { 1999.0f, "1 khz" },
        { 999.9f, "999 hz" },
        { 120.0f, "120 hz" },
        { 50.0f, "50 hz" },
        { 0.0f, "0 hz" },
        { std::numeric_limits<float>::infinity(), "0 khz" },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (formatAdviceFrequency (c.hz), c.text) << c.hz;
}

TEST (MonoAdvice, TablesAndVariants)
{
    const MonoScoreCopy::Variants* oneBand[] = { &MonoScoreCopy::kRedBassVariants, &MonoScoreCopy::kAmberBassVariants,
                                                 &MonoScoreCopy::kRedMidVariants,  &MonoScoreCopy::kAmberMidVariants,
                                                 &MonoScoreCopy::kRedHighVariants, &MonoScoreCopy::kAmberHighVariants };
    const MonoScoreCopy::Variants* general[] = { &MonoScoreCopy::kSafeVariants, &MonoScoreCopy::kDiffuseRedVariants,
                                                 &MonoScoreCopy::kDiffuseAmberVariants };

    // Each one-band text holds exactly one {freq}: the first and last occurrences coincide, and
    // one must exist.
    for (auto* table : oneBand)
        for (auto* text : *table)
        {
            const juce::String s (text);
            EXPECT_EQ (s.indexOf ("{freq}"), s.lastIndexOf ("{freq}")) << text;
            EXPECT_TRUE (s.contains ("{freq}")) << text;
        }

    // Safe and diffuse texts take no frequency.
    for (auto* table : general)
        for (auto* text : *table)
            EXPECT_FALSE (juce::String (text).contains ("{freq}")) << text;

    // Safe wins over region and diffuseness; the rest by region.
    struct Case
    {
        MonoIssue issue;
        const MonoScoreCopy::Variants* table;
    };

    // MonoIssue fields in order are severity, region, labelHz and diffuse. Severity 0 picks the
    // safe table whatever the region.
    const Case cases[] = {
        { { 0, 0, 80.0f, false }, &MonoScoreCopy::kSafeVariants },
        { { 0, 2, 8000.0f, false }, &MonoScoreCopy::kSafeVariants },
        { { 2, 0, 80.0f, false }, &MonoScoreCopy::kRedBassVariants },
        { { 1, 0, 80.0f, false }, &MonoScoreCopy::kAmberBassVariants },
        { { 2, 1, 500.0f, false }, &MonoScoreCopy::kRedMidVariants },
        { { 1, 1, 500.0f, false }, &MonoScoreCopy::kAmberMidVariants },
        { { 2, 2, 5000.0f, false }, &MonoScoreCopy::kRedHighVariants },
        { { 1, 2, 5000.0f, false }, &MonoScoreCopy::kAmberHighVariants },
    };

    for (const auto& c : cases)
        EXPECT_EQ (&adviceTableFor (c.issue), c.table) << c.issue.severity << "/" << c.issue.region;

    // Any variant number wraps into the three texts, negative ones included.
    const MonoIssue redMid { 2, 1, 300.0f, false };
    EXPECT_EQ (buildAdviceText (redMid, -1), buildAdviceText (redMid, 2));
    EXPECT_EQ (buildAdviceText (redMid, 4), buildAdviceText (redMid, 1));
    EXPECT_EQ (buildAdviceText (redMid, 1),
               "phase cancel around 300 hz. often a widened synth, doubled guitar, or chorus.");
    // In C++, INT_MIN % 3 is -2, so the expected variant is (-2 + 3) % 3 = 1.
    EXPECT_EQ (buildAdviceText (redMid, std::numeric_limits<int>::min()),
               buildAdviceText (redMid, ((std::numeric_limits<int>::min() % 3) + 3) % 3));
}

TEST (MonoAdvice, SeverityColoursReadBack)
{
    // The same three colours as the correlation display's green, amber and red.
    EXPECT_EQ (severityColour (0), juce::Colour (0xff66dfba));
    EXPECT_EQ (severityColour (1), juce::Colour (0xffff9500));
    EXPECT_EQ (severityColour (2), juce::Colour (0xffff4444));

    for (int s = 0; s < 3; ++s)
        EXPECT_EQ (severityRank (severityColour (s)), s);

    // A colour that matches none of the three exactly, including the red at a lower alpha, ranks
    // 0.
    EXPECT_EQ (severityRank (juce::Colour (0xffff6b6b)), 0);
    EXPECT_EQ (severityRank (juce::Colour (0x80ff4444)), 0);
}

} // namespace nolt::mivra
