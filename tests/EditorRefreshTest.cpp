#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nolt::mivra
{

using editorTest::EditorRig;
using editorTest::setNormalised;
using processorTest::setRaw;

namespace
{
constexpr int numBands = MivraAnalyzer::numBands;

TEST (EditorRefreshTest, FirstTickCopiesThenSmooths)
{
    EditorRig rig;
    auto& e = *rig.editor;
    auto& a = rig.processor->analyzer;

    for (int i = 0; i < numBands; ++i)
        a.bandCorrelation[(size_t) i] = (float) i / 40.0f - 0.5f;
    a.overallCorrelation = 0.25f;
    rig.publishLevel (1.0f);
    rig.tick();

    for (int i = 0; i < numBands; ++i)
    {
        EXPECT_EQ (parts (e).fastCorrelation[i], (float) i / 40.0f - 0.5f);
        EXPECT_EQ (parts (e).slowCorrelation[i], (float) i / 40.0f - 0.5f);
        EXPECT_EQ (parts (e).display.correlation[i], parts (e).fastCorrelation[i]);
    }
    EXPECT_EQ (parts (e).slowOverallCorrelation, 0.25f);
    EXPECT_EQ (parts (e).smoothedOverallCorrelation, 0.25f);
    EXPECT_EQ (parts (e).display.numBands, 40);

    // The slow smoothing starts as an average: the second value weighs about as much as the
    // first, not by the 2 s coefficient alone.
    rig.publish (1.0f, 1.0f, 1.0f);
    rig.tick();
    const auto c = 1.0f - std::exp (-(1.0f / 30.0f) / 2.0f);
    const auto second = 1.0f / (2.0f - c);
    EXPECT_NEAR (parts (e).fastCorrelation[0], -0.5f + 1.5f * 0.2f, 1e-6f);
    EXPECT_NEAR (parts (e).slowCorrelation[0], -0.5f + 1.5f * second, 1e-6f);
    EXPECT_NEAR (parts (e).slowOverallCorrelation, 0.25f + 0.75f * second, 1e-6f);
}

TEST (EditorRefreshTest, AudioIsSettledSignalWhateverItsCorrelation)
{
    // Band and overall values of 0 are what a one-sided source reads: with signal they count.
    // clang-format off
    const struct
    {
        float signalSeconds;
        bool audio;
    } cases[] = {
        { 0.0f, false }, // silent
        { 0.01f, false }, // signal, not yet settled
        { 1.49f, false },
        { 1.5f, true },
        { MivraAnalyzer::maxSignalSeconds, true },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        EditorRig rig;
        rig.publish (0.0f, 0.0f, 0.0f);
        rig.processor->analyzer.signalSeconds = c.signalSeconds;
        rig.tick (3);
        EXPECT_EQ (parts (*rig.editor).hasAudio, c.audio) << c.signalSeconds;
    }

    // A freshly reset analyzer (nothing analysed yet, overall 1) and a silent one both wait.
    EditorRig fresh;
    fresh.tick (3);
    EXPECT_FALSE (parts (*fresh.editor).hasAudio);

    EditorRig silent;
    silent.publish (0.5f, 0.5f, 0.5f);
    silent.publishLevel (1.0e-5f); // the analyzer's guard alone
    silent.tick (3);
    EXPECT_FALSE (parts (*silent.editor).hasAudio);
}

TEST (EditorRefreshTest, SignalStartingRestartsTheSlowState)
{
    EditorRig rig;
    auto& e = *rig.editor;
    auto& a = rig.processor->analyzer;
    rig.publish (0.9f, 0.9f, 0.9f);
    a.signalSeconds = 0.3f;
    rig.tick (10); // gathered while settling, then broken off
    rig.publishSilence();
    rig.tick();
    ASSERT_FALSE (parts (e).hasAudio);

    // Signal starts again: the slow state starts from its first values, not from before.
    rig.publish (-0.6f, 0.0f, -0.4f);
    a.signalSeconds = 0.01f;
    rig.tick();
    EXPECT_FALSE (parts (e).hasAudio);
    EXPECT_EQ (parts (e).slowCorrelation[5], -0.6f);
    EXPECT_EQ (parts (e).slowOverallCorrelation, -0.4f);

    // Settled: the first verdict judges everything gathered since the start, on equal terms.
    rig.publish (0.2f, 0.0f, 0.2f);
    a.signalSeconds = 1.5f;
    rig.tick();
    EXPECT_TRUE (parts (e).hasAudio);
    // The mean of -0.6 and 0.2, the older weighted by the 2 s smoothing's (1 - c) per tick.
    const auto older = std::exp (-(1.0f / 30.0f) / 2.0f);
    EXPECT_NEAR (parts (e).slowCorrelation[5], (-0.6f * older + 0.2f) / (older + 1.0f), 1e-6f);
}

TEST (EditorRefreshTest, VisibleRangeFollowsPresetOrAutoZoom)
{
    // Zoom 100 around 1000 Hz gives about 708..1413 Hz, whatever the range.
    for (float range : { 0.0f, 0.5f, 1.0f })
    {
        EditorRig rig;
        auto& a = rig.processor->analyzer;
        setNormalised (*rig.processor, "range", range);
        setRaw (*rig.processor, "zoom", 100.0f);
        for (int i = 0; i < numBands; ++i)
            a.bandCentreHz[(size_t) i] = 1000.0f;
        rig.publish (0.5f, 0.5f, 0.5f);
        rig.tick (2); // the first tick sets its range before it finds the settled signal
        EXPECT_NEAR (parts (*rig.editor).display.minFreq, 707.9f, 1.0f) << range;
        EXPECT_NEAR (parts (*rig.editor).display.maxFreq, 1412.5f, 1.0f) << range;
        EXPECT_NEAR (parts (*rig.editor).zoomCentreHz, 1000.0f, 0.01f);
    }

    // The centre moves 5 % per tick towards the band with the lowest held value.
    {
        EditorRig rig;
        auto& a = rig.processor->analyzer;
        setRaw (*rig.processor, "zoom", 100.0f);
        for (int i = 0; i < numBands; ++i)
            a.bandCentreHz[(size_t) i] = 100.0f + 100.0f * (float) i;
        rig.publish (0.5f, 0.5f, 0.5f);
        a.heldBandCorrelation[19] = -0.3f; // 2000 Hz
        rig.tick (2);
        EXPECT_NEAR (parts (*rig.editor).zoomCentreHz, 1000.0f + (2000.0f - 1000.0f) * 0.05f, 0.01f);
    }

    // "zoom" 0.1 behaves as off: the preset applies on every tick, over a wheel zoom too.
    {
        EditorRig rig;
        setRaw (*rig.processor, "zoom", 0.1f);
        setNormalised (*rig.processor, "range", 0.0f);
        rig.publish (0.5f, 0.5f, 0.5f);
        rig.tick (2);
        parts (*rig.editor).display.minFreq = 50.0f;
        rig.tick();
        EXPECT_FLOAT_EQ (parts (*rig.editor).display.minFreq, 20.0f);
        EXPECT_FLOAT_EQ (parts (*rig.editor).display.maxFreq, 500.0f);
    }

    // Before audio, zoom on: the range stays as it was.
    {
        EditorRig rig;
        setRaw (*rig.processor, "zoom", 100.0f);
        rig.publishSilence();
        parts (*rig.editor).display.minFreq = 123.0f;
        parts (*rig.editor).display.maxFreq = 4567.0f;
        rig.tick (5);
        EXPECT_FALSE (parts (*rig.editor).hasAudio);
        EXPECT_FLOAT_EQ (parts (*rig.editor).display.minFreq, 123.0f);
        EXPECT_FLOAT_EQ (parts (*rig.editor).display.maxFreq, 4567.0f);
    }
}

TEST (EditorRefreshTest, ScoreAndZoneFromTheSlowState)
{
    const struct
    {
        float band, overall;
        const char* zone;
        juce::uint32 colour;
    } cases[] = {
        { 0.8f, 0.8f, "MONO SAFE", 0xff66dfba },
        { 0.8f, 0.1f, "REVIEW MIX", 0xffff9500 },
        { 0.0f, 0.5f, "REVIEW MIX", 0xffff9500 },
        { -0.8f, -0.8f, "PHASE ISSUES", 0xffff6b6b },
    };

    for (const auto& c : cases)
    {
        EditorRig rig;
        rig.publish (c.band, c.band, c.overall);
        rig.tick();
        EXPECT_NEAR (parts (*rig.editor).monoScore, (c.band + 1.0f) * 50.0f, 1e-3f);
        EXPECT_EQ (parts (*rig.editor).zoneText, juce::String (c.zone));
        EXPECT_EQ (parts (*rig.editor).zoneColour.getARGB(), c.colour);
    }
}

TEST (EditorRefreshTest, CpuLabelForConstantLoad)
{
    EditorRig rig;
    auto& e = *rig.editor;
    rig.processor->cpuLoadPercent = 60.0f;

    const struct
    {
        int tick;
        const char* text;
        juce::uint32 colour;
    } writes[] = { { 15, "CPU  22%", 0xff847f7c },
                   { 30, "CPU  35%", 0xff847f7c },
                   { 45, "CPU  44%", 0xff847f7c },
                   { 60, "CPU  50%", 0xffff8844 } };

    int tick = 0;
    for (const auto& w : writes)
    {
        while (tick < w.tick - 1)
        {
            rig.tick();
            ++tick;
        }
        const auto before = parts (e).cpuLabel.getText();
        rig.tick();
        ++tick;
        EXPECT_NE (parts (e).cpuLabel.getText(), before) << tick;
        EXPECT_EQ (parts (e).cpuLabel.getText(), juce::String (w.text)) << tick;
        EXPECT_EQ (parts (e).cpuLabel.findColour (juce::Label::textColourId).getARGB(), w.colour) << tick;
    }
}

TEST (EditorRefreshTest, IssueLogSwitchAppliesOnTheNextTick)
{
    EditorRig rig;
    auto& e = *rig.editor;
    auto& overlay = parts (e).issueLogPanel.overlay();

    setNormalised (*rig.processor, "show_issue_log", 1.0f);
    EXPECT_FALSE (overlay.isVisible());
    rig.tick();
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_TRUE (parts (e).issueLogPanel.isShown());
    EXPECT_TRUE (parts (e).display.showIssueLog);

    setNormalised (*rig.processor, "show_issue_log", 0.0f);
    EXPECT_TRUE (overlay.isVisible());
    rig.tick();
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FALSE (parts (e).display.showIssueLog);
}

TEST (EditorRefreshTest, LogClockAndAcceptedAdviceReachTheLog)
{
    EditorRig rig;
    auto& e = *rig.editor;
    auto& a = rig.processor->analyzer;
    for (int i = 0; i < numBands; ++i)
        a.bandCentreHz[(size_t) i] = 30.0f * std::pow (700.0f, (float) i / 39.0f);

    // Waiting first: the waiting text replaces the opening text on the first silent tick.
    rig.publishSilence();
    rig.tick();
    EXPECT_EQ (parts (e).advice.adviceText, "waiting for audio. play something to start.");
    EXPECT_EQ (parts (e).logTicks, 1);

    // A red bass problem: accepted once 45 ticks have passed since the editor opened.
    rig.publish (0.9f, 0.9f, 0.9f);
    a.bandCorrelation[3] = -0.9f;
    rig.tick (43);
    EXPECT_TRUE (parts (e).issueLog.entries.empty());
    rig.tick();
    ASSERT_EQ (parts (e).issueLog.entries.size(), 1u);
    const auto& entry = parts (e).issueLog.entries.front();
    EXPECT_EQ (entry.text, parts (e).advice.adviceText);
    EXPECT_EQ (entry.key, 8); // bass, phase cancellation
    EXPECT_EQ (entry.time, 45 / 30);
    EXPECT_TRUE (parts (e).advice.adviceText.startsWith ("phase cancel around "));
    EXPECT_EQ (parts (e).advice.adviceColour.getARGB(), 0xffff4444u);

    // The same situation on the following ticks adds nothing.
    rig.tick (100);
    EXPECT_EQ (parts (e).issueLog.entries.size(), 1u);
    EXPECT_EQ (parts (e).issueLog.entries.front().count, 1);
}
} // namespace

} // namespace nolt::mivra
