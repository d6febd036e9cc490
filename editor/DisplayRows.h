#pragma once

#include <juce_core/juce_core.h>

/** The rows of the correlation display that a repaint of part of it covers. */
namespace nolt::mivra::displayRows
{
/** Units of clearance between the end of a repainted band of rows and the edge of a rectangle
    drawn across it. Cut a device row or two inside such an edge, a rectangle's partly covered
    columns round differently from a paint of all of it; this many units keep every end at
    least three device pixels away, rounding included, at the window's smallest scale. */
constexpr float edgeClearance = 5.0f;

/** Extends rows (display units, top to bottom) until neither end lies within `clearance` of any
    of the edges, an end that comes within `clearance` of the top (0) or bottom (height) going all
    the way there; the result lies within 0..height. */
juce::Range<float> clearOfEdges (juce::Range<float> rows, const float* edges, int numEdges, float clearance,
                                 float height) noexcept;
} // namespace nolt::mivra::displayRows
