#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace nolt::mivra
{

using namespace processorTest;

namespace
{
juce::AudioBuffer<float> stereoNoise (int numSamples, juce::int64 seed)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    const auto l = noise (numSamples, seed), r = noise (numSamples, seed + 100);
    buffer.copyFrom (0, 0, l.data(), numSamples);
    buffer.copyFrom (1, 0, r.data(), numSamples);
    return buffer;
}

bool sameBits (const float* a, const float* b, int n)
{
    return std::memcmp (a, b, sizeof (float) * (size_t) n) == 0;
}
} // namespace

TEST (BlockProcessing, FoldDownTable)
{
    enum class Out
    {
        input,
        mono,
        side
    };
    struct Case
    {
        float mono, side, bypass;
        Out out;
    };
    // clang-format off
    const Case cases[] = {
        { 0, 0, 0, Out::input },
        { 1, 0, 0, Out::mono },
        { 0, 1, 0, Out::side },
        { 1, 1, 0, Out::side }, // "side" wins
        { 1, 0, 1, Out::input }, // bypass
        { 0, 1, 1, Out::input }, // bypass
        { 1, 1, 1, Out::input }, // bypass
    };
    // clang-format on
    for (const auto& c : cases)
    {
        MivraProcessor p;
        setRaw (p, "mono", c.mono);
        setRaw (p, "side", c.side);
        setRaw (p, "bypass", c.bypass);
        prepare (p, 48000.0);

        const int n = 777;
        auto buffer = stereoNoise (n, 7);
        const auto input = buffer;
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);

        std::vector<float> expected ((size_t) n);
        for (int i = 0; i < n; ++i)
        {
            const float l = input.getSample (0, i), r = input.getSample (1, i);
            expected[(size_t) i] = c.out == Out::mono ? (l + r) * 0.5f : (l - r) * 0.5f;
        }

        const auto tag = ::testing::Message() << "mono " << c.mono << " side " << c.side << " bypass " << c.bypass;
        if (c.out == Out::input)
        {
            EXPECT_TRUE (sameBits (buffer.getReadPointer (0), input.getReadPointer (0), n)) << tag;
            EXPECT_TRUE (sameBits (buffer.getReadPointer (1), input.getReadPointer (1), n)) << tag;
        }
        else
        {
            EXPECT_TRUE (sameBits (buffer.getReadPointer (0), expected.data(), n)) << tag;
            EXPECT_TRUE (sameBits (buffer.getReadPointer (1), expected.data(), n)) << tag;
        }
    }
}

TEST (BlockProcessing, AnalysisSeesTheInputBeforeTheFoldDown)
{
    MivraProcessor p;
    setRaw (p, "mono", 1.0f);
    prepare (p, 48000.0);
    const auto left = noise (48000, 8);
    std::vector<float> right (left);
    for (auto& x : right)
        x = -x;

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int start = 0; start + 512 <= (int) left.size(); start += 512)
    {
        buffer.copyFrom (0, 0, left.data() + start, 512);
        buffer.copyFrom (1, 0, right.data() + start, 512);
        p.processBlock (buffer, midi);
        ASSERT_EQ (buffer.getMagnitude (0, 512), 0.0f);
    }
    for (int b = 0; b < MivraAnalyzer::numBands; ++b)
        EXPECT_NEAR (p.analyzer.bandCorrelation[(size_t) b], -1.0f, 1e-5f);
}

TEST (BlockProcessing, FramesAreCountedAcrossOddBlockSizes)
{
    // Hop 512 with 100-sample blocks: the seeding frame falls on the 12th sample of the 6th
    // block, the first publication on the 24th sample of the 11th. A frame that took the sample
    // after its own would see the pulse placed there.
    struct Case
    {
        int block, sampleInBlock;
        bool seeding;
    };
    for (const auto& c : { Case { 6, 12, true }, Case { 11, 24, false } })
    {
        float magnitudeWithout = 0.0f, magnitudeWith = 0.0f;
        for (bool pulseAfter : { false, true })
        {
            MivraProcessor p;
            prepare (p, 44100.0, 100);
            juce::AudioBuffer<float> buffer (2, 100);
            juce::MidiBuffer midi;

            for (int block = 1; block <= c.block; ++block)
            {
                buffer.clear();
                if (block == c.block)
                {
                    buffer.setSample (0, c.sampleInBlock - 1, 1000.0f); // the frame's newest sample
                    if (pulseAfter)
                        buffer.setSample (0, c.sampleInBlock, 1000.0f);
                }
                const bool seededBefore = ! p.analyzer.firstFrame;
                const int publishedBefore = p.analyzer.publishedNumBins;
                p.processBlock (buffer, midi);

                if (block < c.block)
                {
                    EXPECT_EQ (! p.analyzer.firstFrame, c.seeding ? false : block >= 6) << "block " << block;
                    EXPECT_EQ (p.analyzer.publishedNumBins, 0) << "block " << block;
                }
                else
                {
                    EXPECT_FALSE (seededBefore && c.seeding);
                    EXPECT_EQ (publishedBefore, 0);
                    EXPECT_FALSE (p.analyzer.firstFrame);
                    EXPECT_EQ (p.analyzer.publishedNumBins, c.seeding ? 0 : 1025);
                }
            }

            // The seeding frame leaves its magnitude in the work array; a publication publishes it.
            const float m = c.seeding ? p.analyzer.workMagnitude[0] : p.analyzer.magnitudeSpectrum[0].load();
            (pulseAfter ? magnitudeWith : magnitudeWithout) = m;
        }
        EXPECT_GT (magnitudeWithout, std::sqrt (1e-10f)) << "block " << c.block; // the pulse was in
        EXPECT_EQ (magnitudeWith, magnitudeWithout) << "block " << c.block;      // the next was not
    }
}

namespace
{
/** A processor at 44.1 kHz fed frame by frame with identical (+1) or inverted (-1) noise. */
struct HoldRig
{
    MivraProcessor p;
    juce::AudioBuffer<float> buffer { 2, 512 };
    juce::MidiBuffer midi;
    juce::Random random { 9 };

    explicit HoldRig (float hold)
    {
        setRaw (p, "smooth", 50.0f);
        setRaw (p, "hold", hold);
        prepare (p, 44100.0);
    }

    void frames (int count, bool inverted)
    {
        for (int f = 0; f < count; ++f)
        {
            for (int i = 0; i < 512; ++i)
            {
                const float x = random.nextFloat() - 0.5f;
                buffer.setSample (0, i, x);
                buffer.setSample (1, i, inverted ? -x : x);
            }
            p.processBlock (buffer, midi);
        }
    }

    float band (int b = 20) const { return p.analyzer.bandCorrelation[(size_t) b]; }
    float held (int b = 20) const { return p.analyzer.heldBandCorrelation[(size_t) b]; }
};
} // namespace

TEST (BlockProcessing, HeldMinimumRisesAfterHoldFramesByOneHundredthPerFrame)
{
    HoldRig rig (0.1f);
    rig.frames (40, true);
    EXPECT_EQ (rig.p.analyzer.holdFrames, 8);
    ASSERT_NEAR (rig.held(), -1.0f, 1e-5f);

    // Every steady frame counted towards the hold, so the rise starts at once: 0.01 per frame,
    // held back by the band while the frames still hold the inverted audio.
    float previous = rig.held();
    int freeRises = 0;
    for (int f = 1; f <= 20; ++f)
    {
        rig.frames (1, false);
        EXPECT_FLOAT_EQ (rig.held(), std::min (previous + 0.01f, rig.band())) << "frame " << f;
        freeRises += rig.held() == previous + 0.01f ? 1 : 0;
        previous = rig.held();
    }
    EXPECT_GE (freeRises, 10); // the band soon left it behind

    // While the band falls every frame is a new low (the frames still hold the falling audio
    // for a few hops after the switch back); after the last one the held value waits eight
    // frames and rises on the ninth.
    rig.frames (40, false);
    rig.frames (10, true);
    std::vector<float> held { rig.held() };
    for (int f = 0; f < 30; ++f)
    {
        rig.frames (1, false);
        held.push_back (rig.held());
    }
    size_t lastLow = 0;
    for (size_t f = 1; f < held.size(); ++f)
        if (held[f] < held[f - 1])
            lastLow = f;
    ASSERT_LT (lastLow, 8u);
    for (size_t f = lastLow + 1; f <= lastLow + 8; ++f)
        EXPECT_EQ (held[f], held[lastLow]) << "frame " << f - lastLow << " after the last low";
    EXPECT_FLOAT_EQ (held[lastLow + 9], held[lastLow] + 0.01f);
}

TEST (BlockProcessing, HoldOfThirtySecondsAndAbove29_95NeverReleases)
{
    for (float hold : { 29.95f, 30.0f })
    {
        HoldRig rig (hold);
        rig.frames (40, true);
        rig.frames (400, false);
        EXPECT_NEAR (rig.band(), 1.0f, 1e-4f);
        EXPECT_NEAR (rig.held(), -1.0f, 1e-5f) << hold;
        EXPECT_EQ (rig.p.analyzer.holdFrames, INT_MAX);
    }
}

TEST (BlockProcessing, HoldZeroFreezesAtTheCurrentValuesAndResumesFromThem)
{
    HoldRig rig (3.0f);
    rig.frames (40, true);
    rig.frames (6, false); // half-way back up: the band is between -1 and +1
    const auto bandsAtOff = bandValues (rig.p);

    setRaw (rig.p, "hold", 0.0f);
    rig.frames (1, false);
    EXPECT_EQ (rig.p.analyzer.workHeldBandCorrelation[20], bandsAtOff[20]);

    rig.frames (30, true);
    rig.frames (30, false);
    EXPECT_EQ (heldValues (rig.p), bandsAtOff); // frozen while off

    setRaw (rig.p, "hold", 3.0f);
    rig.frames (80, true);
    EXPECT_NEAR (rig.held(), -1.0f, 1e-5f); // lowered from the frozen value again
}

TEST (BlockProcessing, ZeroSampleBlocksChangeOnlyTheParameterFields)
{
    MivraProcessor p;
    prepare (p, 48000.0);
    auto buffer = stereoNoise (1000, 10);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    p.cpuLoadPercent = 42.0f;
    const int write = p.analyzer.fifoWriteIndex, hop = p.analyzer.hopCounter;

    setRaw (p, "smooth", 1000.0f);
    setRaw (p, "hold", 0.0f);
    juce::AudioBuffer<float> empty (2, 0);
    p.processBlock (empty, midi);

    EXPECT_EQ (p.analyzer.smoothingMs, 1000.0f);
    EXPECT_FALSE (p.analyzer.holdActive);
    EXPECT_EQ (p.cpuLoadPercent, 42.0f);
    EXPECT_EQ (p.analyzer.fifoWriteIndex, write);
    EXPECT_EQ (p.analyzer.hopCounter, hop);
}

TEST (BlockProcessing, OneChannelBuffersAreLeftAlone)
{
    MivraProcessor p;
    prepare (p, 48000.0);
    setRaw (p, "smooth", 1000.0f);
    setRaw (p, "mono", 1.0f);
    p.cpuLoadPercent = 42.0f;

    juce::AudioBuffer<float> buffer (1, 600);
    const auto l = noise (600, 11);
    buffer.copyFrom (0, 0, l.data(), 600);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);

    EXPECT_TRUE (sameBits (buffer.getReadPointer (0), l.data(), 600));
    EXPECT_EQ (p.analyzer.smoothingMs, 300.0f); // no parameter was read
    EXPECT_EQ (p.analyzer.hopCounter, 0);
    EXPECT_EQ (p.cpuLoadPercent, 42.0f);
}

TEST (BlockProcessing, BypassFreezesTheSnapshotAndTheCpuFigure)
{
    MivraProcessor p;
    prepare (p, 48000.0);
    const auto l = noise (48000, 12), r = noise (48000, 13);
    processInBlocks (p, l, r, 512);
    p.cpuLoadPercent = 42.0f;
    processInBlocks (p, l, r, 512);
    EXPECT_NE (p.cpuLoadPercent, 42.0f); // measured again (the clock may tick in microseconds)
    p.cpuLoadPercent = 42.0f;
    const auto bands = bandValues (p);

    setRaw (p, "bypass", 1.0f);
    setRaw (p, "smooth", 800.0f);
    processInBlocks (p, r, l, 512);
    EXPECT_EQ (p.cpuLoadPercent, 42.0f);
    EXPECT_EQ (bandValues (p), bands);
    EXPECT_EQ (p.analyzer.smoothingMs, 800.0f); // the parameter fields still follow

    setRaw (p, "bypass", 0.0f);
    processInBlocks (p, r, l, 512);
    EXPECT_NE (bandValues (p), bands);
}

TEST (BlockProcessing, ProcessingBeforePrepareOrAfterReleaseIsSafe)
{
    MivraProcessor unprepared;
    auto buffer = stereoNoise (5000, 14);
    juce::MidiBuffer midi;
    unprepared.processBlock (buffer, midi); // no engine yet: the rings fill, nothing is analysed
    EXPECT_EQ (unprepared.analyzer.publishedNumBins, 0);

    MivraProcessor p;
    prepare (p, 44100.0);
    const auto l = noise (44100, 15);
    processInBlocks (p, l, l, 512);
    p.releaseResources();
    EXPECT_EQ (p.analyzer.heldBandCorrelation[0], 1.0f);
    processInBlocks (p, l, l, 512);
    EXPECT_EQ (p.analyzer.publishedNumBins, 1025);
    EXPECT_NEAR (p.analyzer.overallCorrelation, 1.0f, 1e-6f);
}

TEST (BlockProcessing, OddSampleRatesStayInRange)
{
    // Rates no host should send still give bounded results: the band table may then reach past
    // the bins, and the frame must never read beyond them.
    for (double sr : { 1.0, 8000.0, 22050.0, 48000.5, 384000.0, 768000.0 })
    {
        MivraProcessor p;
        prepare (p, sr);
        const auto l = noise (40000, 16), r = noise (40000, 17);
        processInBlocks (p, l, r, 333);

        EXPECT_EQ (p.analyzer.publishedNumBins, p.analyzer.numBins) << sr;
        for (int b = 0; b < MivraAnalyzer::numBands; ++b)
        {
            const float v = p.analyzer.bandCorrelation[(size_t) b];
            EXPECT_TRUE (v >= -1.0f && v <= 1.0f) << sr << " Hz, band " << b << ": " << v;
        }
        EXPECT_LT (std::abs (p.analyzer.overallCorrelation.load()), 0.2f) << sr; // independent noise
    }
}

TEST (BlockProcessing, UnusableRatesAnalyseAsTheFallbackRate)
{
    // The host's rate (which the CPU figure divides by) is as unusable as the analyzer's was:
    // the figure stays a number, the audio passes untouched and the analysis runs as at 44.1 kHz.
    for (double sr : { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity() })
    {
        MivraProcessor p;
        prepare (p, sr);
        auto buffer = stereoNoise (30000, 18);
        const auto input = buffer;
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);

        EXPECT_TRUE (sameBits (buffer.getReadPointer (0), input.getReadPointer (0), 30000)) << sr;
        EXPECT_TRUE (sameBits (buffer.getReadPointer (1), input.getReadPointer (1), 30000)) << sr;
        EXPECT_TRUE (std::isfinite (p.cpuLoadPercent.load())) << sr;
        EXPECT_EQ (p.analyzer.publishedNumBins, 1025) << sr;
        for (int b = 0; b < MivraAnalyzer::numBands; ++b)
        {
            const float v = p.analyzer.bandCorrelation[(size_t) b];
            EXPECT_TRUE (v >= -1.0f && v <= 1.0f) << sr << " Hz, band " << b << ": " << v;
        }
    }
}

} // namespace nolt::mivra
