#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace nolt::mivra
{

/** Where the issue-log panel draws its parts, in canvas units, all derived from the panel box. */
struct IssueLogPanelGeometry
{
    juce::Rectangle<int> panel;          // the whole panel; clicks inside it are used up
    juce::Rectangle<int> closeButton;    // top right
    juce::Rectangle<int> resetButton;    // left of the close button
    juce::Rectangle<float> title;        // "issues found"
    juce::Rectangle<float> header;       // entry count and clock, right-aligned
    juce::Rectangle<float> separator;    // the line under the title
    juce::Rectangle<float> emptyText;    // the text of an empty log
    juce::Rectangle<float> overflowNote; // "scroll for N older entries"
    int firstRowY = 0;                   // top of the first row
    int visibleRows = 0;                 // rows that fit the panel
};

/** Height of one row of the panel. */
constexpr int kIssueLogRowHeight = 18;

/** The panel's fixed box on the 750 x 420 canvas. */
juce::Rectangle<int> issueLogPanelBox();

/** Every part's rectangle for a panel box; widths never go below 0. */
IssueLogPanelGeometry issueLogPanelGeometry (juce::Rectangle<int> panel);

/** One painted row: which entry, where, and whether it carries a background stripe. */
struct IssueLogRow
{
    int entryIndex = 0;
    int rowY = 0;
    bool striped = false;
};

/** The rows a page shows: newest not scrolled past first, until the rows or the entries run out. */
std::vector<IssueLogRow> issueLogRows (int entryCount, int scroll, const IssueLogPanelGeometry& geometry);

/** How many older entries lie below the page; 0 or less means no overflow note. */
int issueLogOverflowCount (int entryCount, int scroll, int visibleRows);

/** "N entries / log started M:SS ago" for the log's clock in refresh ticks (30 per second). */
juce::String issueLogHeaderText (int entryCount, int logTicks);

/** An entry's stamp "[MM:SS]" for its time in whole seconds; minutes are not wrapped. */
juce::String issueLogTimeStamp (int seconds);

/** "scroll for N older entries". */
juce::String issueLogOverflowText (int olderEntries);

/** The scroll position after moving by steps rows, kept between the newest and the oldest entry. */
int issueLogScrollAfter (int scroll, int steps, int entryCount);

/** Adds one wheel movement to the accumulator (four rows per unit of deltaY, upwards towards
    the newer entries) and takes out the whole rows it holds; the fraction stays behind. */
int takeIssueLogWheelSteps (float& accumulator, float deltaY, bool isReversed);

} // namespace nolt::mivra
