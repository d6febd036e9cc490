#include "editor/AdviceState.h"
#include "editor/IssueLog.h"

#include <gtest/gtest.h>

#include <array>

namespace nolt::mivra
{

namespace
{

using Bands = std::array<float, kAdviceBands>;

/** One mono situation as the refresh loop would hand it over. */
struct Situation
{
    Bands slow {};
    Bands hz {};
    float score = 80.0f;
    uint8_t key = 0;
};

/** Correlated bands with one worse band at the given frequency. */
Situation oneBand (float value, float worstHz)
{
    Situation s;
    s.slow.fill (0.9f);
    for (size_t i = 0; i < s.hz.size(); ++i)
        s.hz[i] = 30.0f + 400.0f * static_cast<float> (i);
    s.slow[10] = value;
    s.hz[10] = worstHz;
    s.key = adviceKeyFor (classifyMonoIssue (s.slow.data(), s.hz.data(), s.score));
    return s;
}

const Situation redBass = oneBand (-0.5f, 60.0f);   // key 8
const Situation amberBass = oneBand (0.0f, 100.0f); // key 4
const Situation redMid = oneBand (-0.5f, 500.0f);   // key 9
const Situation amberMid = oneBand (0.0f, 500.0f);  // key 5
const Situation safe = oneBand (0.5f, 500.0f);      // key 1

/** The advice state with the refresh loop's log wiring around it. */
struct Loop
{
    /** Runs ticks of one situation; returns the tick numbers (1-based, counted from this call)
        on which a text was accepted. */
    std::vector<int> run (const Situation& s, int ticks, bool hasAudio = true)
    {
        std::vector<int> accepted;
        for (int t = 1; t <= ticks; ++t)
        {
            ++logTicks;
            if (advice.updateAdvice (hasAudio, s.slow.data(), s.hz.data(), s.score))
            {
                log.append (advice.lastAdviceKey, advice.adviceText, logTicks / 30);
                accepted.push_back (t);
            }
        }
        return accepted;
    }

    AdviceState advice;
    IssueLog log;
    int logTicks = 0;
};

const juce::Colour green { 0xff66dfba }, amber { 0xffff9500 }, red { 0xffff4444 };

} // namespace

TEST (AdviceState, SituationKeys)
{
    EXPECT_EQ (redBass.key, 8);
    EXPECT_EQ (amberBass.key, 4);
    EXPECT_EQ (redMid.key, 9);
    EXPECT_EQ (amberMid.key, 5);
    EXPECT_EQ (safe.key, 1);
}

TEST (AdviceState, WaitingForAudio)
{
    Loop loop;
    EXPECT_EQ (loop.advice.adviceText, "Play audio to start analysis");
    EXPECT_TRUE (loop.run (redBass, 200, false).empty());

    EXPECT_EQ (loop.advice.adviceText, "waiting for audio. play something to start.");
    EXPECT_EQ (loop.advice.adviceColour, green);
    EXPECT_EQ (loop.advice.lastAdviceKey, kNoAdviceKey);
    EXPECT_EQ (loop.advice.ticksSinceAdviceChange, 200);
    EXPECT_TRUE (loop.log.entries.empty());

    // Once audio comes the waiting time counts: a problem shows at once, with variant 0.
    EXPECT_EQ (loop.run (redBass, 1), (std::vector<int> { 1 }));
    EXPECT_EQ (loop.advice.adviceText,
               buildAdviceText (classifyMonoIssue (redBass.slow.data(), redBass.hz.data(), 80.0f), 0));
}

TEST (AdviceState, FirstAdviceOfANewEditor)
{
    struct Case
    {
        const char* name;
        const Situation* situation;
        int acceptedAt;
        juce::Colour colour;
    };

    const Case cases[] = {
        { "red problem", &redBass, 45, red },
        { "amber problem", &amberMid, 45, amber },
        { "safe result", &safe, 150, green },
    };

    for (const auto& c : cases)
    {
        Loop loop;
        const auto accepted = loop.run (*c.situation, 200);
        ASSERT_EQ (accepted, (std::vector<int> { c.acceptedAt })) << c.name;
        EXPECT_EQ (loop.advice.adviceColour, c.colour) << c.name;
        EXPECT_EQ (loop.advice.lastAdviceKey, c.situation->key) << c.name;
        EXPECT_EQ (loop.advice.ticksSinceAdviceChange, 200 - c.acceptedAt) << c.name;

        // Logged once, at logTicks / 30, never again for the unchanged situation.
        ASSERT_EQ (loop.log.entries.size(), 1u) << c.name;
        EXPECT_EQ (loop.log.entries[0].time, c.acceptedAt / 30) << c.name;
        EXPECT_EQ (loop.log.entries[0].key, c.situation->key) << c.name;
        EXPECT_EQ (loop.log.entries[0].text, loop.advice.adviceText) << c.name;
        EXPECT_EQ (loop.advice.variantCounter, (std::array<int, 32> {})) << c.name;
    }
}

TEST (AdviceState, ReplacementTiming)
{
    struct Case
    {
        const char* name;
        const Situation* shown;
        const Situation* next;
        int acceptedAt; // ticks after the shown advice was accepted
    };

    // clang-format off
    const Case cases[] = {
        { "red over amber", &amberMid, &redBass, 45 },
        { "amber over amber", &amberMid, &amberBass, 150 },
        { "safe over amber", &amberMid, &safe, 150 },
        { "red over red", &redMid, &redBass, 150 },
        { "amber over red", &redBass, &amberMid, 150 },
        { "amber over safe", &safe, &amberMid, 45 },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // Find the tick the shown situation is accepted on, then start the next one right after.
        const auto shownAt = Loop().run (*c.shown, 150);
        ASSERT_EQ (shownAt.size(), 1u) << c.name;

        Loop loop;
        loop.run (*c.shown, shownAt[0]);
        ASSERT_EQ (loop.advice.ticksSinceAdviceChange, 0) << c.name;

        EXPECT_EQ (loop.run (*c.next, 200), (std::vector<int> { c.acceptedAt })) << c.name;
        EXPECT_EQ (loop.advice.lastAdviceKey, c.next->key) << c.name;
    }
}

TEST (AdviceState, RedOverAmberOnlyAfterFortyFiveTicks)
{
    Loop loop;
    loop.run (amberMid, 45);
    ASSERT_EQ (loop.advice.adviceColour, amber);

    EXPECT_TRUE (loop.run (redBass, 44).empty());
    EXPECT_EQ (loop.advice.lastAdviceKey, amberMid.key) << "the shown advice keeps its key while the red one waits";
    EXPECT_EQ (loop.run (redBass, 1), (std::vector<int> { 1 }));
    EXPECT_EQ (loop.advice.adviceColour, red);
    EXPECT_EQ (loop.log.entries.size(), 2u);
}

TEST (AdviceState, VariantStepsWhileAKeyWaits)
{
    Loop loop;
    loop.run (redBass, 45);
    ASSERT_EQ (loop.advice.lastAdviceKey, redBass.key);
    loop.run (redBass, 10);

    // amber mid waits 140 ticks behind the red text, stepping its variant on each.
    auto& counter = loop.advice.variantCounter;
    loop.run (amberMid, 1);
    EXPECT_EQ (counter[amberMid.key], 1);
    loop.run (amberMid, 1);
    EXPECT_EQ (counter[amberMid.key], 2);
    loop.run (amberMid, 1);
    EXPECT_EQ (counter[amberMid.key], 0);

    EXPECT_EQ (loop.run (amberMid, 137), (std::vector<int> { 137 }));
    EXPECT_EQ (counter[amberMid.key], 2);
    EXPECT_EQ (loop.advice.adviceText,
               "weak correlation around 500 hz. mids are spreading. often a stereo imager pushing too hard.");

    // The shown key no longer steps; the red key, now waiting again, starts where it stopped.
    loop.run (amberMid, 5);
    EXPECT_EQ (counter[amberMid.key], 2);
    EXPECT_EQ (counter[redBass.key], 0);
    loop.run (redBass, 1);
    EXPECT_EQ (counter[redBass.key], 1);
}

TEST (AdviceState, EqualTextOnlyMovesTheKey)
{
    // Two safe keys share their texts: with aligned counters the change is silent.
    const Situation safeBass = oneBand (0.5f, 100.0f); // key 0
    ASSERT_EQ (safeBass.key, 0);

    Loop loop;
    loop.run (safe, 150);
    ASSERT_EQ (loop.advice.lastAdviceKey, safe.key);
    const auto text = loop.advice.adviceText;

    loop.advice.variantCounter[safeBass.key] = 2; // steps to 0, the variant on show
    EXPECT_TRUE (loop.run (safeBass, 1).empty());
    EXPECT_EQ (loop.advice.lastAdviceKey, safeBass.key);
    EXPECT_EQ (loop.advice.adviceText, text);
    EXPECT_EQ (loop.advice.ticksSinceAdviceChange, 1);
    EXPECT_EQ (loop.log.entries.size(), 1u);
}

TEST (AdviceState, AudioAtTheFirstTickKeepsTheConstructionText)
{
    Loop loop;
    EXPECT_TRUE (loop.run (safe, 149).empty());
    EXPECT_EQ (loop.advice.adviceText, "Play audio to start analysis");
    EXPECT_EQ (loop.run (safe, 1), (std::vector<int> { 1 }));
}

} // namespace nolt::mivra
