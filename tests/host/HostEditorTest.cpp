/*
 * Tests the plug-in's editor as a host shows it: opened in a real desktop window through
 * HostWindow, resized by the host, brought back at its saved size from state, and opened and
 * closed repeatedly. In the last test, AudioThread calls processBlock on its own thread while the
 * test thread builds and tears down editors, so editor lifetime overlaps live processing. Once
 * that loop ends, hostAudio::run checks the output against Expect::input.
 */
#include "HostAudio.h"
#include "HostState.h"
#include "HostWindow.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace nolt::mivra
{

namespace
{
// Width over height of the 750 x 420 canvas the editor opens at, about 1.786.
constexpr float kAspect = 750.0f / 420.0f;

/** The host's audio thread: keeps processing blocks until it is stopped. */
class AudioThread
{
public:
    // The thread is declared last, so plugin, stop and processed are initialised before it starts
    // calling run(). Declaring it earlier would let run() read members that are not yet set up.
    explicit AudioThread (juce::AudioPluginInstance& p) : plugin (p), thread ([this] { run(); }) {}

    ~AudioThread()
    {
        // run() checks stop once per block, so join() waits at most one block plus the 1 ms sleep.
        stop = true;
        thread.join();
    }

    int blocks() const { return processed; }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        // A fixed seed gives the same signal on every run.
        juce::Random random (3);
        while (! stop)
        {
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                // The left channel is noise in -0.5..0.5. The right channel is half the left plus
                // its own noise scaled by 0.3, so the two are correlated but not equal and stay
                // within -0.4..0.4.
                const auto common = random.nextFloat() - 0.5f;
                buffer.setSample (0, i, common);
                buffer.setSample (1, i, common * 0.5f + 0.3f * (random.nextFloat() - 0.5f));
            }
            plugin.processBlock (buffer, midi);
            ++processed;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }

    juce::AudioPluginInstance& plugin;
    // Both counters are atomic: stop is written by the test thread and read by the audio thread,
    // and processed goes the other way through blocks().
    std::atomic<bool> stop { false };
    std::atomic<int> processed { 0 };
    std::thread thread;
};

// The limits are 0.75x and 1.5x of 750 x 420: 562.5 (checked as 562) to 1125 wide, and 315 to 630
// high.
void expectWindowShape (juce::Rectangle<int> size, const juce::String& what)
{
    EXPECT_GE (size.getWidth(), 562) << what;
    EXPECT_LE (size.getWidth(), 1125) << what;
    EXPECT_GE (size.getHeight(), 315) << what;
    EXPECT_LE (size.getHeight(), 630) << what;
    // A tolerance of 2/height means the width may differ from height * kAspect by at most 2
    // pixels. At 504 high that allows 898..902 around 900.
    EXPECT_NEAR ((float) size.getWidth() / (float) size.getHeight(), kAspect, 2.0f / (float) size.getHeight()) << what;
}
} // namespace

TEST (HostEditor, OpensInARealWindowAtTheCanvasSize)
{
    auto p = hosted::create();
    ASSERT_NE (p, nullptr);
    HostWindow window (*p);
    ASSERT_NE (window.editor(), nullptr);
    EXPECT_TRUE (window.editor()->isShowing());
    EXPECT_NE (window.editor()->getPeer(), nullptr);
    EXPECT_EQ (p->getActiveEditor(), window.editor());
    EXPECT_EQ (window.editor()->getLocalBounds().toString(), "0 0 750 420");
}

TEST (HostEditor, HostResizesKeepTheAspectRatioWithinTheLimits)
{
    // The requests cover both limits, an exact in-range ratio, ratios too wide (1000 x 420) and
    // too tall (640 x 480), and sizes past each limit. Whatever is asked, the resulting size must
    // pass expectWindowShape.
    struct Case
    {
        int w, h;
    };
    // clang-format off
    const Case requests[] = {
        { 1125, 630 },
        { 562, 315 },
        { 900, 504 },
        { 1000, 420 },
        { 2000, 1200 },
        { 300, 100 },
        { 750, 420 },
        { 640, 480 },
    };
    // clang-format on

    auto p = hosted::create();
    ASSERT_NE (p, nullptr);
    HostWindow window (*p);
    ASSERT_NE (window.editor(), nullptr);

    for (const auto& r : requests)
        expectWindowShape (window.resizeTo (r.w, r.h), juce::String (r.w) + " x " + juce::String (r.h));

    // After all those requests, asking for the maximum still lands on it exactly, so earlier
    // resizes left no drift.
    EXPECT_EQ (window.resizeTo (1125, 630).toString(), "0 0 1125 630");
}

TEST (HostEditor, WindowScaleComesBackWithTheState)
{
    auto p = hosted::create();
    ASSERT_NE (p, nullptr);
    {
        HostWindow window (*p);
        ASSERT_NE (window.editor(), nullptr);
        // The window closes at the end of this block, so the state is saved with no editor open
        // and must still carry the scale.
        EXPECT_EQ (window.resizeTo (1125, 630).toString(), "0 0 1125 630");
    }
    const auto state = hostState::save (*p);

    auto fresh = hosted::create();
    ASSERT_NE (fresh, nullptr);
    fresh->setStateInformation (state.getData(), (int) state.getSize());
    HostWindow reopened (*fresh);
    ASSERT_NE (reopened.editor(), nullptr);
    EXPECT_EQ (reopened.editor()->getLocalBounds().toString(), "0 0 1125 630");
}

TEST (HostEditor, OpenedAndClosedTwentyTimesWhileAudioRuns)
{
    auto p = hosted::create (48000.0, 256);
    ASSERT_NE (p, nullptr);
    // Prepared before AudioThread starts, because its first processBlock call comes at once.
    p->prepareToPlay (48000.0, 256);
    {
        AudioThread audio (*p);
        for (int round = 0; round < 20; ++round)
        {
            HostWindow window (*p);
            ASSERT_NE (window.editor(), nullptr) << "round " << round;
            EXPECT_TRUE (window.editor()->isShowing()) << "round " << round;
            // Sizes alternate between rounds, so every round makes a real resize while audio runs.
            window.resizeTo (round % 2 == 0 ? 900 : 640, round % 2 == 0 ? 504 : 360);
            hosted::pumpMessages (70); // a few refresh ticks with live data
        }
        // Each HostWindow destructor has destroyed its editor, so none remains active.
        EXPECT_EQ (p->getActiveEditor(), nullptr);
        // More than one block per round shows the audio thread kept running during the window
        // rounds.
        EXPECT_GT (audio.blocks(), 20);
    }

    // The plug-in still passes audio through untouched afterwards.
    EXPECT_EQ (hostAudio::run (*p, { 256 }, 4096, hostAudio::Expect::input), "");
    // Released only after the audio thread has been joined at the end of the block above.
    p->releaseResources();
}

} // namespace nolt::mivra
