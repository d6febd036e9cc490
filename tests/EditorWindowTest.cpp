/*
 * Checks the editor window against its fixed 750 by 420 canvas. It covers the size the window
 * opens at from the processor's stored scale, the uniform scale a host-set size gives, how window
 * points map onto canvas units, where the children sit and in which order, and the state after
 * construction. It also checks that closing is orderly with a popup menu open or with audio
 * running on another thread. Most tests build an EditorRig, which holds a processor and its
 * editor, and reach the editor's internals through parts(). The canvas keeps its 750 by 420 bounds
 * throughout, and only its transform follows the window.
 */
#include "EditorTestSupport.h"
#include "MouseTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace nolt::mivra
{

using editorTest::EditorRig;

namespace
{
using Rect = juce::Rectangle<int>;

TEST (EditorWindowTest, OpensAtTheStoredScale)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // clang-format off
    const struct
    {
        float stored;
        int w, h;
        float storedAfter;
    } cases[] = {
        // Within reach: a stored scale outside the window's range opens at its nearest end, and
        // the window's actual scale is stored back.
        { 1.0f, 750, 420, 1.0f },
        { 0.75f, 562, 315, 562.0f / 750.0f },
        { 1.5f, 1125, 630, 1.5f },
        { 2.0f, 1125, 630, 1.5f },
        { 8.0f, 1125, 630, 1.5f },
        { 0.5f, 562, 315, 562.0f / 750.0f },
        { 1.0e-6f, 562, 315, 562.0f / 750.0f },
        { 0.0f, 750, 420, 1.0f },
        { -1.0f, 750, 420, 1.0f },
        { nan, 750, 420, 1.0f },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // Each case builds a fresh rig, so no state carries between cases. The window runs from
        // 562 by 315 to 1125 by 630. The scale stored back is the window width over 750: 0.75
        // gives 562.5 wide, kept as 562, so 562/750 is stored. Zero, negative and NaN open at 1.0,
        // while a tiny positive scale goes to the lower end.
        EditorRig rig (c.stored);
        auto& editor = *rig.editor;
        EXPECT_EQ (editor.getWidth(), c.w) << c.stored;
        EXPECT_EQ (editor.getHeight(), c.h) << c.stored;
        EXPECT_FLOAT_EQ ((float) rig.processor->uiScaleFactor, c.storedAfter) << c.stored;
        EXPECT_TRUE (parts (editor).content.getTransform().isSingularity() == false) << c.stored;
        EXPECT_EQ (parts (editor).content.getBounds(), Rect (0, 0, 750, 420));
    }

    // Shows how far the rounding moves the 0.75 case: 562/750 is about 0.74933.
    EditorRig quarter (0.75f);
    EXPECT_NEAR ((float) quarter.processor->uiScaleFactor, 0.74933f, 1e-5f);
}

TEST (EditorWindowTest, HostImposedSizes)
{
    EditorRig rig;
    auto& editor = *rig.editor;

    // clang-format off
    const struct
    {
        int w, h;
        float scale;
    } cases[] = {
        { 1000, 420, 1.0f },
        { 1125, 630, 1.5f },
        { 562, 315, 562.0f / 750.0f },
        { 0, 0, 1.0f },
        { 750, 0, 1.0f },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // Each size is set on the same editor in turn. The expected scale is the smaller of
        // width/750 and height/420: 1000 by 420 gives min(1.333, 1.0) = 1.0, and 562 by 315 gives
        // min(0.7493, 0.75). A zero side is expected to give 1.0, so the transform never turns
        // singular.
        editor.setSize (c.w, c.h);
        EXPECT_FLOAT_EQ ((float) rig.processor->uiScaleFactor, c.scale) << c.w << "x" << c.h;
        const auto t = parts (editor).content.getTransform();
        EXPECT_FALSE (t.isSingularity());
        EXPECT_FLOAT_EQ (t.mat00, c.scale);
        EXPECT_FLOAT_EQ (t.mat11, c.scale);
        EXPECT_EQ (t.mat02, 0.0f); // anchored top-left
        EXPECT_EQ (t.mat12, 0.0f);
        EXPECT_EQ (parts (editor).content.getBounds(), Rect (0, 0, 750, 420));
    }

    // The corner keeps the canvas's aspect within the limits.
    auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // These limits are the window sizes at scales 562/750 and 1.5, the same range a stored scale
    // is pulled into when the window opens.
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 750.0 / 420.0);
    EXPECT_EQ (constrainer->getMinimumWidth(), 562);
    EXPECT_EQ (constrainer->getMinimumHeight(), 315);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1125);
    EXPECT_EQ (constrainer->getMaximumHeight(), 630);
    EXPECT_TRUE (editor.isResizable());
}

TEST (EditorWindowTest, WindowPointsMapOntoCanvasUnits)
{
    EditorRig rig (1.5f);
    auto& e = *rig.editor;
    // At scale 1.5 a window point divides by 1.5, so (90, 18) gives (60, 12). The window's last
    // pixel (1124, 629) comes to 749.33 and 419.33 and lands on the canvas's last unit, (749,
    // 419).
    EXPECT_EQ (parts (e).content.getLocalPoint (&e, juce::Point<int> (90, 18)), juce::Point<int> (60, 12));
    EXPECT_EQ (parts (e).content.getLocalPoint (&e, juce::Point<int> (1124, 629)), juce::Point<int> (749, 419));
    EXPECT_EQ (parts (e).content.getLocalPoint (&e, juce::Point<int> (30, 576)), juce::Point<int> (20, 384));
}

TEST (EditorWindowTest, ChildrenSitOnTheLayoutTable)
{
    EditorRig rig (1.5f);
    auto& e = *rig.editor;

    // Bounds are in canvas units, so at scale 1.5 they read as they would at 1.0.
    const std::pair<juce::Component*, Rect> cases[] = {
        { &parts (e).display, { 16, 40, 718, 240 } },
        { &parts (e).bypassButton, { 121, 7, 22, 22 } },
        { &parts (e).abComparison, { 654, 6, 60, 24 } },
        { &parts (e).monoButton, { 670, 302, 64, 28 } },
        { &parts (e).sideButton, { 670, 338, 64, 28 } },
        { &parts (e).speedKnob, { 250, 308, 70, 64 } },
        { &parts (e).focusKnob, { 330, 308, 70, 64 } },
        { &parts (e).bassKnob, { 410, 308, 70, 64 } },
        { &parts (e).zoomKnob, { 490, 308, 70, 64 } },
        { &parts (e).cpuLabel, { 654, 384, 80, 36 } },
        { &parts (e).issueLogPanel.overlay(), { 0, 0, 750, 420 } },
    };

    for (const auto& [component, expected] : cases)
        EXPECT_EQ (component->getBounds(), expected) << component->getName();

    EXPECT_EQ (parts (e).makerWordBounds, Rect (16, 0, 44, 36));
    EXPECT_EQ (parts (e).productWordBounds, Rect (66, 0, 55, 36));
    EXPECT_TRUE (parts (e).adviceBounds.isEmpty()); // written by the first paint
}

TEST (EditorWindowTest, ChildrenOrderAndFlags)
{
    EditorRig rig;
    auto& e = *rig.editor;

    // Child order sets drawing order, with later children in front. The bypass button and overlay
    // are also flagged always-on-top, so they stay above the rest.
    const juce::Component* expected[] = { &parts (e).display,
                                          &parts (e).speedKnob,
                                          &parts (e).focusKnob,
                                          &parts (e).bassKnob,
                                          &parts (e).zoomKnob,
                                          &parts (e).monoButton,
                                          &parts (e).sideButton,
                                          &parts (e).abComparison,
                                          &parts (e).cpuLabel,
                                          &parts (e).bypassButton,
                                          &parts (e).issueLogPanel.overlay() };
    ASSERT_EQ (parts (e).content.getNumChildComponents(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ (parts (e).content.getChildComponent (i), expected[i]) << i;

    EXPECT_TRUE (parts (e).bypassButton.isAlwaysOnTop());
    EXPECT_TRUE (parts (e).issueLogPanel.overlay().isAlwaysOnTop());
    EXPECT_FALSE (parts (e).issueLogPanel.overlay().isVisible());
    EXPECT_TRUE (parts (e).display.isVisible());

    // The editor holds the canvas and, in front of it, the corner resizer.
    ASSERT_EQ (e.getNumChildComponents(), 2);
    EXPECT_EQ (e.getChildComponent (0), &parts (e).content);
    EXPECT_NE (dynamic_cast<juce::ResizableCornerComponent*> (e.getChildComponent (1)), nullptr);
    EXPECT_EQ (&parts (e).content.getLookAndFeel(), &parts (e).lookAndFeel);
}

TEST (EditorWindowTest, ConstructionState)
{
    EditorRig rig;
    auto& e = *rig.editor;
    // No audio has arrived yet, so the advice asks for it, the mono score sits at 50 and the CPU
    // label is blank. The advice colour equals the look-and-feel's accent colour. The 33 ms timer
    // drives updates at about 30 per second.
    EXPECT_EQ (parts (e).advice.adviceText, "Play audio to start analysis");
    EXPECT_EQ (parts (e).advice.adviceColour.getARGB(), 0xff66dfbau);
    EXPECT_EQ (parts (e).zoneText, "MONO SAFE");
    EXPECT_EQ (parts (e).monoScore, 50.0f);
    EXPECT_EQ (parts (e).cpuLabel.getText(), "");
    EXPECT_FALSE (parts (e).hasAudio);
    EXPECT_TRUE (e.isTimerRunning());
    EXPECT_EQ (e.getTimerInterval(), 33);
    EXPECT_EQ (parts (e).lookAndFeel.getAccentColour().getARGB(), 0xff66dfbau);
}

TEST (EditorWindowTest, OverlayHiddenAtStartWhateverTheParameter)
{
    // Built by hand rather than with a rig, so the parameter is set before the editor exists. The
    // overlay starts hidden regardless of the parameter and shows only after one timer tick.
    auto processor = std::make_unique<MivraProcessor>();
    editorTest::setNormalised (*processor, "show_issue_log", 1.0f);
    std::unique_ptr<MivraEditor> editor (static_cast<MivraEditor*> (processor->createEditor()));
    EXPECT_FALSE (parts (*editor).issueLogPanel.overlay().isVisible());
    editor->timerCallback();
    EXPECT_TRUE (parts (*editor).issueLogPanel.overlay().isVisible());
}

TEST (EditorWindowTest, ClosingWithTheSettingsMenuOpenTakesTheMenuAlong)
{
    auto& desktop = juce::Desktop::getInstance();
    const auto windowsBefore = desktop.getNumComponents();

    auto rig = std::make_unique<EditorRig>();
    auto& display = parts (*rig->editor).display;
    display.mouseDown (mouseTest::mouseEvent (display, 200.0f, 100.0f, mouseTest::rightButton));

    // The menu is a window of its own on the desktop, drawn with the editor's look-and-feel.
    ASSERT_EQ (desktop.getNumComponents(), windowsBefore + 1);
    // The SafePointer turns null once the menu component is deleted, so the test can follow its
    // end without touching freed memory.
    juce::Component::SafePointer<juce::Component> menu (desktop.getComponent (windowsBefore));
    ASSERT_NE (menu, nullptr);
    EXPECT_TRUE (menu->isVisible());
    EXPECT_EQ (&menu->getLookAndFeel(), &parts (*rig->editor).lookAndFeel);

    // The host closes the window: the menu goes off screen at once and is gone soon after.
    rig.reset();
    EXPECT_TRUE (menu == nullptr || ! menu->isVisible());
    // The menu is deleted only once the message loop runs, so the loop is run before checking that
    // it and its desktop window are gone.
    editorTest::runMessageLoopFor (200);
    EXPECT_EQ (menu, nullptr);
    EXPECT_EQ (desktop.getNumComponents(), windowsBefore);
}

TEST (EditorWindowTest, ClosingWhileAudioRunsOnAnotherThread)
{
    auto processor = std::make_unique<MivraProcessor>();
    processor->setPlayConfigDetails (2, 2, 48000.0, 256);
    processor->prepareToPlay (48000.0, 256);

    std::atomic<bool> running { true };
    // Feeds the processor seeded random stereo blocks of 256 samples until the flag is cleared.
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            juce::Random random (7);
            while (running.load())
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 256; ++i)
                        buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
                processor->processBlock (buffer, midi);
            }
        });

    // Meanwhile the editor is built and destroyed five times, each round running 20 timer ticks
    // and one paint into an offscreen image. This makes creation, updates and teardown overlap
    // processBlock. There are no expectations: the test passes if nothing crashes or hangs.
    for (int round = 0; round < 5; ++round)
    {
        std::unique_ptr<MivraEditor> editor (static_cast<MivraEditor*> (processor->createEditor()));
        for (int i = 0; i < 20; ++i)
            editor->timerCallback();
        juce::Image image (juce::Image::ARGB, 750, 420, true);
        juce::Graphics g (image);
        editor->paintContent (g);
        editor.reset();
    }

    running = false;
    // Joined before releaseResources, so no processBlock call is still running when resources are
    // released.
    audio.join();
    processor->releaseResources();
}
} // namespace

} // namespace nolt::mivra
