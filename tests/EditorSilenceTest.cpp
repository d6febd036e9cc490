// The window judges the mix only from analysed signal: nothing analysed yet, a stopped transport
// and a bypassed processor leave the score, zone, advice and issue log as they were.
#include "EditorSessionSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nolt::mivra
{

namespace
{
using editorTest::FilteredNoise;
using editorTest::InvertedBassMix;
using editorTest::Session;
using editorTest::StereoSource;

const juce::String waitingText { "waiting for audio. play something to start." };

/** Identical channels: white noise, or a bass-heavy body over a quiet broadband bed. */
struct MonoMix
{
    explicit MonoMix (bool bassHeavy) : heavy (bassHeavy) {}

    StereoSource source()
    {
        return [this] (float& l, float& r)
        {
            const auto bed = random.nextFloat() - 0.5f;
            l = r = heavy ? low.next() + 0.05f * bed : bed;
        };
    }

    bool heavy;
    FilteredNoise low { 11, true, 300.0 };
    juce::Random random { 12 };
};

/** What the window shows that the user reads as a verdict. */
struct Verdict
{
    explicit Verdict (MivraEditor& e)
        : hasAudio (parts (e).hasAudio), score (parts (e).monoScore), zone (parts (e).zoneText),
          advice (parts (e).advice.adviceText), adviceColour (parts (e).advice.adviceColour),
          logEntries (parts (e).issueLog.entries.size())
    {}

    bool hasAudio;
    float score;
    juce::String zone, advice;
    juce::Colour adviceColour;
    size_t logEntries;
};

void expectWaiting (MivraEditor& e)
{
    EXPECT_FALSE (parts (e).hasAudio);
    EXPECT_EQ (parts (e).advice.adviceText, waitingText);
    EXPECT_EQ (parts (e).advice.adviceColour.getARGB(), 0xff66dfbau);
    EXPECT_TRUE (parts (e).issueLog.entries.empty());
}

TEST (EditorSilenceTest, NothingAnalysedForTenSecondsKeepsWaiting)
{
    // A prepared processor that is given no audio: no input device, or the transport idle.
    editorTest::EditorRig rig;
    rig.tick (300);
    expectWaiting (*rig.editor);

    // The same on a processor that was never prepared.
    auto processor = std::make_unique<MivraProcessor>();
    std::unique_ptr<MivraEditor> editor (static_cast<MivraEditor*> (processor->createEditor()));
    for (int i = 0; i < 300; ++i)
        editor->timerCallback();
    expectWaiting (*editor);
}

TEST (EditorSilenceTest, BypassOnFromTheStartKeepsWaiting)
{
    Session s;
    editorTest::setNormalised (*s.rig.processor, "bypass", 1.0f);
    InvertedBassMix mix;
    EXPECT_FALSE (s.run (300, mix.source())); // nothing is analysed
    expectWaiting (*s.rig.editor);
}

TEST (EditorSilenceTest, AStoppedTransportChangesNoVerdict)
{
    for (const bool bassHeavy : { false, true })
    {
        for (const bool released : { false, true })
        {
            SCOPED_TRACE (juce::String (bassHeavy ? "bass-heavy mix" : "white mix")
                          + (released ? ", resources released" : ", digital silence"));

            // Six seconds of a mono mix: MONO SAFE, its advice shown and logged once.
            Session s;
            MonoMix mix (bassHeavy);
            ASSERT_TRUE (s.run (180, mix.source()));
            auto& e = *s.rig.editor;
            ASSERT_EQ (parts (e).zoneText, "MONO SAFE");
            ASSERT_TRUE (parts (e).advice.adviceText.startsWith ("mono safe.")) << parts (e).advice.adviceText;
            ASSERT_EQ (parts (e).issueLog.entries.size(), 1u);
            const Verdict before (e);

            // Twenty seconds with the transport stopped: the host sends silence, or stops
            // processing and releases the processor's resources.
            if (released)
            {
                s.rig.processor->releaseResources();
                s.rig.tick (600);
            }
            else
            {
                s.runSilence (600);
            }

            const Verdict after (e);
            EXPECT_TRUE (after.hasAudio);
            EXPECT_EQ (after.zone, "MONO SAFE");
            EXPECT_NEAR (after.score, before.score, 1.0f);
            EXPECT_EQ (after.advice, before.advice);
            EXPECT_EQ (after.adviceColour, before.adviceColour);
            EXPECT_EQ (after.logEntries, 1u);
        }
    }
}

TEST (EditorSilenceTest, FourSecondsOfAMonoMixThenSilence)
{
    // The mix stops before its advice was due: the fading analysis may still show the mix's own
    // verdict, but silence adds none of its own.
    for (const bool bassHeavy : { false, true })
    {
        SCOPED_TRACE (bassHeavy ? "bass-heavy mix" : "white mix");
        Session s;
        MonoMix mix (bassHeavy);
        ASSERT_TRUE (s.run (120, mix.source()));
        s.runSilence (600);

        auto& e = *s.rig.editor;
        EXPECT_EQ (parts (e).zoneText, "MONO SAFE");
        EXPECT_EQ (parts (e).advice.adviceColour.getARGB(), 0xff66dfbau);
        EXPECT_LE (parts (e).issueLog.entries.size(), 1u);
        for (const auto& entry : parts (e).issueLog.entries)
            EXPECT_TRUE (entry.text.startsWith ("mono safe.")) << entry.text;
    }
}

TEST (EditorSilenceTest, SignalReturningResumesTheSmoothingWithoutAJump)
{
    Session s;
    MonoMix mix (true);
    ASSERT_TRUE (s.run (180, mix.source()));
    s.runSilence (300);
    auto& e = *s.rig.editor;
    const Verdict held (e);
    ASSERT_EQ (held.zone, "MONO SAFE");

    // The score follows the slow smoothing: one tick moves each band by the coefficient c times
    // its distance to the new value, at most 2, so the score (0..100) by at most 100 c, 1.65
    // points. A smoothing restarted from the new values would jump by far more.
    const auto c = 1.0f - std::exp (-(1.0f / 30.0f) / 2.0f);
    const auto largestStep = 100.0f * c * 1.01f;

    InvertedBassMix bassInverted;
    auto previous = held.score;
    float largest = 0.0f;
    for (int t = 0; t < 300; ++t)
    {
        s.run (1, bassInverted.source());
        largest = std::max (largest, std::abs (parts (e).monoScore - previous));
        previous = parts (e).monoScore;
    }
    EXPECT_LE (largest, largestStep);
    EXPECT_LT (parts (e).monoScore, held.score - 5.0f); // the analysis did resume

    // The new mix's advice follows, ending on the red bass advice; nothing else is logged on
    // the way (a safe text or the bass region only, never the broad decorrelation of silence).
    EXPECT_EQ (parts (e).advice.lastAdviceKey, 8) << parts (e).advice.adviceText;
    const auto& entries = parts (e).issueLog.entries;
    ASSERT_GT (entries.size(), held.logEntries);
    for (auto i = held.logEntries; i < entries.size(); ++i)
    {
        const auto severity = (entries[i].key >> 2) & 3, region = entries[i].key & 3;
        EXPECT_TRUE (severity == 0 || (region == 0 && entries[i].key < 16)) << entries[i].text;
    }
    EXPECT_EQ (entries.back().text, parts (e).advice.adviceText);
}
} // namespace

} // namespace nolt::mivra
