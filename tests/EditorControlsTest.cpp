/*
 * Checks that the editor's knobs, toggles, focus knob and display settings stay in step with the
 * processor's parameters, in both directions. Each test builds an editor over a processor, either
 * through EditorRig or with createEditor, drives a control or callback, and then reads the
 * parameter back as a raw or normalised value. Clicks and parameter-to-button updates are checked
 * only after the message loop has run. The focus knob has its own rule: it opens at FULL, and the
 * display takes "range" from the first timer tick. The last test checks that A/B switching moves
 * only the compared parameters.
 */
#include "EditorTestSupport.h"
#include "MouseTestSupport.h"

#include <gtest/gtest.h>

namespace nolt::mivra
{

using editorTest::EditorRig;
using editorTest::normalisedValue;
using editorTest::rawValue;
using editorTest::setNormalised;

namespace
{
TEST (EditorControlsTest, KnobsAndTogglesWriteTheirParameters)
{
    EditorRig rig;
    auto& e = *rig.editor;
    auto& p = *rig.processor;

    const struct
    {
        juce::Slider* knob;
        const char* id;
        double value;
    } knobs[] = { { &parts (e).speedKnob, "smooth", 1200.0 },
                  { &parts (e).bassKnob, "weight", 25.0 },
                  { &parts (e).zoomKnob, "zoom", 80.0 } };

    for (const auto& k : knobs)
    {
        // The synchronous notification lets the slider's attachment write the parameter before the
        // check reads it.
        k.knob->setValue (k.value, juce::sendNotificationSync);
        // The 0.051 tolerance allows for the parameter storing a slightly rounded value, so 1200
        // passes anywhere from 1199.949 to 1200.051.
        EXPECT_NEAR (rawValue (p, k.id), (float) k.value, 0.051f) << k.id;
    }

    const std::pair<juce::Button*, const char*> toggles[] = { { &parts (e).monoButton, "mono" },
                                                              { &parts (e).sideButton, "side" },
                                                              { &parts (e).bypassButton, "bypass" } };
    for (const auto& [button, id] : toggles)
    {
        EXPECT_EQ (rawValue (p, id), 0.0f) << id;
        // triggerClick posts the click to the message loop, so the parameter only changes once the
        // 30 ms loop below has delivered it.
        button->triggerClick();
        editorTest::runMessageLoopFor (30);
        EXPECT_EQ (rawValue (p, id), 1.0f) << id;
        // A synchronous toggle change writes the parameter at once, so no loop is needed before
        // this check.
        button->setToggleState (false, juce::sendNotificationSync);
        EXPECT_EQ (rawValue (p, id), 0.0f) << id;
    }

    // The attachments take the parameter's side too.
    setNormalised (p, "mono", 1.0f);
    // The loop gives any queued attachment update time to reach the button before its state is
    // read.
    editorTest::runMessageLoopFor (30);
    EXPECT_TRUE (parts (e).monoButton.getToggleState());
}

TEST (EditorControlsTest, ToggleAndKnobSettings)
{
    EditorRig rig;
    auto& e = *rig.editor;
    for (auto* b : { &parts (e).monoButton, &parts (e).sideButton })
    {
        EXPECT_EQ (b->findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xff66dfbau);
        EXPECT_EQ (b->findColour (juce::TextButton::textColourOnId).getARGB(), 0xff0e0d0cu);
    }
    EXPECT_EQ (parts (e).cpuLabel.findColour (juce::Label::textColourId).getARGB(), 0x99ffffffu);
    // The CPU figure is right-aligned in its label.
    EXPECT_EQ (parts (e).cpuLabel.getJustificationType(), juce::Justification (juce::Justification::centredRight));
    EXPECT_FLOAT_EQ (parts (e).cpuLabel.getFont().getHeight(), 10.0f);

    EXPECT_EQ (parts (e).focusKnob.getTextBoxWidth(), 70);
    EXPECT_EQ (parts (e).focusKnob.getTextBoxHeight(), 16);
    EXPECT_EQ (parts (e).speedKnob.getTextBoxWidth(), 60);
    EXPECT_EQ (parts (e).focusKnob.getMinimum(), 0.0);
    EXPECT_EQ (parts (e).focusKnob.getMaximum(), 2.0);
    // A range of 0 to 2 with an interval of 1 gives the focus knob exactly three positions, with 1
    // as the default.
    EXPECT_EQ (parts (e).focusKnob.getInterval(), 1.0);
    EXPECT_EQ (parts (e).focusKnob.getValue(), 1.0);
    EXPECT_EQ (parts (e).focusKnob.getTextFromValue (0.0), "LOW");
    EXPECT_EQ (parts (e).focusKnob.getTextFromValue (2.0), "HIGH");
}

TEST (EditorControlsTest, FocusKnobIgnoresRangeAtOpeningAndWritesItWhenTurned)
{
    // The processor is built by hand so that "range" can be set to LOW before any editor exists.
    auto processor = std::make_unique<MivraProcessor>();
    setNormalised (*processor, "range", 0.0f); // LOW
    std::unique_ptr<MivraEditor> editor (static_cast<MivraEditor*> (processor->createEditor()));
    auto& e = *editor;

    EXPECT_EQ (parts (e).focusKnob.getValue(), 1.0); // FULL whatever "range" holds
    EXPECT_EQ (parts (e).display.rangeMode, 1);
    // The first tick applies the "range" preset, so LOW becomes rangeMode 0 with a 500 Hz top even
    // though the knob still shows FULL.
    e.timerCallback(); // zoom off: the preset of "range" applies from the first tick
    EXPECT_EQ (parts (e).display.rangeMode, 0);
    EXPECT_FLOAT_EQ (parts (e).display.maxFreq, 500.0f);

    parts (e).focusKnob.setValue (2.0, juce::sendNotificationSync);
    // Knob position 2 (HIGH) is stored as normalised 1 and position 0 (LOW) as normalised 0; the
    // display follows at once with 2000 to 20000 Hz.
    EXPECT_EQ (normalisedValue (*processor, "range"), 1.0f);
    EXPECT_EQ (parts (e).display.rangeMode, 2);
    EXPECT_FLOAT_EQ (parts (e).display.minFreq, 2000.0f);
    EXPECT_FLOAT_EQ (parts (e).display.maxFreq, 20000.0f);
    EXPECT_EQ (parts (e).focusKnob.getTextFromValue (parts (e).focusKnob.getValue()), "HIGH");

    parts (e).focusKnob.setValue (0.0, juce::sendNotificationSync);
    EXPECT_EQ (normalisedValue (*processor, "range"), 0.0f);
    EXPECT_FLOAT_EQ (parts (e).display.maxFreq, 500.0f);

    // The editor goes first, while the processor it refers to still exists.
    editor.reset();
}

TEST (EditorControlsTest, DisplayStartsFromTheParameters)
{
    const struct
    {
        float scale, invert, displayMode, holdSeconds;
        int expectScale;
        bool expectInvert;
        int expectMode;
        bool expectPeakHold;
    } cases[] = {
        { 0.0f, 0.0f, 0.0f, 3.0f, 0, false, 0, true },
        { 1.0f, 1.0f, 1.0f, 0.0f, 2, true, 1, false },
        { 0.5f, 0.0f, 0.0f, 0.1f, 1, false, 0, true },
    };

    for (const auto& c : cases)
    {
        auto processor = std::make_unique<MivraProcessor>();
        // Normalised scale values 0, 0.5 and 1 are expected to give scale modes 0, 1 and 2.
        setNormalised (*processor, "scale", c.scale);
        setNormalised (*processor, "invert", c.invert);
        setNormalised (*processor, "display_mode", c.displayMode);
        // Hold is set in raw seconds: 0 turns peak hold off, and any positive time, even 0.1 s,
        // turns it on and is copied as it stands.
        processorTest::setRaw (*processor, "hold", c.holdSeconds);
        std::unique_ptr<MivraEditor> editor (static_cast<MivraEditor*> (processor->createEditor()));
        EXPECT_EQ (parts (*editor).display.scaleMode, c.expectScale);
        EXPECT_EQ (parts (*editor).display.invert, c.expectInvert);
        EXPECT_EQ (parts (*editor).display.displayMode, c.expectMode);
        EXPECT_EQ (parts (*editor).display.peakHold, c.expectPeakHold);
        EXPECT_NEAR (parts (*editor).display.holdSeconds, c.holdSeconds, 1e-4f);
    }
}

TEST (EditorControlsTest, DisplaySettingsAreWrittenBack)
{
    EditorRig rig;
    auto& e = *rig.editor;
    auto& p = *rig.processor;

    const struct
    {
        int range, scale;
        bool invert;
        float hold;
        int mode;
        float scaleNorm, invertNorm, holdNorm, modeNorm;
    } cases[] = {
        { 1, 1, false, 10.0f, 0, 0.5f, 0.0f, 10.0f / 30.0f, 0.0f }, // "10 seconds"
        { 1, 2, true, 30.0f, 1, 1.0f, 1.0f, 1.0f, 1.0f },           // "Infinite"
        { 1, 0, false, 0.0f, 0, 0.0f, 0.0f, 0.0f, 0.0f },           // "Off"
        { 1, 0, false, 45.0f, 1, 0.0f, 0.0f, 1.0f, 1.0f },          // clamped
    };

    for (const auto& c : cases)
    {
        // The arguments are range, scale, invert, hold seconds and display mode; hold is stored as
        // seconds over 30, so 10 s gives about 0.3333, and 45 s is clamped to 1.
        parts (e).displaySettingsChanged (c.range, c.scale, c.invert, c.hold, c.mode);
        EXPECT_FLOAT_EQ (normalisedValue (p, "scale"), c.scaleNorm);
        EXPECT_FLOAT_EQ (normalisedValue (p, "invert"), c.invertNorm);
        EXPECT_NEAR (normalisedValue (p, "hold"), c.holdNorm, 1e-4f);
        EXPECT_FLOAT_EQ (normalisedValue (p, "display_mode"), c.modeNorm);
    }

    // FULL chosen while "range" is LOW: the knob already shows FULL, so "range" stays LOW.
    setNormalised (p, "range", 0.0f);
    // FULL does not write "range", so LOW stays stored and the next tick still shows rangeMode 0.
    parts (e).displaySettingsChanged (1, 0, false, 3.0f, 0);
    EXPECT_EQ (normalisedValue (p, "range"), 0.0f);
    e.timerCallback();
    EXPECT_EQ (parts (e).display.rangeMode, 0);

    // HIGH moves the knob and writes "range" through it.
    parts (e).displaySettingsChanged (2, 0, false, 3.0f, 0);
    // HIGH writes "range" through the focus knob: the knob moves to 2, and its attachment stores
    // normalised 1.
    EXPECT_EQ (parts (e).focusKnob.getValue(), 2.0);
    EXPECT_EQ (normalisedValue (p, "range"), 1.0f);
}

TEST (EditorControlsTest, DisplaySettingsWritesNotifyWithoutGestures)
{
    EditorRig rig;
    auto& p = *rig.processor;

    struct Recorder : juce::AudioProcessorListener
    {
        // Only parameter changes and gesture starts are recorded; the other listener callbacks are
        // ignored.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changes.add (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
        juce::Array<int> changes;
        int gestures = 0;
    } recorder;

    p.addListener (&recorder);
    parts (*rig.editor).displaySettingsChanged (1, 0, false, 3.0f, 0); // every value unchanged
    p.removeListener (&recorder);

    EXPECT_EQ (recorder.changes.size(), 4); // scale, invert, hold, display_mode; "range" not written
    // No gesture begins, so these writes reach the host as bare value changes.
    EXPECT_EQ (recorder.gestures, 0);
}

TEST (EditorControlsTest, DisplayMenuReachesTheIssueLog)
{
    EditorRig rig;
    auto& e = *rig.editor;
    auto& p = *rig.processor;
    // The display's issue-log menu only works if the editor has wired this callback.
    ASSERT_TRUE (parts (e).display.onIssueLogAction != nullptr);

    parts (e).display.onIssueLogAction (IssueLogAction::toggleIssueLog);
    EXPECT_EQ (rawValue (p, "show_issue_log"), 1.0f);
    EXPECT_FALSE (parts (e).issueLogPanel.overlay().isVisible()); // the next tick shows it
    e.timerCallback();
    EXPECT_TRUE (parts (e).issueLogPanel.overlay().isVisible());

    // A log entry and a nonzero tick count make sure the reset visibly clears both.
    parts (e).issueLog.append (9, "x", 0);
    parts (e).logTicks = 500;
    parts (e).display.onIssueLogAction (IssueLogAction::resetIssueLog);
    EXPECT_TRUE (parts (e).issueLog.entries.empty());
    EXPECT_EQ (parts (e).logTicks, 0);

    // A second toggle flips the parameter back to 0.
    parts (e).display.onIssueLogAction (IssueLogAction::toggleIssueLog);
    EXPECT_EQ (rawValue (p, "show_issue_log"), 0.0f);
}

TEST (EditorControlsTest, ABNeverChangesTheSixExcludedParameters)
{
    EditorRig rig;
    auto& e = *rig.editor;
    auto& p = *rig.processor;

    const char* excluded[] = { "display_mode", "scale", "invert", "hold", "range", "show_issue_log" };
    const char* compared[] = { "smooth", "weight", "zoom", "mono", "side", "bypass" };

    // Slot B holds the state at opening. Change everything, then switch to B.
    for (auto* id : compared)
        setNormalised (p, id, 1.0f);
    for (auto* id : excluded)
        setNormalised (p, id, 1.0f);

    // A left press switches to slot B, which holds the state at opening: the compared parameters
    // leave 1, and the excluded ones keep the value they were set to.
    parts (e).abComparison.mouseDown (
        mouseTest::mouseEvent (parts (e).abComparison, 5.0f, 5.0f, mouseTest::leftButton));
    for (auto* id : excluded)
        EXPECT_EQ (normalisedValue (p, id), 1.0f) << id;
    for (auto* id : compared)
        EXPECT_NE (normalisedValue (p, id), 1.0f) << id;

    for (auto* id : excluded)
        setNormalised (p, id, 0.0f);
    // A right press at the same point brings the compared values back to 1, while the excluded
    // ones, now set to 0, stay as they are.
    parts (e).abComparison.mouseDown (
        mouseTest::mouseEvent (parts (e).abComparison, 5.0f, 5.0f, mouseTest::rightButton));
    for (auto* id : excluded)
        EXPECT_EQ (normalisedValue (p, id), 0.0f) << id;
    for (auto* id : compared)
        EXPECT_EQ (normalisedValue (p, id), 1.0f) << id;
}
} // namespace

} // namespace nolt::mivra
