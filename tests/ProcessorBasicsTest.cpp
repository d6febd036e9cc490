/*
 * Checks MivraProcessor's fixed identity, its single program, the analyzer's values at
 * construction, and how prepareToPlay and releaseResources clear the analyzer. Each test builds a
 * fresh processor, so no state carries from one test to another.
 */
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace nolt::mivra
{

TEST (ProcessorBasics, IdentityAndPrograms)
{
    MivraProcessor p;
    EXPECT_EQ (p.getName(), "NOLT MIVRA");
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p.getLatencySamples(), 0);

    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    // Hosts list the single program and reject an unnamed one.
    EXPECT_FALSE (p.getProgramName (0).isEmpty());
    // An index outside the single program is ignored, and the current program stays 0.
    p.setCurrentProgram (5);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    // Renaming has no effect, and the program keeps the name Default.
    p.changeProgramName (0, "Renamed");
    EXPECT_EQ (p.getProgramName (0), "Default");
}

TEST (ProcessorBasics, ConstructionValuesBeforeFirstPrepare)
{
    MivraProcessor p;
    EXPECT_FLOAT_EQ (p.uiScaleFactor, 1.0f);
    EXPECT_FLOAT_EQ (p.cpuLoadPercent, 0.0f);
    EXPECT_EQ (p.apvts.state.getType().toString(), "NOLT_MIVRA_PARAMS");
    // Before prepareToPlay there is no FFT engine. The hold and smoothing values here are
    // construction defaults, which prepare recomputes from the rate, as the last test shows.
    EXPECT_EQ (p.analyzer.fft, nullptr);

    const auto& a = p.analyzer;
    EXPECT_EQ ((int) a.fftSize, 2048);
    EXPECT_EQ (a.numBins, 1025);
    EXPECT_EQ (a.hopSize, 512);
    EXPECT_EQ (a.holdFrames, 180);
    EXPECT_TRUE (a.holdActive);
    EXPECT_FLOAT_EQ (a.smoothingCoeff, 0.15f);
    EXPECT_FLOAT_EQ (a.overallCorrelation, 1.0f);
    EXPECT_EQ ((int) a.publishedNumBins, 0);
    for (int b = 0; b < MivraAnalyzer::numBands; ++b)
    {
        EXPECT_FLOAT_EQ (a.bandCorrelation[(size_t) b], 0.0f);
        // At construction the held minima start at 0, while a reset sets them to 1.
        EXPECT_FLOAT_EQ (a.heldBandCorrelation[(size_t) b], 0.0f);
    }
}

TEST (ProcessorBasics, PrepareResetAndReleaseSemantics)
{
    MivraProcessor p;
    p.prepareToPlay (44100.0, 512);
    auto& a = p.analyzer;
    ASSERT_NE (a.fft, nullptr);

    // The prepare, release and second-prepare checks all share this, so each is held to the same
    // cleared state.
    const auto checkReset = [&a]
    {
        EXPECT_FLOAT_EQ (a.overallCorrelation, 1.0f);
        EXPECT_EQ ((int) a.publishedNumBins, 0);
        EXPECT_TRUE (a.firstFrame);
        EXPECT_EQ (a.fifoWriteIndex, 0);
        EXPECT_EQ (a.hopCounter, 0);
        for (int b = 0; b < MivraAnalyzer::numBands; ++b)
        {
            EXPECT_FLOAT_EQ (a.bandCorrelation[(size_t) b], 0.0f);
            EXPECT_FLOAT_EQ (a.heldBandCorrelation[(size_t) b], 1.0f);
            EXPECT_FLOAT_EQ (a.workHeldBandCorrelation[(size_t) b], 1.0f);
            EXPECT_EQ (a.holdCounters[(size_t) b], 0);
        }
    };
    checkReset();

    // Dirty the running state, then release: the analysis clears, the engine and bands stay.
    a.fifoLeft[10] = 0.5f;
    a.fifoWriteIndex = 77;
    a.firstFrame = false;
    a.heldBandCorrelation[3] = -0.5f;
    a.workHeldBandCorrelation[3] = -0.5f;
    a.powerLeft[4] = 2.0f;
    a.publishedNumBins = 1025;
    // These are kept to show that release clears the buffers in place without freeing the engine
    // or moving the band boundaries.
    const auto* engine = a.fft.get();
    const int band14Start = a.bandStartBin[14];

    p.releaseResources();
    checkReset();
    EXPECT_EQ (a.fft.get(), engine);
    EXPECT_EQ (a.bandStartBin[14], band14Start);
    EXPECT_FLOAT_EQ (a.fifoLeft[10], 0.0f);
    EXPECT_FLOAT_EQ (a.powerLeft[4], 0.0f);

    // A second prepare at the same rate makes a new engine and clears again.
    a.heldBandCorrelation[3] = -0.5f;
    // The held value dirtied just above must read 1 again after this call, which shows that
    // prepare resets the analysis as well as release.
    p.prepareToPlay (44100.0, 512);
    checkReset();
    ASSERT_NE (a.fft, nullptr);
}

TEST (ProcessorBasics, PrepareDerivesHoldAndSmoothingFromTheRate)
{
    struct Case
    {
        double sr;
        int holdFrames;
        float coeff;
    };
    // The expected hold counts rise with the rate almost in proportion (258 to 281, against 44100
    // to 48000), while the coefficient falls.
    const Case cases[] = {
        { 44100.0, 258, 0.0379f },
        { 48000.0, 281, 0.0349f },
    };
    for (const auto& c : cases)
    {
        MivraProcessor p;
        p.prepareToPlay (c.sr, 256);
        EXPECT_EQ (p.analyzer.holdFrames, c.holdFrames) << c.sr;
        EXPECT_NEAR (p.analyzer.smoothingCoeff, c.coeff, 2.0e-4f) << c.sr;
    }
}

} // namespace nolt::mivra
