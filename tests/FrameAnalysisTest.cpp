#include "ProcessorTestSupport.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace nolt::mivra
{

using namespace processorTest;

TEST (FrameRules, HoldFramesForHoldTimes)
{
    struct Case
    {
        float hold;
        double sr;
        int hop;
        int frames;
    };
    // clang-format off
    const Case cases[] = {
        { 3.0f, 44100.0, 512, 258 },
        { 3.0f, 48000.0, 512, 281 },
        { 0.1f, 44100.0, 512, 8 },
        { 0.0f, 44100.0, 512, 1 }, // at least one frame
        { 0.001f, 48000.0, 512, 1 },
        { 29.9f, 48000.0, 512, 2803 },
        { 29.95f, 48000.0, 512, INT_MAX }, // for ever
        { 30.0f, 44100.0, 512, INT_MAX },
        { 3.0f, 192000.0, 2048, 281 },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ (MivraAnalyzer::holdFramesFor (c.hold, c.sr, c.hop), c.frames) << c.hold << " s at " << c.sr;
}

TEST (FrameRules, CorrelationIsGuardedAndClamped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float cross, right, left, expected;
    };
    const Case cases[] = {
        { 0.0f, 0.0f, 0.0f, 0.0f }, // silence: the guard, not a division by zero
        { 4.0f, 4.0f, 4.0f, 4.0f / std::sqrt (16.0f + 1e-10f) },
        { -4.0f, 4.0f, 4.0f, -4.0f / std::sqrt (16.0f + 1e-10f) },
        { 9.0f, 1.0f, 1.0f, 1.0f }, // above 1 clamps
        { -9.0f, 1.0f, 1.0f, -1.0f },
        { nan, 1.0f, 1.0f, 1.0f }, // not a number becomes 1
        { inf, inf, inf, 1.0f },
        { 0.5f, 1.0f, 1.0f, 0.5f / std::sqrt (1.0f + 1e-10f) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (MivraAnalyzer::correlationFrom (c.cross, c.right, c.left), c.expected)
            << c.cross << " " << c.right << " " << c.left;
}

TEST (FrameRules, HeldMinimumFollowsTheRules)
{
    struct Step
    {
        float current;
        float heldAfter;
        int counterAfter;
    };
    struct Case
    {
        const char* name;
        float held;
        int counter;
        int holdFrames;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        { "strictly lower takes over and restarts", 0.5f, 7, 3, { { 0.2f, 0.2f, 0 } } },
        { "equal value only counts", 0.2f, 1, 3, { { 0.2f, 0.2f, 2 }, { 0.2f, 0.2f, 3 } } },
        { "no rise before holdFrames frames",
          -1.0f,
          0,
          3,
          { { 1.0f, -1.0f, 1 }, { 1.0f, -1.0f, 2 }, { 1.0f, -1.0f, 3 }, { 1.0f, -0.99f, 4 }, { 1.0f, -0.98f, 5 } } },
        { "the rise never passes the current value", 0.295f, 10, 3, { { 0.3f, 0.3f, 11 }, { 0.3f, 0.3f, 12 } } },
        { "for ever never rises",
          -1.0f,
          INT_MAX - 2,
          INT_MAX,
          { { 1.0f, -1.0f, INT_MAX - 1 }, { 1.0f, -1.0f, INT_MAX - 1 } } },
    };
    for (const auto& c : cases)
    {
        float held = c.held;
        int counter = c.counter;
        for (const auto& s : c.steps)
        {
            MivraAnalyzer::updateHeldMinimum (s.current, held, counter, c.holdFrames);
            EXPECT_FLOAT_EQ (held, s.heldAfter) << c.name;
            EXPECT_EQ (counter, s.counterAfter) << c.name;
        }
    }
}

TEST (FrameTransform, EngineGivesTheBinsOfJucesForwardTransform)
{
    for (int order : { 11, 12, 13 })
    {
        const int n = 1 << order;
        const auto input = noise (n, order);

        juce::dsp::FFT juceFft (order);
        std::vector<float> expected ((size_t) (2 * n), 0.0f);
        std::copy (input.begin(), input.end(), expected.begin());
        juceFft.performRealOnlyForwardTransform (expected.data(), false);

        FftEngine engine (order);
        alignas (64) static float in[8192], out[8192 + 2];
        std::copy (input.begin(), input.end(), in);
        engine.performRealForward (in, out);

        // Same layout, sign and scale; the engines round differently, by far less than this.
        const float tolerance = 1e-5f * std::sqrt ((float) n);
        for (int i = 0; i < n + 2; ++i)
            ASSERT_NEAR (out[i], expected[(size_t) i], tolerance) << "order " << order << " index " << i;
        EXPECT_TRUE (std::equal (input.begin(), input.end(), in)); // the input is left alone
    }
}

namespace
{
/** Runs a prepared processor over left/right in 512-sample blocks and returns it. */
std::unique_ptr<MivraProcessor> analyse (double sr, const std::vector<float>& left, const std::vector<float>& right,
                                         float smoothMs = 300.0f)
{
    auto p = std::make_unique<MivraProcessor>();
    setRaw (*p, "smooth", smoothMs);
    prepare (*p, sr);
    processInBlocks (*p, left, right, 512);
    return p;
}

std::vector<float> negated (std::vector<float> v)
{
    for (auto& x : v)
        x = -x;
    return v;
}
} // namespace

TEST (FrameAnalysis, IdenticalAndInvertedChannelsGiveOneAndMinusOne)
{
    for (double sr : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        const auto left = noise ((int) sr, 1);
        const auto same = analyse (sr, left, left);
        const auto inverted = analyse (sr, left, negated (left));

        for (int b = 0; b < MivraAnalyzer::numBands; ++b)
        {
            EXPECT_NEAR (same->analyzer.bandCorrelation[(size_t) b], 1.0f, 1e-5f) << sr << " band " << b;
            EXPECT_NEAR (inverted->analyzer.bandCorrelation[(size_t) b], -1.0f, 1e-5f) << sr << " band " << b;
        }
        EXPECT_NEAR (same->analyzer.overallCorrelation, 1.0f, 1e-6f);
        EXPECT_NEAR (inverted->analyzer.overallCorrelation, -1.0f, 1e-6f);
        EXPECT_EQ (same->analyzer.publishedNumBins, same->analyzer.numBins);
    }
}

TEST (FrameAnalysis, SilenceGivesZeroOnceThePowersHaveDecayed)
{
    const double sr = 44100.0;
    auto left = noise ((int) sr, 2);
    auto right = noise ((int) sr, 3);
    left.resize ((size_t) (12 * sr), 0.0f);
    right.resize (left.size(), 0.0f);

    // With 50 ms smoothing the powers fall below the smallest float within about five seconds
    // and are flushed to zero.
    const auto p = analyse (sr, left, right, 50.0f);
    for (int b = 0; b < MivraAnalyzer::numBands; ++b)
        EXPECT_EQ (p->analyzer.bandCorrelation[(size_t) b], 0.0f) << "band " << b;
    EXPECT_EQ (p->analyzer.overallCorrelation, 0.0f);
    EXPECT_EQ (p->analyzer.magnitudeSpectrum[100], std::sqrt (1e-10f));
}

TEST (FrameAnalysis, DelayedNoiseFollowsTheCosineOfTheDelay)
{
    // Right is left delayed by d samples, so each bin's cross spectrum is its power times
    // cos(2 pi f d / sr): a band's value is the mean of that cosine over its bins, white noise
    // weighing them equally. What remains is the randomness of the smoothed powers that do the
    // weighing: 2000 ms smoothing averages about 47 independent frames (15 % spread per bin), and
    // the cosine varies by at most 0.3 across a band of 50 or more bins, so about 0.006 at worst;
    // the window's loss of coherence for a 3-sample shift is near 1e-5. 0.02 leaves a margin
    // (this noise gives 0.003 at most).
    const double sr = 48000.0;
    const int delay = 3;
    const auto signal = delayedNoise ((int) (20 * sr), delay, 4);

    const auto p = analyse (sr, signal.left, signal.right, 2000.0f);
    const auto& a = p->analyzer;
    const double n = a.fftSize;

    int negativeBands = 0;
    for (int b = 0; b < MivraAnalyzer::numBands; ++b)
    {
        double expected = 0.0;
        for (int k = a.bandStartBin[(size_t) b]; k < a.bandEndBin[(size_t) b]; ++k)
            expected += std::cos (2.0 * juce::MathConstants<double>::pi * k * delay / n);
        expected /= a.bandEndBin[(size_t) b] - a.bandStartBin[(size_t) b];

        EXPECT_NEAR (a.bandCorrelation[(size_t) b], expected, 0.02)
            << "band " << b << " at " << a.bandCentreHz[(size_t) b] << " Hz";
        negativeBands += expected < -0.5 ? 1 : 0;
    }
    EXPECT_GT (negativeBands, 3); // the check spans the cosine's negative half, around 8 kHz
}

TEST (FrameAnalysis, OneInvertedRegionGivesMinusOneThereAndPlusOneElsewhere)
{
    // A sum of sinusoids on every bin's centre frequency with random phases, periodic in the FFT
    // length; the right channel has the bins of 1 to 3 kHz inverted. The window spreads each bin
    // over its neighbours only, so bands two bins away from the region's edges are exact.
    const double sr = 48000.0;
    const int n = 2048;
    const int lowBin = (int) (1000.0 * n / sr), highBin = (int) (3000.0 * n / sr);
    juce::Random random (5);
    std::vector<double> phases (n / 2);
    for (auto& ph : phases)
        ph = random.nextDouble() * 2.0 * juce::MathConstants<double>::pi;

    std::vector<float> periodLeft (n), periodRight (n);
    for (int i = 0; i < n; ++i)
    {
        double l = 0.0, r = 0.0;
        for (int k = 1; k < n / 2; ++k)
        {
            const double s = 0.01 * std::cos (2.0 * juce::MathConstants<double>::pi * k * i / n + phases[(size_t) k]);
            l += s;
            r += (k >= lowBin && k < highBin) ? -s : s;
        }
        periodLeft[(size_t) i] = (float) l;
        periodRight[(size_t) i] = (float) r;
    }

    std::vector<float> left, right;
    for (int rep = 0; rep < 24; ++rep)
    {
        left.insert (left.end(), periodLeft.begin(), periodLeft.end());
        right.insert (right.end(), periodRight.begin(), periodRight.end());
    }

    const auto p = analyse (sr, left, right);
    const auto& a = p->analyzer;
    int inside = 0, outside = 0;
    for (int b = 1; b < MivraAnalyzer::numBands; ++b)
    {
        const int start = a.bandStartBin[(size_t) b], end = a.bandEndBin[(size_t) b];
        if (start >= lowBin + 2 && end <= highBin - 2)
        {
            EXPECT_NEAR (a.bandCorrelation[(size_t) b], -1.0f, 1e-3f) << "band " << b;
            ++inside;
        }
        else if (end <= lowBin - 2 || start >= highBin + 2)
        {
            EXPECT_NEAR (a.bandCorrelation[(size_t) b], 1.0f, 1e-3f) << "band " << b;
            ++outside;
        }
    }
    EXPECT_GE (inside, 4);
    EXPECT_GE (outside, 25);
}

TEST (FrameAnalysis, SumsRunInIncreasingBinOrder)
{
    // Band and overall sums straight from the smoothed spectra, one bin after the other in float:
    // the frame's values must match them bit for bit, at every rate's band layout.
    for (double sr : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        const auto left = noise ((int) sr / 2, 20), right = noise ((int) sr / 2, 21);
        const auto p = analyse (sr, left, right);
        const auto& a = p->analyzer;

        const auto sums = [&a] (int start, int end)
        {
            float l = 0.0f, r = 0.0f, x = 0.0f;
            for (int k = start; k < end; ++k)
            {
                l += a.powerLeft[(size_t) k];
                r += a.powerRight[(size_t) k];
                x += a.crossSpectrum[(size_t) k];
            }
            return MivraAnalyzer::correlationFrom (x, r, l);
        };

        for (int b = 0; b < MivraAnalyzer::numBands; ++b)
            EXPECT_EQ (a.workBandCorrelation[(size_t) b], sums (a.bandStartBin[(size_t) b], a.bandEndBin[(size_t) b]))
                << sr << " band " << b;
        EXPECT_EQ (a.workOverallCorrelation, sums (1, a.numBins)) << sr;
    }
}

TEST (FrameTransform, MeasuredAndEstimatedPlansAgreeWithinRounding)
{
    // prepare makes a measured plan, which may differ from run to run and machine to machine;
    // the estimated plan is the one FFTW picks without measuring. Plans differ only in the order
    // of the transform's float operations, so a bin differs by rounding, a few units in the last
    // place of the frame's largest bins, and the smoothing and the sums keep it at that scale.
    // The bound: band, held and overall correlations within 1e-5, magnitudes within 1e-5 of
    // their own size (noise here gives about 4e-7 for both).
    for (double sr : { 48000.0, 96000.0, 192000.0 })
    {
        const int delay = 12;
        const auto signal = delayedNoise ((int) (2 * sr), delay, 40);

        auto measured = std::make_unique<MivraProcessor>();
        auto estimated = std::make_unique<MivraProcessor>();
        prepare (*measured, sr);
        prepare (*estimated, sr);
        estimated->analyzer.fft =
            std::make_unique<FftEngine> (estimated->analyzer.fftOrder, FftEngine::Planning::estimated);
        processInBlocks (*measured, signal.left, signal.right, 512);
        processInBlocks (*estimated, signal.left, signal.right, 512);

        const auto& m = measured->analyzer;
        const auto& e = estimated->analyzer;
        ASSERT_EQ (m.publishedNumBins, e.publishedNumBins);
        for (int b = 0; b < MivraAnalyzer::numBands; ++b)
        {
            EXPECT_NEAR (m.bandCorrelation[(size_t) b], e.bandCorrelation[(size_t) b], 1e-5f) << sr << " band " << b;
            EXPECT_NEAR (m.heldBandCorrelation[(size_t) b], e.heldBandCorrelation[(size_t) b], 1e-5f)
                << sr << " band " << b;
        }
        EXPECT_NEAR (m.overallCorrelation, e.overallCorrelation, 1e-5f) << sr;
        for (int k = 0; k < m.publishedNumBins; ++k)
        {
            const float a = m.magnitudeSpectrum[(size_t) k], b = e.magnitudeSpectrum[(size_t) k];
            ASSERT_NEAR (a, b, 1e-5f * a) << sr << " bin " << k;
        }
    }
}

} // namespace nolt::mivra
