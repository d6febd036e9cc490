/*
 * Runs synthetic stereo signals through the processor and editor, then checks the editor's
 * verdict: whether audio is seen, the advice key, text and colour, the zone, the mono score, and
 * whether the issue log holds the advice. Session::run takes a count and a per-sample generator
 * that writes left and right, and each test asserts its result before reading the editor.
 */
#include "EditorSessionSupport.h"

#include <gtest/gtest.h>

namespace nolt::mivra
{

namespace
{
using editorTest::FilteredNoise;
using editorTest::InvertedBassMix;
using editorTest::Session;

TEST (EditorEndToEndTest, InvertedBassGivesRedBassAdviceInTheLog)
{
    Session s;
    InvertedBassMix mix;
    ASSERT_TRUE (s.run (300, mix.source()));

    auto& e = *s.rig.editor;
    EXPECT_TRUE (parts (e).hasAudio);
    EXPECT_EQ (parts (e).advice.adviceColour.getARGB(), 0xffff4444u) << parts (e).advice.adviceText;
    EXPECT_EQ (parts (e).advice.lastAdviceKey, 8) << parts (e).advice.adviceText; // bass, phase cancellation
    const auto& text = parts (e).advice.adviceText;
    EXPECT_TRUE (text.startsWith ("phase cancel around ")) << text;
    // The frequency named in the advice may be any of three band labels, so each of them is
    // accepted.
    EXPECT_TRUE (text.contains (" 50 hz.") || text.contains (" 80 hz.") || text.contains (" 120 hz.")) << text;
    EXPECT_TRUE (s.logHolds (text));
    EXPECT_LT (parts (e).monoScore, 90.0f);
}

TEST (EditorEndToEndTest, IdenticalChannelsAreMonoSafe)
{
    Session s;
    juce::Random random (3);
    // The same random value goes to both channels, so they are identical and fully correlated.
    const auto published = s.run (400, [&] (float& l, float& r) { l = r = random.nextFloat() - 0.5f; });
    ASSERT_TRUE (published);

    auto& e = *s.rig.editor;
    EXPECT_TRUE (parts (e).advice.adviceText.startsWith ("mono safe.")) << parts (e).advice.adviceText;
    EXPECT_EQ (parts (e).advice.adviceColour.getARGB(), 0xff66dfbau);
    EXPECT_EQ (parts (e).zoneText, "MONO SAFE");
    EXPECT_GT (parts (e).monoScore, 95.0f);
    EXPECT_TRUE (s.logHolds (parts (e).advice.adviceText));
}

TEST (EditorEndToEndTest, WideHighsOverACorrelatedLowEndGiveHighRegionAdvice)
{
    // A correlated body (low end and a quiet broadband bed) under highs above 6 kHz that are
    // partly decorrelated and partly inverted: the widest bands are all high ones.
    Session s;
    FilteredNoise low (4, true, 300.0), highL (5, false, 6000.0), highR (6, false, 6000.0);
    juce::Random bed (7);
    const auto published = s.run (400,
                                  [&] (float& l, float& r)
                                  {
                                      const auto b = low.next() + 0.2f * (bed.nextFloat() * 2.0f - 1.0f);
                                      const auto h1 = highL.next(), h2 = highR.next();
                                      l = b + h1;
                                      // Right carries the highs partly inverted (-0.3 times h1)
                                      // and partly independent (h2), over the same body as left.
                                      r = b - 0.3f * h1 + h2;
                                  });
    ASSERT_TRUE (published);

    auto& e = *s.rig.editor;
    EXPECT_EQ (parts (e).advice.lastAdviceKey, 6) << parts (e).advice.adviceText; // high region, review
    EXPECT_EQ (parts (e).advice.adviceColour.getARGB(), 0xffff9500u);
    EXPECT_TRUE (parts (e).advice.adviceText.contains (" khz.")) << parts (e).advice.adviceText;
    EXPECT_TRUE (s.logHolds (parts (e).advice.adviceText));
    // No entry in the log may carry the red bass key 8.
    for (const auto& entry : parts (e).issueLog.entries)
        EXPECT_NE (entry.key, 8) << entry.text; // never a red bass advice
}

TEST (EditorEndToEndTest, SilenceNeverCountsAsAudio)
{
    Session s;
    // Silence first, so the analyzer has replaced its reset values before the editor looks.
    juce::AudioBuffer<float> buffer (2, Session::blockSize);
    juce::MidiBuffer midi;
    for (int i = 0; i < 200; ++i)
    {
        buffer.clear();
        s.rig.processor->processBlock (buffer, midi);
    }
    // The editor is recreated only after 200 blocks of silence, so it starts from the analyzer's
    // values for silence.
    s.rig.editor.reset (static_cast<MivraEditor*> (s.rig.processor->createEditor()));
    const auto published = s.run (60, [] (float& l, float& r) { l = r = 0.0f; });
    ASSERT_TRUE (published);

    EXPECT_FALSE (parts (*s.rig.editor).hasAudio);
    // With only zeros played, the advice stays at its waiting text.
    EXPECT_EQ (parts (*s.rig.editor).advice.adviceText, "waiting for audio. play something to start.");
}
} // namespace

} // namespace nolt::mivra
