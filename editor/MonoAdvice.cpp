/*
 * Turns the slow per-band correlations into one advice line. classifyMonoIssue first checks for a
 * diffuse spread and otherwise takes the lowest band; regionFor and severityFor grade that band,
 * and labelFrequency rounds its frequency down to a step of a fixed ladder. buildAdviceText then
 * picks a variant from the matching table and fills in the frequency. adviceKeyFor packs the
 * result into one byte, while severityColour and severityRank map a severity to a dot colour and
 * back.
 */
#include "editor/MonoAdvice.h"

#include "shared/NoltPalette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nolt::mivra
{

namespace
{
// The steps run in descending order, so the first step at or below a frequency is the largest one
// that frequency reaches.
constexpr std::array<float, 12> kLabelLadder { 12000.0f, 8000.0f, 5000.0f, 3000.0f, 2000.0f, 1000.0f,
                                               800.0f,   500.0f,  300.0f,  200.0f,  120.0f,  80.0f };

// Decimal text of a truncated value; values no int can hold read as 0 rather than being
// converted with undefined behaviour.
juce::String truncatedNumber (float value)
{
    const auto whole = std::trunc (value);

    if (! std::isfinite (whole) || std::abs (whole) > 2.0e9f)
        return "0";

    return juce::String (static_cast<int> (whole));
}
} // namespace

MonoIssue classifyMonoIssue (const float* slow, const float* hz, float score)
{
    // The comparison is strict, so among equal minima the first index wins.
    int lowestIndex = 0;
    float lowest = slow[0];

    for (int i = 1; i < kAdviceBands; ++i)
    {
        if (slow[i] < lowest)
        {
            lowest = slow[i];
            lowestIndex = i;
        }
    }

    MonoIssue issue;

    // A diffuse spread takes precedence over the lowest band. Its grade comes from the score alone
    // (a score of 45 gives 1), and no frequency is named.
    if (isDiffuse (slow))
    {
        issue.severity = score < 30.0f ? 2 : (score < 60.0f ? 1 : 0);
        issue.region = 1;
        issue.labelHz = 0.0f;
        issue.diffuse = true;
        return issue;
    }

    const float f = hz[lowestIndex];
    issue.region = regionFor (f);
    issue.labelHz = labelFrequency (f);
    // The lowest value is graded against the limits of its own region.
    issue.severity = severityFor (lowest, issue.region);
    issue.diffuse = false;
    return issue;
}

bool isDiffuse (const float* slow)
{
    std::array<float, kAdviceBands> sorted {};
    std::copy (slow, slow + kAdviceBands, sorted.begin());

    // NaN sorts last, so the order stays strict and weak whatever the input holds.
    std::sort (sorted.begin(), sorted.end(),
               [] (float a, float b) { return std::isnan (b) ? ! std::isnan (a) : a < b; });

    // sorted[20] is the 21st lowest value, so the test passes when at least 21 of the 40 bands lie
    // within 0.15 of the minimum.
    return sorted[20] - sorted[0] < 0.15f;
}

int regionFor (float hz)
{
    if (hz < 200.0f)
        return 0;

    return hz < 2000.0f ? 1 : 2;
}

int severityFor (float value, int region)
{
    struct Limits
    {
        float cancel, review;
    };

    // Each region has a cancel limit and a review limit. A value of -0.1 gives 2 in the bass, 1 in
    // the mids and 0 in the highs.
    static constexpr std::array<Limits, 3> limits { { { -0.05f, 0.3f }, { -0.2f, 0.2f }, { -0.4f, -0.1f } } };
    const auto& l = limits[static_cast<size_t> (juce::jlimit (0, 2, region))];

    if (value < l.cancel)
        return 2;

    return value < l.review ? 1 : 0;
}

float labelFrequency (float hz)
{
    if (hz <= 50.0f)
        return 50.0f;

    // 650 Hz gives 500. A frequency of 60 Hz passes every step and falls through to 50 below.
    for (const auto step : kLabelLadder)
        if (hz >= step)
            return step;

    return 50.0f;
}

uint8_t adviceKeyFor (const MonoIssue& issue)
{
    // Region 1 with severity 2 and diffuse set gives 1 + 8 + 16 = 25. With region and severity in
    // 0..2, the largest key is 26, which stays below kNoAdviceKey.
    return static_cast<uint8_t> ((issue.region + 4 * issue.severity) + (issue.diffuse ? 16 : 0));
}

const MonoScoreCopy::Variants& adviceTableFor (const MonoIssue& issue)
{
    // Severity 0 uses the safe table whatever the region or the spread.
    if (issue.severity == 0)
        return MonoScoreCopy::kSafeVariants;

    const bool red = issue.severity == 2;

    if (issue.diffuse)
        return red ? MonoScoreCopy::kDiffuseRedVariants : MonoScoreCopy::kDiffuseAmberVariants;

    if (issue.region == 2)
        return red ? MonoScoreCopy::kRedHighVariants : MonoScoreCopy::kAmberHighVariants;

    if (issue.region == 1)
        return red ? MonoScoreCopy::kRedMidVariants : MonoScoreCopy::kAmberMidVariants;

    return red ? MonoScoreCopy::kRedBassVariants : MonoScoreCopy::kAmberBassVariants;
}

juce::String buildAdviceText (const MonoIssue& issue, int variant)
{
    // Negative variants wrap as well: -1 gives ((-1 % 3) + 3) % 3 = 2.
    const auto index = static_cast<size_t> (((variant % 3) + 3) % 3);
    juce::String text (adviceTableFor (issue)[index]);

    // Only the one-band tables hold the placeholder.
    if (issue.severity > 0 && ! issue.diffuse)
        text = text.replace ("{freq}", formatAdviceFrequency (issue.labelHz));

    return text;
}

juce::String formatAdviceFrequency (float hz)
{
    // 1500 Hz reads "1 khz", because the thousands are truncated rather than rounded.
    if (hz >= 1000.0f)
        return truncatedNumber (hz / 1000.0f) + " khz";

    return truncatedNumber (hz) + " hz";
}

juce::Colour severityColour (int severity)
{
    if (severity >= 2)
        return NoltPalette::kRed;

    return severity == 1 ? NoltPalette::kAmber : NoltPalette::kGreen;
}

// Colours are compared exactly, so only the palette's own red and amber read back as 2 and 1.
int severityRank (juce::Colour colour)
{
    if (colour == NoltPalette::kRed)
        return 2;

    return colour == NoltPalette::kAmber ? 1 : 0;
}

} // namespace nolt::mivra
