// How long the input has carried signal, against a silence floor in dBFS that holds at every rate
// and FFT size, for either channel alone.
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nolt::mivra
{

namespace
{
using processorTest::prepare;
using processorTest::processInBlocks;

TEST (SignalPresence, EitherChannelAtTheFloorCarriesSignal)
{
    const auto floor = MivraAnalyzer::silenceFloorMeanSquare;
    const struct
    {
        float left, right;
        bool signal;
    } cases[] = {
        { 0.0f, 0.0f, false },
        { floor * 0.99f, floor * 0.99f, false },
        { floor, 0.0f, true },
        { 0.0f, floor, true },
        { 1.0f, 1.0f, true },
        { std::nanf (""), 0.0f, false },
        { std::nanf (""), floor, true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (MivraAnalyzer::carriesSignal (c.left, c.right), c.signal) << c.left << " / " << c.right;
}

/** A second and a half of a test signal at an RMS level in dBFS, in the left, right or both channels. */
float signalSecondsAfter (double rate, const char* kind, float levelDb, bool left, bool right)
{
    MivraProcessor p;
    prepare (p, rate);
    const int n = (int) (rate * 1.5);
    const auto rms = std::pow (10.0f, levelDb / 20.0f);
    juce::Random random (11);
    std::vector<float> signal ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        // Uniform noise in [-1, 1) has an RMS of 1 / sqrt (3); a sine's is its peak / sqrt (2).
        signal[(size_t) i] =
            juce::String (kind) == "noise"
                ? rms * std::sqrt (3.0f) * (random.nextFloat() * 2.0f - 1.0f)
                : rms * std::sqrt (2.0f) * std::sin ((float) (juce::MathConstants<double>::twoPi * 1000.0 * i / rate));
    }
    const std::vector<float> silence ((size_t) n, 0.0f);
    processInBlocks (p, left ? signal : silence, right ? signal : silence, 512);
    return p.analyzer.signalSeconds;
}

TEST (SignalPresence, TheFloorIsTheSameAtEveryRateForEitherChannel)
{
    for (const double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        for (const char* kind : { "noise", "sine" })
        {
            for (const auto& [left, right] : { std::pair { true, true }, { true, false }, { false, true } })
            {
                SCOPED_TRACE (juce::String (rate) + " Hz " + kind + (left ? " left" : "") + (right ? " right" : ""));
                // The smoothed powers start from the empty rings: the level takes a few smoothing
                // times (300 ms each) to come within a fraction of a dB of the signal's.
                EXPECT_GT (signalSecondsAfter (rate, kind, MivraAnalyzer::silenceFloorDbfs + 0.5f, left, right), 0.0f);
                EXPECT_EQ (signalSecondsAfter (rate, kind, MivraAnalyzer::silenceFloorDbfs - 0.5f, left, right), 0.0f);
            }
        }
    }
}

TEST (SignalPresence, SecondsCountUnbrokenSignalFromTheFirstPublishedFrame)
{
    MivraProcessor p;
    prepare (p, 48000.0);
    auto& a = p.analyzer;
    EXPECT_EQ (a.signalSeconds, 0.0f);

    // Two seconds of noise: every frame from the second on (the first seeds) adds a hop.
    const auto noise = processorTest::noise (96000, 3);
    processInBlocks (p, noise, noise, 512);
    const int frames = 96000 / 512;
    EXPECT_NEAR (a.signalSeconds, (float) (frames - 1) * 512.0f / 48000.0f, 1e-3f);

    // Digital silence: the smoothed powers decay through the floor (60 dB below the noise, in
    // about 14 smoothing times of 300 ms), and the count starts again.
    const std::vector<float> silence (6 * 48000, 0.0f);
    processInBlocks (p, silence, silence, 512);
    EXPECT_EQ (a.signalSeconds, 0.0f);
    processInBlocks (p, noise, noise, 512);
    EXPECT_NEAR (a.signalSeconds, (float) frames * 512.0f / 48000.0f, 1e-3f);

    // A reset forgets it; bypass freezes it with the rest of the snapshot.
    p.releaseResources();
    EXPECT_EQ (a.signalSeconds, 0.0f);
    processInBlocks (p, noise, noise, 512);
    const float before = a.signalSeconds;
    processorTest::setRaw (p, "bypass", 1.0f);
    processInBlocks (p, silence, silence, 512);
    EXPECT_EQ (a.signalSeconds, before);
}
} // namespace

} // namespace nolt::mivra
