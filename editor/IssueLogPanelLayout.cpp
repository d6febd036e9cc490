/*
 * Layout and text helpers for the issue-log panel, holding no state of their own. The fixed box
 * feeds issueLogPanelGeometry. Its row count and first row position then drive issueLogRows and
 * issueLogOverflowCount for a given scroll. Scrolling is clamped by issueLogScrollAfter.
 * takeIssueLogWheelSteps turns wheel input into rows and keeps the leftover fraction in an
 * accumulator the caller holds between calls.
 */
#include "editor/IssueLogPanelLayout.h"

#include <cmath>

namespace nolt::mivra
{

juce::Rectangle<int> issueLogPanelBox()
{
    return { 20, 40, 710, 240 };
}

IssueLogPanelGeometry issueLogPanelGeometry (juce::Rectangle<int> p)
{
    const auto width = [] (int w) { return juce::jmax (0, w); };
    const auto x = p.getX(), y = p.getY(), w = p.getWidth(), h = p.getHeight();

    IssueLogPanelGeometry geometry;
    geometry.panel = p;
    geometry.closeButton = { x + w - 32, y + 2, 20, 22 };
    geometry.resetButton = { x + w - 96, y + 2, 56, 22 };
    geometry.title = juce::Rectangle<int> (x + 12, y, width (w - 24), 26).toFloat();
    geometry.header = juce::Rectangle<int> (x + 12, y, width (w - 116), 26).toFloat();
    geometry.separator = juce::Rectangle<int> (x + 8, y + 28, width (w - 16), 1).toFloat();
    // Centred in the area below the 26-unit title: the midpoint of y + 26 and y + h, less half the
    // 20-unit height; the fixed box gives (80 + 240 + 26) / 2 - 10 = 163.
    geometry.emptyText = juce::Rectangle<int> (x, (2 * y + h + 26) / 2 - 10, w, 20).toFloat();
    geometry.overflowNote = juce::Rectangle<int> (x + 12, y + h - 22, width (w - 24), 22).toFloat();
    geometry.firstRowY = y + 34;
    // For the fixed box, (240 - 42) / 18 gives 11 rows.
    geometry.visibleRows = juce::jmax (0, (h - 42) / kIssueLogRowHeight);
    return geometry;
}

std::vector<IssueLogRow> issueLogRows (int entryCount, int scroll, const IssueLogPanelGeometry& geometry)
{
    std::vector<IssueLogRow> rows;

    for (int i = 0; i < geometry.visibleRows; ++i)
    {
        // Scroll 0 puts the newest entry on the first row, and each row goes one older; 5 entries
        // at scroll 2 give indices 2, 1, 0, then stop.
        const int index = entryCount - 1 - scroll - i;

        if (index < 0 || index >= entryCount)
            break;

        rows.push_back ({ index, geometry.firstRowY + kIssueLogRowHeight * i, i % 2 == 0 });
    }

    return rows;
}

int issueLogOverflowCount (int entryCount, int scroll, int visibleRows)
{
    // Negative when the page has empty rows; 20 entries at scroll 3 with 11 rows give 6.
    return entryCount - scroll - visibleRows;
}

juce::String issueLogHeaderText (int entryCount, int logTicks)
{
    // At 30 ticks per second a minute is 1800 ticks; 5430 ticks read 3:01.
    return juce::String (entryCount) + " entries / log started "
           + juce::String::formatted ("%d:%02d", logTicks / 1800, (logTicks / 30) % 60) + " ago";
}

juce::String issueLogTimeStamp (int seconds)
{
    return juce::String::formatted ("[%02d:%02d]", seconds / 60, seconds % 60);
}

juce::String issueLogOverflowText (int olderEntries)
{
    return "scroll for " + juce::String (olderEntries) + " older entries";
}

int issueLogScrollAfter (int scroll, int steps, int entryCount)
{
    // The oldest entry can still sit on the first row: 5 entries allow scrolls 0 to 4, while 0 or
    // 1 entries allow only 0.
    const int limit = entryCount >= 2 ? entryCount - 1 : 0;
    // Summed in 64 bits so a huge step count cannot overflow before the clamp.
    const auto n = static_cast<long long> (scroll) + steps;

    if (n < 0)
        return 0;

    return static_cast<int> (juce::jmin (n, static_cast<long long> (limit)));
}

int takeIssueLogWheelSteps (float& accumulator, float deltaY, bool isReversed)
{
    // Positive steps move towards older entries, so an upward deltaY is negated unless the device
    // reports reversed scrolling.
    const float d = isReversed ? deltaY : -deltaY;

    // A NaN or infinite delta is dropped and leaves the accumulator untouched.
    if (! std::isfinite (d))
        return 0;

    accumulator += 4.0f * d;

    // A wild delta must not overflow the conversion; no page is anywhere near this long.
    accumulator = juce::jlimit (-1.0e6f, 1.0e6f, accumulator);

    // Truncation towards zero keeps the fraction with its sign: 2.6 gives 2 steps and leaves 0.6,
    // and -1.4 gives -1 and leaves -0.4.
    const int steps = static_cast<int> (accumulator);

    if (steps != 0)
        accumulator -= static_cast<float> (steps);

    return steps;
}

} // namespace nolt::mivra
