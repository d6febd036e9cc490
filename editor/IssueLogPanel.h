#pragma once

#include "editor/AdviceState.h"
#include "editor/IssueLog.h"
#include "editor/IssueLogAction.h"
#include "editor/IssueLogOverlay.h"
#include "editor/IssueLogPanelLayout.h"
#include "editor/RefreshRules.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace nolt::mivra
{

/** The issue log as the editor shows it: the log and its clock, the page scrolled to, the
    panel's visibility and last drawn geometry, the overlay that carries it, and the rules for
    its clicks, wheel, reset, menu actions and painting. Message thread only.

    The editor owns one, declared after its AdviceState, and wires it like this:
    - construction: put issueLogOverlay on the canvas (addAndMakeVisible, then setVisible (false),
      then setAlwaysOnTop (true)); the layout gives it the whole canvas (0, 0, 750, 420);
    - the canvas's mouse-down hook offers every press to handleIssueLogPanelClick first and stops
      when it returns true;
    - the display's issue-log menu action goes to handleIssueLogAction;
    - every refresh tick: applyIssueLogSwitch with "show_issue_log" > 0.5, then advanceClock, then
      the advice update, recording each accepted text with recordAdvice. */
class IssueLogPanel
{
    // Declared first: the members below may use them from their construction on.
    juce::AudioProcessorValueTreeState& state;
    const AdviceState& advice;
    juce::Component& editor;

public:
    /** A panel writing "show_issue_log" in state, reading the advice on show for its reset and
        repainting editor on reset; all three must outlive the panel. */
    IssueLogPanel (juce::AudioProcessorValueTreeState& state, const AdviceState& advice, juce::Component& editor);

    /** Applies the "show_issue_log" switch once per refresh tick: shows or hides the overlay when
        it changed. While shown, the panel repaints itself when its clock, entries or page change. */
    void applyIssueLogSwitch (bool shown);

    /** Handles a press at the event's position in canvas units; true when the shown panel used it. */
    bool handleIssueLogPanelClick (const juce::MouseEvent& event);

    /** The same for a position. */
    bool handleIssueLogPanelClick (juce::Point<int> position);

    /** Moves the page by whole rows (positive towards older entries) while the panel is shown. */
    void scrollIssueLog (int steps);

    /** Restarts the log, keeping an amber or red advice on show as its first entry at [00:00]. */
    void resetIssueLog();

    /** The menu's command: toggle the panel's parameter or reset the log; other values do nothing. */
    void handleIssueLogAction (IssueLogAction action);

    /** Draws the panel in canvas units and stores the rectangles the click tests use. */
    void paintIssueLogPanel (juce::Graphics& g);

    /** Whether the panel is shown, as the last applyIssueLogSwitch left it. */
    bool isShown() const noexcept { return issueLogShown; }

    /** The component over the panel, which the editor puts on its canvas. */
    IssueLogOverlay& overlay() noexcept { return issueLogOverlay; }

    /** Advances the log's clock by one refresh tick; the shown panel repaints when the second
        it shows changes. */
    void advanceClock();

    /** Adds an accepted advice to the log at the clock's time in whole seconds. */
    void recordAdvice (juce::uint8 key, const juce::String& text);

private:
    friend class IssueLogOverlay; // the panel's own component: hit-tests against its last drawn bounds
    friend struct IssueLogPanelTestAccess;

    IssueLog issueLog;
    int logTicks = 0;
    int issueLogScroll = 0;
    juce::Rectangle<int> closeButtonBounds, resetButtonBounds, issuePanelBounds;
    bool issueLogShown = false;
    IssueLogOverlay issueLogOverlay { *this };

    void paintRows (juce::Graphics& g, const IssueLogPanelGeometry& geometry) const;
    /** The area the panel paints, in canvas units: its box and the half of its outline that
        lies outside. */
    static juce::Rectangle<int> panelArea();
    /** Repaints the panel's area while it is shown. */
    void repaintPanel();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IssueLogPanel)
};

} // namespace nolt::mivra
