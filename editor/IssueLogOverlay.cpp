/*
 * Forwards the overlay's input and painting to the panel it was built for. Presses go to the
 * panel's click rules, wheel turns become whole-row scrolls, and hit-testing uses the panel bounds
 * stored by the last paint.
 */
#include "editor/IssueLogOverlay.h"

#include "editor/IssueLogPanel.h"
#include "editor/IssueLogPanelLayout.h"

namespace nolt::mivra
{

IssueLogOverlay::IssueLogOverlay (IssueLogPanel& panel) : owner (&panel) {}

void IssueLogOverlay::mouseDown (const juce::MouseEvent& event)
{
    owner->handleIssueLogPanelClick (event);
}

void IssueLogOverlay::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const int steps = takeIssueLogWheelSteps (wheelAccumulator, wheel.deltaY, wheel.isReversed);

    if (steps != 0)
        owner->scrollIssueLog (steps);
}

bool IssueLogOverlay::hitTest (int x, int y)
{
    return owner->issuePanelBounds.contains (x, y);
}

void IssueLogOverlay::paint (juce::Graphics& g)
{
    owner->paintIssueLogPanel (g);
}

} // namespace nolt::mivra
