// Verdicts on material a mix engineer plays: hard-panned sources, every common rate, and the
// first seconds after the audio starts.
#include "EditorSessionSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nolt::mivra
{

namespace
{
using editorTest::CorrelatedMix;
using editorTest::InvertedBassMix;
using editorTest::OneSidedNoise;
using editorTest::Session;
using editorTest::StereoSource;

constexpr juce::uint32 red = 0xffff4444;

/** What the window shows that the user reads as a verdict. */
struct Verdict
{
    explicit Verdict (MivraEditor& e)
        : hasAudio (parts (e).hasAudio), score (parts (e).monoScore), zone (parts (e).zoneText),
          advice (parts (e).advice.adviceText), logEntries (parts (e).issueLog.entries.size())
    {}

    bool operator== (const Verdict& o) const
    {
        return hasAudio == o.hasAudio && score == o.score && zone == o.zone && advice == o.advice
               && logEntries == o.logEntries;
    }

    bool hasAudio;
    float score;
    juce::String zone, advice;
    size_t logEntries;
};

std::ostream& operator<< (std::ostream& os, const Verdict& v)
{
    return os << (v.hasAudio ? "audio, " : "waiting, ") << v.score << " % " << v.zone << ", \"" << v.advice << "\", "
              << v.logEntries << " logged";
}

/** White noise, the same in both channels, at an RMS level. */
StereoSource monoNoise (juce::Random& random, float rmsLevel)
{
    return [&random, gain = rmsLevel * std::sqrt (3.0f)] (float& l, float& r)
    { l = r = gain * (random.nextFloat() * 2.0f - 1.0f); };
}

/** Independent white noise in each channel at an RMS level: a console's noise floor. */
StereoSource independentNoise (juce::Random& random, float rmsLevel)
{
    return [&random, gain = rmsLevel * std::sqrt (3.0f)] (float& l, float& r)
    {
        l = gain * (random.nextFloat() * 2.0f - 1.0f);
        r = gain * (random.nextFloat() * 2.0f - 1.0f);
    };
}

float dbfs (float db)
{
    return std::pow (10.0f, db / 20.0f);
}

TEST (EditorVerdict, OneSidedSourcesAreJudgedAlikeOnEitherSide)
{
    for (const float level : { -66.0f, -20.0f, -3.0f })
    {
        SCOPED_TRACE (juce::String (level) + " dBFS");
        Session left, right;
        OneSidedNoise leftOnly (true, dbfs (level), 5), rightOnly (false, dbfs (level), 5);
        ASSERT_TRUE (left.run (240, leftOnly.source()));
        right.run (240, rightOnly.source());

        // The correlation of a signal with silence reads 0: the score's middle, and a broad
        // decorrelation that cancels nothing.
        const Verdict l (*left.rig.editor), r (*right.rig.editor);
        EXPECT_TRUE (l.hasAudio);
        EXPECT_EQ (l, r);
        EXPECT_NEAR (l.score, 50.0f, 0.01f);
        EXPECT_EQ (l.zone, "REVIEW MIX");
        EXPECT_EQ (parts (*left.rig.editor).advice.lastAdviceKey, 21) << l.advice;
    }
}

TEST (EditorVerdict, AOneSidedStretchAfterAMixChangesTheVerdictAlikeOnEitherSide)
{
    Session left, right;
    juce::Random mixForLeft (3), mixForRight (3);
    ASSERT_TRUE (left.run (240, monoNoise (mixForLeft, 0.1f)));
    right.run (240, monoNoise (mixForRight, 0.1f));
    ASSERT_EQ (parts (*left.rig.editor).zoneText, "MONO SAFE");
    const auto entriesBefore = parts (*left.rig.editor).issueLog.entries.size();

    OneSidedNoise leftOnly (true, 0.1f, 9), rightOnly (false, 0.1f, 9);
    left.run (300, leftOnly.source());
    right.run (300, rightOnly.source());

    const Verdict l (*left.rig.editor), r (*right.rig.editor);
    EXPECT_EQ (l, r);
    EXPECT_EQ (l.zone, "REVIEW MIX");
    EXPECT_LT (l.score, 60.0f);
    EXPECT_GT (l.logEntries, entriesBefore);
}

TEST (EditorVerdict, TheFirstVerdictComesASecondAndAHalfIntoTheAudio)
{
    // The analyzer counts signal from its first published frame, a few milliseconds into the
    // audio at every rate; the window waits for a second and a half of it.
    for (const double rate : { 44100.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (juce::String (rate) + " Hz");
        Session s (rate);
        juce::Random random (23);
        ASSERT_TRUE (s.run (45, monoNoise (random, 0.1f)));
        EXPECT_FALSE (parts (*s.rig.editor).hasAudio);
        EXPECT_TRUE (parts (*s.rig.editor).issueLog.entries.empty());

        s.run (2, monoNoise (random, 0.1f));
        EXPECT_TRUE (parts (*s.rig.editor).hasAudio);
        EXPECT_EQ (parts (*s.rig.editor).zoneText, "MONO SAFE");
    }
}

// A mono mix, then a console's noise floor just below the silence floor: nothing changes. Then
// noise just above it: it is judged, and the independent channels pull the verdict down.
TEST (EditorVerdict, TheSilenceFloorIsTheSameAtEveryRate)
{
    juce::Range<float> scoresBelow;
    for (const double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        SCOPED_TRACE (juce::String (rate) + " Hz");
        Session s (rate);
        juce::Random random (17);
        ASSERT_TRUE (s.run (240, monoNoise (random, 0.1f)));
        auto& e = *s.rig.editor;
        const Verdict mix (e);
        ASSERT_EQ (mix.zone, "MONO SAFE");
        ASSERT_EQ (mix.logEntries, 1u);

        s.run (300, independentNoise (random, dbfs (MivraAnalyzer::silenceFloorDbfs - 1.0f)));
        const Verdict below (e);
        EXPECT_EQ (below.zone, mix.zone);
        EXPECT_EQ (below.advice, mix.advice);
        EXPECT_EQ (below.logEntries, mix.logEntries);
        // The mix fades into the noise above the floor for about a second, where its quiet tail
        // and the noise meet; the score takes that in, alike at every rate.
        EXPECT_NEAR (below.score, mix.score, 12.0f);
        scoresBelow =
            rate == 44100.0 ? juce::Range<float> (below.score, below.score) : scoresBelow.getUnionWith (below.score);

        s.run (240, independentNoise (random, dbfs (MivraAnalyzer::silenceFloorDbfs + 1.0f)));
        const Verdict above (e);
        EXPECT_EQ (above.zone, "REVIEW MIX") << above;
        EXPECT_LT (above.score, mix.score - 20.0f);
    }
    EXPECT_LT (scoresBelow.getLength(), 1.0f);
}

/** Plays a source for ten seconds, into a window opened with it or three seconds before it;
    returns the tick (from the audio's start) at which the advice first turned red, or -1. */
int firstRedTick (const StereoSource& source, bool openedBefore)
{
    Session s;
    if (openedBefore)
        s.runSilence (90);

    for (int t = 0; t < 300; ++t)
    {
        s.run (1, source);
        if (parts (*s.rig.editor).advice.adviceColour.getARGB() == red)
            return t;
    }
    return -1;
}

TEST (EditorVerdict, OrdinaryMixesRaiseNoRedAlarmInTheirFirstTenSeconds)
{
    // Before the analysis was left to settle, one such start in three or four named a bass
    // phase cancellation within seconds.
    for (const float correlation : { 0.5f, 0.8f })
        for (const bool pink : { false, true })
            for (const bool openedBefore : { false, true })
                for (int seed = 1; seed <= 6; ++seed)
                {
                    SCOPED_TRACE (juce::String ("correlation ") + juce::String (correlation)
                                  + (pink ? ", pink" : ", white") + (openedBefore ? ", window open before" : "")
                                  + ", seed " + juce::String (seed));
                    CorrelatedMix mix (correlation, pink, seed * 7919);
                    EXPECT_EQ (firstRedTick (mix.source(), openedBefore), -1);
                }
}

TEST (EditorVerdict, TrueFaultsTurnRedWithinThreeSeconds)
{
    for (const bool openedBefore : { false, true })
    {
        for (int seed = 1; seed <= 3; ++seed)
        {
            SCOPED_TRACE (juce::String (openedBefore ? "window open before, " : "") + "seed " + juce::String (seed));

            CorrelatedMix identical (1.0f, true, seed);
            auto mono = identical.source();
            const auto polarityInverted = [&mono] (float& l, float& r)
            {
                mono (l, r);
                r = -l;
            };
            const auto inverted = firstRedTick (polarityInverted, openedBefore);
            EXPECT_GE (inverted, 0);
            EXPECT_LE (inverted, 90);

            InvertedBassMix bass (seed * 10);
            const auto bassInverted = firstRedTick (bass.source(), openedBefore);
            EXPECT_GE (bassInverted, 0);
            EXPECT_LE (bassInverted, 90);
        }
    }
}
} // namespace

} // namespace nolt::mivra
