/*
 * Keeps the issue log, its scroll offset and its tick clock, and draws the panel that shows them
 * through the overlay. The refresh tick calls applyIssueLogSwitch, advanceClock and recordAdvice,
 * and the overlay calls the click, scroll and paint methods. Each paint stores the panel, close
 * and reset boxes, and later clicks and the overlay's hit test read them. A click is therefore
 * matched against what was last drawn.
 */
#include "editor/IssueLogPanel.h"

#include "editor/IssueLogPanelLayout.h"
#include "editor/ControlBindings.h"
#include "shared/FontOptions.h"
#include "shared/NoltPalette.h"

namespace nolt::mivra
{

namespace
{
const juce::String kShowIssueLogID { "show_issue_log" };

using NoltPalette::kAccent;
using NoltPalette::kRed;
using NoltPalette::withAlphaByte;
const juce::Colour kWhite { 0xffffffff };

juce::Font plainFont (float height)
{
    return FontOptions (height);
}

juce::Font boldFont (float height)
{
    return FontOptions (height).withStyle ("Bold");
}

} // namespace

// The parameter state, the advice and the editor are held by reference, so all three must outlive
// the panel.
IssueLogPanel::IssueLogPanel (juce::AudioProcessorValueTreeState& s, const AdviceState& a, juce::Component& e)
    : state (s), advice (a), editor (e)
{}

// It acts only on a change, so the tick passing the same value each time does nothing.
void IssueLogPanel::applyIssueLogSwitch (bool shown)
{
    // Showing the overlay repaints it, hiding it repaints what lies beneath.
    if (shown != issueLogShown)
    {
        issueLogShown = shown;
        issueLogOverlay.setVisible (shown);
    }
}

juce::Rectangle<int> IssueLogPanel::panelArea()
{
    return issueLogPanelBox().expanded (1);
}

void IssueLogPanel::repaintPanel()
{
    // Nothing is repainted while the panel is hidden.
    if (issueLogShown)
        issueLogOverlay.repaint (panelArea());
}

void IssueLogPanel::advanceClock()
{
    // The panel repaints on every ticksPerSecond-th tick, once per whole second of the log's
    // clock, so its header can follow the clock.
    ++logTicks;
    if (logTicks % refreshRules::ticksPerSecond == 0)
        repaintPanel();
}

void IssueLogPanel::recordAdvice (juce::uint8 key, const juce::String& text)
{
    // The stamp is whole seconds since the last reset, because integer division drops the
    // remaining ticks: at 30 ticks a second, tick 95 stamps 3.
    issueLog.append (key, text, logTicks / refreshRules::ticksPerSecond);
    repaintPanel();
}

bool IssueLogPanel::handleIssueLogPanelClick (const juce::MouseEvent& event)
{
    return handleIssueLogPanelClick (juce::Point<int> (event.x, event.y));
}

bool IssueLogPanel::handleIssueLogPanelClick (juce::Point<int> position)
{
    // It returns whether the press was taken: false while the panel is hidden or the point lies
    // outside it, and true for the close button, the reset button and any other point inside the
    // panel.
    if (! issueLogShown)
        return false;

    if (closeButtonBounds.contains (position))
    {
        // Closing only writes show_issue_log as 0. The overlay is hidden on the next tick, when
        // applyIssueLogSwitch reads that parameter.
        controlBindings::writeParameterNotifyingHost (state, kShowIssueLogID, 0.0f);
        return true;
    }

    if (resetButtonBounds.contains (position))
    {
        resetIssueLog();
        return true;
    }

    return issuePanelBounds.contains (position);
}

void IssueLogPanel::scrollIssueLog (int steps)
{
    if (! issueLogShown)
        return;

    // The new offset comes from issueLogScrollAfter, given the entry count, and a repaint follows
    // only when the offset actually changes.
    const int n = issueLogScrollAfter (issueLogScroll, steps, static_cast<int> (issueLog.entries.size()));

    if (n != issueLogScroll)
    {
        issueLogScroll = n;
        repaintPanel();
    }
}

void IssueLogPanel::resetIssueLog()
{
    // After the clear, the advice on show is logged again at time 0 when there is one and its
    // colour is not severity 0's. The log then restarts with it.
    issueLog.entries.clear();

    if (advice.lastAdviceKey != kNoAdviceKey && advice.adviceColour != severityColour (0))
        issueLog.append (advice.lastAdviceKey, advice.adviceText, 0);

    logTicks = 0;
    issueLogScroll = 0;
    // This repaints the whole editor, not just panelArea.
    editor.repaint();
}

void IssueLogPanel::handleIssueLogAction (IssueLogAction action)
{
    // Toggling writes the parameter, and the overlay follows on the next tick. Any value other
    // than the two commands does nothing.
    if (action == IssueLogAction::resetIssueLog)
        resetIssueLog();
    else if (action == IssueLogAction::toggleIssueLog)
        controlBindings::toggleParameterNotifyingHost (state, kShowIssueLogID);
}

void IssueLogPanel::paintIssueLogPanel (juce::Graphics& g)
{
    // The geometry is recomputed on every paint from the current panel box.
    const auto geometry = issueLogPanelGeometry (issueLogPanelBox());
    const auto panel = geometry.panel.toFloat();
    issuePanelBounds = geometry.panel;

    g.setColour (withAlphaByte (NoltPalette::kBg, 0xc7));
    g.fillRoundedRectangle (panel, 6.0f);
    g.setColour (withAlphaByte (kAccent, 0x66));
    g.drawRoundedRectangle (panel, 6.0f, 1.0f);

    g.setColour (kAccent);
    g.setFont (boldFont (12.0f));
    g.drawText ("issues found", geometry.title, juce::Justification::centredLeft, true);

    closeButtonBounds = geometry.closeButton;
    g.setColour (withAlphaByte (kAccent, 0x80));
    g.drawEllipse (closeButtonBounds.toFloat().reduced (1.0f), 1.0f);

    // Shrinking the close circle's box by 7.5 on each side gives the square whose corners the two
    // cross strokes join.
    const auto cross = closeButtonBounds.toFloat().reduced (7.5f);
    g.setColour (withAlphaByte (kAccent, 0xd9));
    g.drawLine (cross.getX(), cross.getY(), cross.getRight(), cross.getBottom(), 1.2f);
    g.drawLine (cross.getRight(), cross.getY(), cross.getX(), cross.getBottom(), 1.2f);

    resetButtonBounds = geometry.resetButton;
    g.setColour (withAlphaByte (kRed, 0x8c));
    g.drawRoundedRectangle (resetButtonBounds.toFloat(), 11.0f, 1.0f);
    g.setColour (withAlphaByte (kRed, 0xf2));
    g.setFont (boldFont (9.0f));
    g.drawText ("RESET", resetButtonBounds.toFloat(), juce::Justification::centred, true);

    const int count = static_cast<int> (issueLog.entries.size());
    g.setColour (withAlphaByte (kWhite, 0x99));
    g.setFont (plainFont (10.0f));
    g.drawText (issueLogHeaderText (count, logTicks), geometry.header, juce::Justification::centredRight, true);

    g.setColour (withAlphaByte (kWhite, 0x33));
    g.fillRect (geometry.separator);

    g.setFont (plainFont (11.0f));

    // With no entries, the empty text takes the place of the rows and the overflow note, and the
    // method returns before drawing either.
    if (count == 0)
    {
        g.setColour (withAlphaByte (kWhite, 0x66));
        g.setFont (plainFont (12.0f));
        g.drawText ("no issues yet. play audio to start the log.", geometry.emptyText, juce::Justification::centred,
                    true);
        return;
    }

    paintRows (g, geometry);

    // The overflow count covers entries beyond the visible rows at the current scroll offset. The
    // note appears only when that count is above zero.
    const int older = issueLogOverflowCount (count, issueLogScroll, geometry.visibleRows);

    if (older > 0)
    {
        g.setColour (withAlphaByte (kWhite, 0x66));
        g.setFont (plainFont (9.0f));
        g.drawText (issueLogOverflowText (older), geometry.overflowNote, juce::Justification::centredRight, true);
    }
}

void IssueLogPanel::paintRows (juce::Graphics& g, const IssueLogPanelGeometry& geometry) const
{
    const auto p = geometry.panel;
    const int count = static_cast<int> (issueLog.entries.size());

    // issueLogRows decides which entries show and at what y. Each row indexes entries directly, so
    // its entryIndex must be below the entry count.
    for (const auto& row : issueLogRows (count, issueLogScroll, geometry))
    {
        const auto& entry = issueLog.entries[static_cast<size_t> (row.entryIndex)];
        const int y = row.rowY;

        if (row.striped)
        {
            g.setColour (withAlphaByte (kWhite, 0x10));
            // The jmax calls keep the stripe and text widths at zero or more on a panel narrower
            // than 16 or 80 pixels.
            g.fillRect (juce::Rectangle<int> (p.getX() + 8, y, juce::jmax (0, p.getWidth() - 16), kIssueLogRowHeight));
        }

        g.setColour (withAlphaByte (kAccent, 0xcc));
        g.drawText (issueLogTimeStamp (entry.time),
                    juce::Rectangle<int> (p.getX() + 12, y, 50, kIssueLogRowHeight).toFloat(),
                    juce::Justification::centredLeft, true);

        g.setColour (withAlphaByte (kWhite, 0xcc));
        g.drawText (
            entry.text,
            juce::Rectangle<int> (p.getX() + 68, y, juce::jmax (0, p.getWidth() - 80), kIssueLogRowHeight).toFloat(),
            juce::Justification::centredLeft, true);

        // A merged entry (count 2 or more) gets an "xN" badge at the right. The 11-point row font
        // is restored afterwards so that later rows keep it.
        if (entry.count >= 2)
        {
            g.setColour (withAlphaByte (kAccent, 0x2e));
            g.fillRoundedRectangle (juce::Rectangle<int> (p.getRight() - 42, y + 3, 28, 12).toFloat(), 3.0f);
            g.setColour (withAlphaByte (kAccent, 0xf2));
            g.setFont (boldFont (10.0f));
            g.drawText ("x" + juce::String (entry.count),
                        juce::Rectangle<int> (p.getRight() - 44, y, 32, kIssueLogRowHeight).toFloat(),
                        juce::Justification::centred, true);
            g.setFont (plainFont (11.0f));
        }
    }
}

} // namespace nolt::mivra
