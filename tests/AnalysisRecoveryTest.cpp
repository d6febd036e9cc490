#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace nolt::mivra
{

using namespace processorTest;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

/** Noise whose right channel is the left delayed by 12 samples: at 48 kHz the overall
    correlation is about 0 and band 10 about 0.64. */
StereoSignal recoveryNoise (int numSamples)
{
    return processorTest::delayedNoise (numSamples, 12, 30);
}

/** Whether everything the editor reads is finite and in range. */
::testing::AssertionResult snapshotIsSound (const MivraAnalyzer& a)
{
    for (int b = 0; b < MivraAnalyzer::numBands; ++b)
    {
        const float v = a.bandCorrelation[(size_t) b], h = a.heldBandCorrelation[(size_t) b];
        if (! (v >= -1.0f && v <= 1.0f && h >= -1.0f && h <= 1.0f))
            return ::testing::AssertionFailure() << "band " << b << ": " << v << ", held " << h;
    }
    const float overall = a.overallCorrelation;
    if (! (overall >= -1.0f && overall <= 1.0f))
        return ::testing::AssertionFailure() << "overall " << overall;
    const int bins = a.publishedNumBins;
    for (int k = 0; k < bins; ++k)
        if (! std::isfinite (a.magnitudeSpectrum[(size_t) k].load()))
            return ::testing::AssertionFailure() << "magnitude " << k << ": " << a.magnitudeSpectrum[(size_t) k].load();
    return ::testing::AssertionSuccess();
}
} // namespace

TEST (AnalysisRecovery, NonFiniteOrHugeSamplesAreForgottenOnceCleanAudioFlows)
{
    // 3 s of clean audio, one faulty block, then clean audio again. A run without the fault shows
    // what the analysis should read; after a fault the analysis starts again as after a reset, so
    // its smoothed spectra differ from the clean run's by a factor (1 - alpha)^frames: at 48 kHz
    // with 300 ms smoothing, 2 s of clean audio (187 frames) leave 0.13 %, far inside 0.02.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    enum class Shape
    {
        oneSample,
        wholeBlock
    };
    enum class Channels
    {
        left,
        right,
        both
    };

    const int faultBlock = (int) (3 * rate) / blockSize;
    const int recoveredBlock = faultBlock + 1 + (int) (2 * rate) / blockSize;
    const auto signal = recoveryNoise ((recoveredBlock + 1) * blockSize);

    const auto run = [&signal, faultBlock, recoveredBlock] (float bad, Shape shape, Channels channels,
                                                            const std::string& tag) -> std::unique_ptr<MivraProcessor>
    {
        auto p = std::make_unique<MivraProcessor>();
        prepare (*p, rate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize), input (2, blockSize);
        juce::MidiBuffer midi;

        for (int block = 0; block <= recoveredBlock; ++block)
        {
            input.copyFrom (0, 0, signal.left.data() + block * blockSize, blockSize);
            input.copyFrom (1, 0, signal.right.data() + block * blockSize, blockSize);
            if (block == faultBlock)
                for (int ch = 0; ch < 2; ++ch)
                    if (channels == Channels::both || (ch == 0) == (channels == Channels::left))
                        for (int i = 0; i < blockSize; ++i)
                            if (shape == Shape::wholeBlock || i == 100)
                                input.setSample (ch, i, bad);

            buffer.makeCopyOf (input);
            p->processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
                EXPECT_EQ (
                    std::memcmp (buffer.getReadPointer (ch), input.getReadPointer (ch), sizeof (float) * blockSize), 0)
                    << tag << ": output differs from input, block " << block << ", channel " << ch;
            EXPECT_TRUE (snapshotIsSound (p->analyzer)) << tag << ", block " << block;
        }
        return p;
    };

    const auto clean = run (0.0f, Shape::oneSample, Channels::left, "clean");
    // Replacing sample 100 of the fault block's left channel with 0 is not a fault; the run is
    // the same as the clean signal's but for that one sample, long forgotten by the end.
    const auto& expected = clean->analyzer;
    ASSERT_NEAR (expected.overallCorrelation, 0.0f, 0.1f);
    ASSERT_NEAR (expected.bandCorrelation[10], 0.64f, 0.1f);

    // FLT_MAX is finite, but its power overflows to infinity.
    const std::pair<const char*, float> faults[] = {
        { "NaN", nan },
        { "+Inf", inf },
        { "-Inf", -inf },
        { "FLT_MAX", FLT_MAX },
    };
    for (const auto& [name, bad] : faults)
        for (auto shape : { Shape::oneSample, Shape::wholeBlock })
            for (auto channels : { Channels::left, Channels::right, Channels::both })
            {
                const auto tag = std::string (name) + (shape == Shape::oneSample ? " as one sample" : " as a block")
                                 + (channels == Channels::left    ? " in the left"
                                    : channels == Channels::right ? " in the right"
                                                                  : " in both");
                const auto p = run (bad, shape, channels, tag);
                const auto& a = p->analyzer;

                ASSERT_EQ (a.publishedNumBins, a.numBins) << tag;
                for (int b = 0; b < MivraAnalyzer::numBands; ++b)
                    EXPECT_NEAR (a.bandCorrelation[(size_t) b], expected.bandCorrelation[(size_t) b], 0.02f)
                        << tag << ", band " << b;
                EXPECT_NEAR (a.overallCorrelation, expected.overallCorrelation, 0.02f) << tag;
            }
}

TEST (AnalysisRecovery, AFaultPublishesTheResetSnapshotNotTheFault)
{
    // The frame that meets the fault leaves what a reset leaves: band values 0, held values 1,
    // overall 1 and no magnitudes, until the second clean frame publishes again.
    MivraProcessor p;
    prepare (p, rate, blockSize);
    const auto signal = recoveryNoise (94 * blockSize); // whole hops: the fault block ends on a frame
    processInBlocks (p, signal.left, signal.right, blockSize);
    ASSERT_EQ (p.analyzer.publishedNumBins, p.analyzer.numBins);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    buffer.copyFrom (0, 0, signal.left.data(), blockSize);
    buffer.copyFrom (1, 0, signal.right.data(), blockSize);
    buffer.setSample (1, 7, std::numeric_limits<float>::infinity());
    p.processBlock (buffer, midi);

    const auto& a = p.analyzer;
    EXPECT_EQ (a.publishedNumBins, 0);
    EXPECT_TRUE (a.firstFrame);
    EXPECT_EQ (a.overallCorrelation, 1.0f);
    for (int b = 0; b < MivraAnalyzer::numBands; ++b)
    {
        EXPECT_EQ (a.bandCorrelation[(size_t) b], 0.0f);
        EXPECT_EQ (a.heldBandCorrelation[(size_t) b], 1.0f);
    }
    for (float x : a.fifoRight)
        ASSERT_EQ (x, 0.0f); // the bad sample is gone from the ring

    std::vector<float> left (signal.left.begin(), signal.left.begin() + 2 * blockSize);
    std::vector<float> right (signal.right.begin(), signal.right.begin() + 2 * blockSize);
    processInBlocks (p, left, right, blockSize);
    EXPECT_EQ (a.publishedNumBins, a.numBins);
    EXPECT_TRUE (snapshotIsSound (a));
}

} // namespace nolt::mivra
