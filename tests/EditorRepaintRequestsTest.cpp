// What the window asks to repaint: every pixel that a tick or a user's action changes lies in an
// area the window was asked to repaint during it (a region left out would stay stale on screen),
// a still window repaints nothing, and a playing one only its live parts.
#include "DisplayTestSupport.h"
#include "EditorTestSupport.h"
#include "MouseTestSupport.h"
#include "RecordingWindow.h"
#include "tools/TestSignal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace nolt::mivra
{

namespace
{
using displayTest::wheel;
using editorTest::setNormalised;
using mouseTest::leftButton;
using mouseTest::mouseEvent;

/** The largest window size a session sets; the recording window holds the editor at its origin. */
constexpr int windowWidth = 1125;
constexpr int windowHeight = 630;

/** Pixels that changed outside the repainted areas. */
struct Stray
{
    int pixels = 0;
    juce::Rectangle<int> where;
};

/** Compares two paints of the window and finds the changed pixels that lie outside `repainted`. */
Stray strayPixels (const juce::Image& before, const juce::Image& after, const juce::RectangleList<int>& repainted)
{
    const juce::Image::BitmapData a (before, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (after, juce::Image::BitmapData::readOnly);
    Stray stray;
    for (int y = 0; y < before.getHeight(); ++y)
    {
        const auto* rowA = reinterpret_cast<const juce::uint32*> (a.getLinePointer (y));
        const auto* rowB = reinterpret_cast<const juce::uint32*> (b.getLinePointer (y));
        for (int x = 0; x < before.getWidth(); ++x)
        {
            if (rowA[x] == rowB[x] || repainted.containsPoint (juce::Point<int> (x, y)))
                continue;
            ++stray.pixels;
            stray.where =
                stray.where.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : stray.where.getUnion ({ x, y, 1, 1 });
        }
    }
    return stray;
}

/** An editor in a recording desktop window, fed a test signal one tick's worth at a time. */
struct RecordedWindow
{
    RecordedWindow()
    {
        processor.setRateAndBufferSizeDetails (48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);
        editor = std::make_unique<MivraEditor> (processor);
        window.setBounds (0, 0, windowWidth, windowHeight);
        window.addAndMakeVisible (*editor);
        window.addToDesktop (0);
        window.setVisible (true);
        shown = render();
        window.repaints.clear();
    }

    ~RecordedWindow()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        editorTest::runMessageLoopFor (20);
        window.removeFromDesktop();
        editor.reset();
    }

    /** From now on each tick feeds a tick's worth of the named signal. */
    void play (const char* signalName) { signal = TestSignal::create (signalName, 48000.0); }

    /** One refresh tick: a tick's worth of audio when playing, then every timer of the window,
        as they would fire. */
    void tick()
    {
        feed();
        auto p = parts (*editor);
        editor->timerCallback();
        p.display.timerCallback();
        p.monoButton.timerCallback();
        p.sideButton.timerCallback();
    }

    /** A tick's worth of audio, when playing. */
    void feed()
    {
        if (signal != nullptr)
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            for (pending += 1600; pending >= blockSize; pending -= blockSize)
            {
                signal->fill (buffer);
                processor.processBlock (buffer, midi);
            }
        }
    }

    /** The whole window painted at once. */
    juce::Image render()
    {
        juce::Image image (juce::Image::ARGB, windowWidth, windowHeight, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        window.paintEntireComponent (g, true);
        return image;
    }

    /** Paints what the window asked to repaint onto the screen model and counts the pixels where
        the screen differs from a whole paint of the window. */
    Stray screenAgainstAWholePaint()
    {
        window.paintPendingAreas();
        return strayPixels (window.screen, render(), {});
    }

    /** Paints the window again and fails where a pixel changed outside the areas asked to be
        repainted since the last check; then records afresh. */
    void expectChangesRepainted (const juce::String& what)
    {
        auto now = render();
        const auto stray = strayPixels (shown, now, window.repaintedArea());
        EXPECT_EQ (stray.pixels, 0) << what << ": " << stray.pixels << " changed pixels in " << stray.where.toString()
                                    << " outside the repainted " << window.repaintedArea().getBounds().toString();
        shown = std::move (now);
        window.repaints.clear();
    }

    static constexpr int blockSize = 512;
    MivraProcessor processor;
    std::unique_ptr<MivraEditor> editor;
    kitTest::RecordingWindow window;
    std::unique_ptr<TestSignal> signal;
    int pending = 0;
    juce::Image shown;
};

/** A step of a session: something happens, then refresh ticks, each checked. */
struct Step
{
    const char* name;
    std::function<void (RecordedWindow&)> action;
    int ticks = 1;
    /** Real time between ticks, for what moves with the clock (the toggles' glow). */
    int msBetweenTicks = 0;
};

void turn (juce::Slider& knob, double value)
{
    knob.setValue (value, juce::sendNotificationSync);
}

void click (juce::Button& button)
{
    button.setToggleState (! button.getToggleState(), juce::sendNotificationSync);
}

void clickProductWord (RecordedWindow& w)
{
    auto p = parts (*w.editor);
    const auto at = p.productWordBounds.getCentre();
    w.editor->handleContentClick (mouseEvent (p.content, (float) at.x, (float) at.y, leftButton));
}

void scrollIssueLog (RecordedWindow& w, float deltaY)
{
    auto& overlay = parts (*w.editor).issueLogPanel.overlay();
    overlay.mouseWheelMove (mouseEvent (overlay, 300.0f, 150.0f, {}), wheel (deltaY));
}

void openMenuInTheWindow (RecordedWindow& w)
{
    auto& editor = *w.editor;
    const auto at = editor.getScreenBounds().getTopLeft() + juce::Point<int> (200, 100);
    parts (editor).display.createSettingsMenu().showMenuAsync (
        juce::PopupMenu::Options().withParentComponent (&editor).withTargetScreenArea ({ at.x, at.y, 1, 1 }));
}

const std::vector<Step>& session()
{
    using Id = MivraCorrelationDisplay::MenuItemId;
    static const std::vector<Step> steps {
        { "waiting for audio", {}, 3 },
        { "a mono signal: the score appears and moves", [] (RecordedWindow& w) { w.play ("mono"); }, 60 },
        { "the bass inverted: the advice changes", [] (RecordedWindow& w) { w.play ("inverted-bass"); }, 90 },
        { "a delayed channel: the zone changes", [] (RecordedWindow& w) { w.play ("haas"); }, 90 },
        { "version shown", clickProductWord, 2 },
        { "version hidden", clickProductWord, 1 },
        { "issue log opened",
          [] (RecordedWindow& w)
          {
              for (int i = 0; i < 20; ++i)
                  parts (*w.editor).issueLogPanel.recordAdvice ((juce::uint8) (4 + i % 3),
                                                                "logged situation " + juce::String (i));
              setNormalised (w.processor, "show_issue_log", 1.0f);
          },
          35 },
        { "issue log scrolled down", [] (RecordedWindow& w) { scrollIssueLog (w, -0.5f); }, 2 },
        { "issue log scrolled up", [] (RecordedWindow& w) { scrollIssueLog (w, 0.25f); }, 2 },
        { "issue log closed", [] (RecordedWindow& w) { setNormalised (w.processor, "show_issue_log", 0.0f); }, 2 },
        { "menu opened in the window", openMenuInTheWindow, 2 },
        { "menu: Bars chosen, menu closed",
          [] (RecordedWindow& w)
          {
              parts (*w.editor).display.menuResultHandler ((int) Id::displayBars);
              juce::PopupMenu::dismissAllActiveMenus();
              editorTest::runMessageLoopFor (100);
          },
          3 },
        { "menu: Curve and half scale",
          [] (RecordedWindow& w)
          {
              parts (*w.editor).display.menuResultHandler ((int) Id::displayCurve);
              parts (*w.editor).display.menuResultHandler ((int) Id::scaleHalf);
          },
          2 },
        { "SPEED turned", [] (RecordedWindow& w) { turn (parts (*w.editor).speedKnob, 900.0); }, 1 },
        { "BASS turned", [] (RecordedWindow& w) { turn (parts (*w.editor).bassKnob, 80.0); }, 1 },
        { "FOCUS turned to LOW", [] (RecordedWindow& w) { turn (parts (*w.editor).focusKnob, 0.0); }, 2 },
        { "FOCUS turned to FULL", [] (RecordedWindow& w) { turn (parts (*w.editor).focusKnob, 1.0); }, 1 },
        { "ZOOM turned up: the range moves", [] (RecordedWindow& w) { turn (parts (*w.editor).zoomKnob, 80.0); }, 20 },
        { "ZOOM off", [] (RecordedWindow& w) { turn (parts (*w.editor).zoomKnob, 0.0); }, 2 },
        { "wheel on the display",
          [] (RecordedWindow& w)
          {
              auto& display = parts (*w.editor).display;
              display.mouseWheelMove (mouseEvent (display, 300.0f, 100.0f, {}), wheel (1.0f));
          },
          2 },
        { "A/B switched to B",
          [] (RecordedWindow& w) {
              parts (*w.editor).abComparison.mouseDown (
                  mouseEvent (parts (*w.editor).abComparison, 5.0f, 5.0f, leftButton));
          },
          2 },
        { "A/B switched to A",
          [] (RecordedWindow& w) {
              parts (*w.editor).abComparison.mouseDown (
                  mouseEvent (parts (*w.editor).abComparison, 5.0f, 5.0f, leftButton));
          },
          2 },
        { "bypass on", [] (RecordedWindow& w) { click (parts (*w.editor).bypassButton); }, 3 },
        { "bypass off", [] (RecordedWindow& w) { click (parts (*w.editor).bypassButton); }, 2 },
        { "MONO on, glowing", [] (RecordedWindow& w) { click (parts (*w.editor).monoButton); }, 6, 10 },
        { "MONO off", [] (RecordedWindow& w) { click (parts (*w.editor).monoButton); }, 1 },
        { "SIDE on, glowing", [] (RecordedWindow& w) { click (parts (*w.editor).sideButton); }, 6, 10 },
        { "SIDE off", [] (RecordedWindow& w) { click (parts (*w.editor).sideButton); }, 1 },
        { "host resizes to 1.2x", [] (RecordedWindow& w) { w.editor->setSize (900, 504); }, 3 },
        { "host resizes to 1.5x", [] (RecordedWindow& w) { w.editor->setSize (1125, 630); }, 3 },
        { "host resizes off whole pixels", [] (RecordedWindow& w) { w.editor->setSize (1000, 559); }, 3 },
        { "host resizes to 1.0x", [] (RecordedWindow& w) { w.editor->setSize (750, 420); }, 2 },
    };
    return steps;
}

TEST (EditorRepaintRequests, EveryChangedPixelLiesInARepaintedArea)
{
    RecordedWindow w;
    auto p = parts (*w.editor);
    std::set<juce::String> zones, advice, ranges;
    bool versionShown = false, logShown = false, menuShown = false, glowing = false;

    for (const auto& step : session())
    {
        if (step.action)
            step.action (w);
        menuShown = menuShown || w.editor->getNumChildComponents() > 1;

        for (int t = 0; t < step.ticks; ++t)
        {
            if (step.msBetweenTicks > 0)
                juce::Thread::sleep (step.msBetweenTicks);
            w.tick();
            w.expectChangesRepainted (juce::String (step.name) + ", tick " + juce::String (t + 1));

            zones.insert (p.hasAudio ? p.zoneText : juce::String());
            advice.insert (p.advice.adviceText);
            ranges.insert (juce::String (p.display.minFreq) + ".." + juce::String (p.display.maxFreq));
            versionShown = versionShown || p.showVersion;
            logShown = logShown || p.issueLogPanel.isShown();
            glowing = glowing || p.monoButton.isTimerRunning();
        }
    }

    // The session reached every kind of change it names.
    EXPECT_GE (zones.size(), 3u);
    EXPECT_GE (advice.size(), 3u);
    EXPECT_GE (ranges.size(), 5u);
    EXPECT_TRUE (versionShown);
    EXPECT_TRUE (logShown);
    EXPECT_TRUE (menuShown);
    EXPECT_TRUE (glowing);
}

// A still window asks for nothing; a playing one repaints the display once per tick (all of it or
// the rows its curve moved through), and the canvas only where its picture changed, never as a
// whole.
TEST (EditorRepaintRequests, AStillWindowRepaintsNothingAndAPlayingOneOnlyItsLiveParts)
{
    RecordedWindow w;
    auto p = parts (*w.editor);
    w.tick(); // the first tick feeds the display its bands
    w.window.repaints.clear();
    for (int t = 0; t < 10; ++t)
        w.tick();
    EXPECT_TRUE (w.window.repaints.empty()) << w.window.repaintedArea().getBounds().toString();

    const auto displayArea = w.editor->getLocalArea (&p.display, p.display.getLocalBounds());
    const auto makerWord = w.editor->getLocalArea (&p.content, p.makerWordBounds);
    w.window.repaints.clear();
    w.play ("inverted-bass");
    for (int t = 0; t < 60; ++t)
    {
        w.tick();
        const auto& repaints = w.window.repaints;
        // All of the display, or the rows across it that the moving curve reached.
        const auto displayRepaints = std::count_if (repaints.begin(), repaints.end(),
                                                    [&] (const juce::Rectangle<int>& r) {
                                                        return r.getX() == displayArea.getX()
                                                               && r.getWidth() == displayArea.getWidth()
                                                               && displayArea.contains (r);
                                                    });
        EXPECT_EQ (displayRepaints, 1) << "tick " << t;
        EXPECT_FALSE (w.window.repaintedArea().intersects (makerWord)) << "tick " << t;
        w.window.repaints.clear();
    }
}

// What the screen shows once a host's resizes end: after every resize, control and display
// repaints paint only what the window asked to repaint, as a desktop window does; one tick after
// the size holds, the screen is what a whole paint shows, and stays so while the window plays,
// also at sizes off whole device pixels.
TEST (EditorRepaintRequests, OneTickAfterResizesTheScreenIsAWholePaint)
{
    using Action = std::function<void (RecordedWindow&)>;
    const auto resize = [] (int width, int height)
    { return Action ([=] (RecordedWindow& w) { w.editor->setSize (width, height); }); };
    int step = 0;
    const Action knob = [&step] (RecordedWindow& w) { turn (parts (*w.editor).speedKnob, 200.0 + 50.0 * step); };
    const Action display = [] (RecordedWindow& w)
    {
        w.feed();
        parts (*w.editor).display.timerCallback();
    };
    const Action cpuLabel = [&step] (RecordedWindow& w)
    { parts (*w.editor).cpuLabel.setText ("CPU " + juce::String (step % 9) + "%", juce::dontSendNotification); };
    const Action tick = [] (RecordedWindow& w) { w.tick(); };

    const struct
    {
        const char* name;
        const char* signal;
        std::vector<Action> actions;
    } cases[] = {
        { "one jump to 1.5x, a knob before the tick", nullptr, { resize (1125, 630), knob } },
        { "one jump to 1.2x, the display before the tick", "haas", { resize (900, 504), display } },
        { "a drag to 1.2x, controls and the display in between",
          "inverted-bass",
          { resize (780, 437), display, resize (820, 459), knob, resize (861, 482), cpuLabel, resize (900, 504),
            display, knob } },
        { "a drag with ticks in between, ending off whole pixels",
          "haas",
          { resize (900, 504), tick, knob, resize (960, 538), display, tick, resize (998, 559), cpuLabel } },
        { "down to 0.75x, off whole pixels, the CPU label before the tick", "mono", { resize (562, 315), cpuLabel } },
        { "back and forth, a knob between",
          nullptr,
          { resize (1125, 630), knob, resize (750, 420), knob, resize (1125, 630), display } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RecordedWindow w;
        if (c.signal != nullptr)
            w.play (c.signal);
        for (int t = 0; t < 5; ++t)
            w.tick();
        ASSERT_EQ (w.screenAgainstAWholePaint().pixels, 0);

        for (const auto& action : c.actions)
        {
            action (w);
            w.window.paintPendingAreas();
            ++step;
        }

        for (int t = 1; t <= 4; ++t)
        {
            w.tick();
            const auto stray = w.screenAgainstAWholePaint();
            EXPECT_EQ (stray.pixels, 0) << "tick " << t << " after the size held: " << stray.pixels
                                        << " pixels differ in " << stray.where.toString();
        }
    }
}
// While the window plays, the display repaints only the rows its curve moved through. What a
// desktop window then shows there, the rows painted anew over the rest kept from before, must be
// a whole paint's pixels, at sizes on and off whole device pixels, whatever the signal.
TEST (EditorRepaintRequests, APlayingDisplayRepaintedInRowsShowsAWholePaint)
{
    // clang-format off
    const struct { int width; int height; const char* signal; } cases[] = {
        { 562, 315, "wide-highs" },
        { 562, 315, "haas" },
        { 750, 420, "inverted-bass" },
        { 750, 420, "wide-highs" },
        { 900, 504, "haas" },
        { 998, 559, "wide-highs" },
        { 1000, 559, "inverted-bass" },
        { 1125, 630, "wide-highs" },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + ", " + c.signal);
        RecordedWindow w;
        w.editor->setSize (c.width, c.height);
        w.play (c.signal);
        const auto& display = parts (*w.editor).display;
        const auto displayArea = w.editor->getLocalArea (&display, display.getLocalBounds());
        juce::RectangleList<int> elsewhere (w.window.getLocalBounds());
        elsewhere.subtract (displayArea);
        const auto strayInDisplay = [&]
        {
            w.window.paintPendingAreas();
            return strayPixels (w.window.screen, w.render(), elsewhere);
        };

        for (int t = 0; t < 40; ++t)
        {
            w.window.paintPendingAreas();
            w.tick();
        }
        const auto settled = strayInDisplay();
        ASSERT_EQ (settled.pixels, 0) << settled.where.toString();

        int rowsOnly = 0;
        for (int t = 1; t <= 12; ++t)
        {
            w.window.repaints.clear();
            w.tick();
            for (const auto& r : w.window.repaints)
                rowsOnly += r.getWidth() >= displayArea.getWidth() && r.getHeight() < displayArea.getHeight() ? 1 : 0;
            const auto stray = strayInDisplay();
            EXPECT_EQ (stray.pixels, 0) << "tick " << t << ": " << stray.pixels << " pixels differ in "
                                        << stray.where.toString();
        }
        // This signal moves the curve through part of the display only.
        if (juce::String (c.signal) == "wide-highs")
        {
            EXPECT_GT (rowsOnly, 0);
        }
    }
}
} // namespace

} // namespace nolt::mivra
