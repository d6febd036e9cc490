/*
 * Widens a band of display rows until neither end sits within clearance of a drawn rectangle's
 * edge or of the display's own ends.
 */
#include "editor/DisplayRows.h"

#include <algorithm>
#include <cmath>

namespace nolt::mivra::displayRows
{

juce::Range<float> clearOfEdges (juce::Range<float> rows, const float* edges, int numEdges, float clearance,
                                 float height) noexcept
{
    auto top = std::max (0.0f, rows.getStart());
    auto bottom = std::min (height, rows.getEnd());
    if (! (top < bottom))
        return {};

    // Each move goes outwards, past one edge, so the loop ends; an edge moved past once stays behind.
    for (bool moved = true; moved;)
    {
        moved = false;
        for (int i = 0; i < numEdges; ++i)
        {
            const auto e = edges[i];
            if (! std::isfinite (e))
                continue;
            // An end already at 0 is left alone; otherwise it moves out to the edge's clearance
            // line, e.g. top 48 near edge 50 with clearance 5 goes to 45.
            if (top > e - clearance && top < e + clearance && top > 0.0f)
            {
                top = e - clearance;
                moved = true;
            }
            if (bottom > e - clearance && bottom < e + clearance && bottom < height)
            {
                bottom = e + clearance;
                moved = true;
            }
        }
        // Near the display's own ends the band snaps all the way out, so top 3 with clearance 5
        // becomes 0.
        if (top < clearance && top > 0.0f)
        {
            top = 0.0f;
            moved = true;
        }
        if (bottom > height - clearance && bottom < height)
        {
            bottom = height;
            moved = true;
        }
        top = std::max (0.0f, top);
        bottom = std::min (height, bottom);
    }
    return { top, bottom };
}

} // namespace nolt::mivra::displayRows
