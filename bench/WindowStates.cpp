/*
 * Drives the plug-in's editor through each user state in allStates, at 1.0x and 1.5x, and prints a
 * table of median refresh times. Each LiveWindow owns a prepared processor, a test signal and the
 * editor inside a desktop window. playOneTick feeds it audio before each refresh, outside the
 * timing. timeOneRefresh times either the editor's tick plus the paint of the recorded repaint
 * area, or, for display-alone states, only the display's own timer and paint. printStateTable
 * divides each median by a baseline state's median at the same scale.
 */
#include "WindowStates.h"

#include "tests/DisplayTestSupport.h"
#include "tests/EditorTestSupport.h"
#include "tests/MouseTestSupport.h"
#include "tools/EditorDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace nolt::mivra::windowStates
{
namespace
{
using Clock = std::chrono::steady_clock;
using mouseTest::leftButton;
using mouseTest::mouseEvent;

/** Whole window sizes for a scale, as a host keeping the aspect ratio sets them. */
juce::Point<int> windowSize (float scale, int extraWidth = 0)
{
    // The height follows the width, not the scale, so extra width keeps the 750:420 ratio; for
    // scale 1.5 and extraWidth 10, w = 1125 + 10 = 1135 and h = round(1135 * 420 / 750) =
    // round(635.6) = 636.
    const auto w = juce::roundToInt (750.0f * scale) + extraWidth;
    return { w, juce::roundToInt ((float) w * 420.0f / 750.0f) };
}

double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

/** One refresh of a window in a state; returns its time in milliseconds. */
double timeOneRefresh (LiveWindow& window, const State& state, int step, juce::Image& image)
{
    // Audio and the state's beforeTick run before any clock is read, so neither counts toward the
    // refresh.
    window.playOneTick();
    if (state.beforeTick)
        state.beforeTick (window, step);

    auto& editor = *window.editor;
    auto& display = parts (editor).display;

    // The display-alone path leaves the editor's tick and any image reallocation outside the timed
    // span, which covers only the display's timerCallback and its paint.
    if (state.displayAlone)
    {
        // The editor's tick feeds the display; the display's own timer then repaints it alone.
        editor.timerCallback();
        // The image matches the display's size in physical pixels, so the scaled transform below
        // fills it; it is reallocated only when that size changes.
        const auto w = juce::roundToInt ((float) display.getWidth() * window.scale);
        const auto h = juce::roundToInt ((float) display.getHeight() * window.scale);
        if (image.getWidth() != w || image.getHeight() != h)
            image = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());

        const auto start = Clock::now();
        display.timerCallback();
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (window.scale));
            display.paintEntireComponent (g, true);
        }
        return millisecondsSince (start);
    }

    // Clearing the recorded requests first makes repaintedArea cover only what this refresh asked
    // for.
    window.window.repaints.clear();
    auto start = Clock::now();
    // afterTick runs inside the timed span, because the mouse actions it performs happen between a
    // tick and the next paint.
    editorDriver::tick (editor);
    if (state.afterTick)
        state.afterTick (window, step);
    // The first span ends here, so reallocating the backing image after a resize never counts
    // toward the refresh.
    auto elapsed = millisecondsSince (start);

    // A host's window keeps its backing image until the size changes; that allocation is the host's.
    if (image.getWidth() != editor.getWidth() || image.getHeight() != editor.getHeight())
        image = juce::Image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

    // What the window asked to repaint, painted at once as its peer paints it.
    start = Clock::now();
    const auto area = window.window.repaintedArea();
    // When nothing asked to repaint, the refresh costs only the tick; when the clip reduces to
    // nothing, the paint is skipped too.
    if (! area.isEmpty())
    {
        juce::Graphics g (image);
        if (g.reduceClipRegion (area))
            window.window.paintEntireComponent (g, true);
    }
    return elapsed + millisecondsSince (start);
}

// Works on a copy, so the caller's samples keep their order; {3, 1, 2, 5} gives (2 + 3) / 2 = 2.5,
// and an empty vector gives 0.
double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto n = values.size();
    return n == 0 ? 0.0 : (n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]));
}

/** ZOOM at 60 %. */
void zoomTo60 (LiveWindow& window)
{
    window.setParameter ("zoom", 60.0f);
}

/** As when the weakest band moves: the auto-zoom then glides for seconds. */
void moveZoomRange (LiveWindow& window, int step)
{
    // Every 60 refreshes the centre flips between 60 Hz and 9000 Hz: step 0 sets 60, step 60 sets
    // 9000, step 120 sets 60 again, so the auto-zoom keeps gliding.
    if (step % 60 == 0)
        parts (*window.editor).zoomCentreHz = (step / 60) % 2 == 0 ? 60.0f : 9000.0f;
}

void zoomAt (LiveWindow& window, int step)
{
    auto& display = parts (*window.editor).display;
    // x moves across the display in steps of 37 pixels modulo 600, staying within 60..659 (step 20
    // gives 60 + 740 % 600 = 200); the wheel amount cycles 0.5, 0.6, 0.7.
    const auto x = 60.0f + (float) ((step * 37) % 600);
    display.mouseWheelMove (mouseEvent (display, x, 120.0f, {}), displayTest::wheel (0.5f + 0.1f * (float) (step % 3)));
}
} // namespace

LiveWindow::LiveWindow (float initialScale)
{
    // The processor is prepared with the same rate and 528-sample block that buffer and
    // playOneTick use, and only then is the editor created over it.
    processor.setRateAndBufferSizeDetails (48000.0, 528);
    processor.prepareToPlay (48000.0, 528);
    editor = std::make_unique<MivraEditor> (processor);
    signal = TestSignal::create ("haas", 48000.0);
    editorDriver::play (processor, *signal, 3.0, *editor);
    // The desktop window is sized once for the largest editor any state makes: 1.5x plus 10 pixels
    // covers the resizing state, whose extra width runs from -10 to 8.
    const auto largest = windowSize (1.5f, 10);
    window.setBounds (0, 0, largest.x, largest.y);
    window.addAndMakeVisible (*editor);
    window.addToDesktop (0);
    window.setVisible (true);
    sizeForScale (initialScale);
}

LiveWindow::~LiveWindow()
{
    window.removeFromDesktop();
}

void LiveWindow::playOneTick()
{
    juce::MidiBuffer midi;
    for (int block = 0; block < 3; ++block) // 3 x 528 samples: 33 ms at 48 kHz
    {
        signal->fill (buffer);
        processor.processBlock (buffer, midi);
    }
}

void LiveWindow::setParameter (const char* id, float plainValue)
{
    processorTest::setRaw (processor, id, plainValue);
}

void fillIssueLog (LiveWindow& window)
{
    auto& log = parts (*window.editor).issueLog;
    // Forty entries whose first argument cycles 4, 5, 6 and whose text names 100 Hz up to 490 Hz
    // in steps of 10.
    for (int i = 0; i < 40; ++i)
        log.append ((uint8_t) (i % 3 + 4), "phase cancellation around " + juce::String (100 + i * 10) + " Hz", i);
    window.setParameter ("show_issue_log", 1.0f);
}

void LiveWindow::sizeForScale (float newScale)
{
    scale = newScale;
    const auto size = windowSize (newScale);
    editor->setSize (size.x, size.y);
}

const std::vector<State>& allStates()
{
    // Built once, on the first call. The order matters: printStateTable uses the first entry as
    // the window baseline and the first displayAlone entry as the display baseline.
    static const std::vector<State> states {
        { "still window (curve, ZOOM off)", {}, {}, {} },
        { "ZOOM 60 %, range moving", zoomTo60, moveZoomRange, {} },
        { "FOCUS / range preset changing",
          {},
          [] (LiveWindow& w, int step) { w.setParameter ("range", (float) (step % 3)); },
          {} },
        { "wheel zoom and drag-pan",
          {},
          {},
          [] (LiveWindow& w, int step)
          {
              zoomAt (w, step);
              if (step % 2 == 1)
              {
                  auto& display = parts (*w.editor).display;
                  display.mouseDown (mouseEvent (display, 300.0f, 100.0f, leftButton));
                  display.mouseDrag (mouseEvent (display, 300.0f + (float) (step % 80) - 40.0f, 100.0f, leftButton));
                  display.mouseUp (mouseEvent (display, 300.0f, 100.0f, leftButton));
              }
          } },
        { "Bars", [] (LiveWindow& w) { w.setParameter ("display_mode", 1.0f); }, {}, {} },
        { "issue log open, scrolling",
          fillIssueLog,
          [] (LiveWindow& w, int step)
          {
              auto editor = parts (*w.editor);
              // A new entry is added every 15 refreshes, and the scroll direction flips every 8:
              // steps 0 to 7 scroll by +1, steps 8 to 15 by -1.
              if (step % 15 == 0)
                  editor.issueLog.append ((uint8_t) (step % 3 + 4), "mid frequencies cancel in mono",
                                          editor.logTicks / 30);
              editor.issueLogPanel.scrollIssueLog ((step / 8) % 2 == 0 ? 1 : -1);
          },
          {} },
        { "version shown",
          [] (LiveWindow& w) { parts (*w.editor).showVersion = true; },
          [] (LiveWindow& w, int step)
          {
              // Shown for 3 s after a click, then the product word again.
              if (step % 90 == 0)
                  parts (*w.editor).showVersion = (step / 90) % 2 == 0;
          },
          {} },
        { "menu open over the display",
          [] (LiveWindow& w)
          {
              // Shown inside the window, so its pixels are part of the window's refresh.
              auto& editor = *w.editor;
              // The menu targets a 1-pixel area at (200, 60) of the display, converted to editor
              // coordinates because the editor is its parent.
              const auto at = editor.getLocalArea (&parts (editor).display, juce::Rectangle<int> (200, 60, 1, 1));
              parts (editor).display.createSettingsMenu().showMenuAsync (
                  juce::PopupMenu::Options().withParentComponent (&editor).withTargetScreenArea (at));
          },
          {},
          {} },
        { "host resizing the window",
          {},
          {},
          [] (LiveWindow& w, int step)
          {
              // The extra width is 2 * (step % 10) - 10, so at 1.0x the widths cycle 740, 742, …
              // 758 and the editor changes size on every refresh.
              const auto size = windowSize (w.scale, 2 * (step % 10) - 10);
              w.editor->setSize (size.x, size.y);
          } },
        { "display alone, still", {}, {}, {}, true },
        { "display alone, ZOOM range moving", zoomTo60, moveZoomRange, {}, true },
    };
    return states;
}

void printStateTable (int rounds, int refreshesPerRound)
{
    const auto& states = allStates();
    const float scales[] = { 1.0f, 1.5f };

    struct Run
    {
        std::unique_ptr<LiveWindow> window;
        juce::Image image;
        std::vector<double> times;
        int step = 0;
    };
    // MIVRA_BENCH_ONLY=<text> runs only the states whose name contains it (for profiling).
    const auto only = juce::SystemStats::getEnvironmentVariable ("MIVRA_BENCH_ONLY", {});
    // Every state and scale gets a slot, even when filtered out, so run i always belongs to state
    // i / 2 at scale i % 2; filtered slots keep a null window and no times.
    std::vector<Run> runs;
    for (const auto& state : states)
    {
        for (auto scale : scales)
        {
            Run run;
            if (only.isNotEmpty() && ! juce::String (state.name).contains (only))
            {
                runs.push_back (std::move (run));
                continue;
            }
            // A fresh window for each state and scale keeps one state's setUp from carrying over
            // into another.
            run.window = std::make_unique<LiveWindow> (scale);
            if (state.setUp)
                state.setUp (*run.window);
            runs.push_back (std::move (run));
        }
    }

    // Alternating the states within each round spreads the machine's slow and quick spells over all.
    for (int round = 0; round < rounds; ++round)
        for (size_t i = 0; i < runs.size(); ++i)
            for (int r = 0; r < refreshesPerRound && runs[i].window != nullptr; ++r, ++runs[i].step)
                runs[i].times.push_back (timeOneRefresh (*runs[i].window, states[i / 2], runs[i].step, runs[i].image));

    std::printf ("\n| state | 1.0x median (ms) | ratio | 1.5x median (ms) | ratio |\n|---|---|---|---|---|\n");
    const double still[] = { median (runs[0].times), median (runs[1].times) };
    // The first displayAlone state; its medians are the baseline for every display-alone row.
    const auto displayStillIndex = (size_t) std::distance (
        states.begin(), std::find_if (states.begin(), states.end(), [] (const State& s) { return s.displayAlone; }));

    for (size_t s = 0; s < states.size(); ++s)
    {
        std::printf ("| %s |", states[s].name);
        for (size_t k = 0; k < 2; ++k)
        {
            const auto m = median (runs[2 * s + k].times);
            const auto base = states[s].displayAlone ? median (runs[2 * displayStillIndex + k].times) : still[k];
            // A ratio of 1.50 means this state's median refresh is half again the baseline's, for
            // example 1.2 ms against 0.8 ms.
            std::printf (" %.3f | %.2f |", m, m / base);
        }
        std::printf ("\n");
    }
    std::printf ("\n%d refreshes per state and scale; display rows are measured against the display alone, still.\n",
                 rounds * refreshesPerRound);
    std::fflush (stdout);
}
} // namespace nolt::mivra::windowStates
