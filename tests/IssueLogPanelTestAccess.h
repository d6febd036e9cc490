#pragma once

#include "editor/IssueLogPanel.h"

namespace nolt::mivra
{

/** The issue-log panel's state, as the tests and benchmarks set and read it: the log, its clock,
    the page and the rectangles of the last paint. A friend of the panel, which keeps them to
    itself otherwise. */
struct IssueLogPanelTestAccess
{
    explicit IssueLogPanelTestAccess (IssueLogPanel& panel)
        : issueLog (panel.issueLog), logTicks (panel.logTicks), issueLogScroll (panel.issueLogScroll),
          closeButtonBounds (panel.closeButtonBounds), resetButtonBounds (panel.resetButtonBounds),
          issuePanelBounds (panel.issuePanelBounds)
    {}

    IssueLog& issueLog;
    int& logTicks;
    int& issueLogScroll;
    juce::Rectangle<int>&closeButtonBounds, &resetButtonBounds, &issuePanelBounds;
};

/** The state of a panel. */
inline IssueLogPanelTestAccess parts (IssueLogPanel& panel)
{
    return IssueLogPanelTestAccess (panel);
}

} // namespace nolt::mivra
