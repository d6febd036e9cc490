#pragma once

#include "editor/PluginEditor.h"
#include "tests/IssueLogPanelTestAccess.h"
#include "tests/MivraEditorTestAccess.h"
#include "tests/RecordingWindow.h"
#include "tools/TestSignal.h"

#include <functional>
#include <memory>

/** The window in the states a user reaches, each refresh with new data, timed one refresh at a
    time: every timer ticked, then what the window asked to repaint painted with JUCE's software
    renderer, as its desktop window would. */
namespace nolt::mivra::windowStates
{
/** A processor playing noise into its open window at a given scale. */
struct LiveWindow
{
    /** Prepared at 48 kHz, sized to 750 x 420 times the scale, after a few seconds of audio. */
    explicit LiveWindow (float scale);
    ~LiveWindow();

    /** Feeds one refresh's worth of audio (33 ms) through the processor, untimed. */
    void playOneTick();
    /** Sets a parameter as the host would, in plain units. */
    void setParameter (const char* id, float plainValue);
    /** The window at 750 x 420 times the scale. */
    void sizeForScale (float newScale);

    MivraProcessor processor;
    /** The desktop window holding the editor, which records what it is asked to repaint. */
    kitTest::RecordingWindow window;
    std::unique_ptr<MivraEditor> editor;
    std::unique_ptr<nolt::mivra::TestSignal> signal;
    juce::AudioBuffer<float> buffer { 2, 528 };
    float scale = 1.0f;
};

/** Fills the window's issue log with 40 entries and opens its panel. */
void fillIssueLog (LiveWindow& window);

/** One state: set once on a fresh window, then changed before each refresh (untimed) and, for
    what the user does with the mouse, between the tick and the paint (timed). */
struct State
{
    const char* name;
    std::function<void (LiveWindow&)> setUp;
    std::function<void (LiveWindow&, int step)> beforeTick;
    std::function<void (LiveWindow&, int step)> afterTick;
    /** Times the display alone (its own timer and its paint) instead of the whole window. */
    bool displayAlone = false;
};

/** Every state the benchmark drives; the first is the still window the others are measured against. */
const std::vector<State>& allStates();

/** Runs every state at 1.0x and 1.5x, alternating them in rounds, and prints each one's median
    refresh and its ratio to the still window at the same scale (for the display's own states, to
    the display alone, still). */
void printStateTable (int rounds, int refreshesPerRound);
} // namespace nolt::mivra::windowStates
