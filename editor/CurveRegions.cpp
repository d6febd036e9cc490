#include "editor/CurveRegions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace curveRegions
{
namespace
{
/** A vertical span, [from, to). */
struct Span
{
    float from;
    float to;
};

/** The part of a span outside a band, as up to two spans from the top down. */
int cutOut (Span span, Span band, Span* out) noexcept
{
    int n = 0;
    if (band.from > span.from)
        out[n++] = { span.from, std::min (span.to, band.from) };
    if (band.to < span.to)
        out[n++] = { std::max (span.from, band.to), span.to };
    return n;
}

/** The span the fill covers fully over a column's reach, or an empty one. */
Span coveredSpan (YRange curve, float zeroY, float m) noexcept
{
    if (curve.hi < zeroY)
        return { curve.hi + m, zeroY - m };
    if (curve.lo > zeroY)
        return { zeroY + m, curve.lo - m };
    return { 0.0f, 0.0f };
}
} // namespace

float reach (float pixelsPerUnit) noexcept
{
    // Half the widest stroke, plus the partly covered pixel beside it (up to a diagonal away).
    return 0.75f * pixelsPerUnit + 2.5f;
}

YRange rangeOver (const float* xs, const float* ys, int count, float lo, float hi) noexcept
{
    YRange range { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };
    // A height that is not a number makes the whole range so, and so an empty span.
    const auto include = [&range] (float y)
    {
        range.lo = (y < range.lo || std::isnan (y)) ? y : range.lo;
        range.hi = (y > range.hi || std::isnan (y)) ? y : range.hi;
    };

    lo = std::max (lo, xs[0]);
    hi = std::min (hi, xs[count - 1]);

    for (int i = 0; i < count; ++i)
        if (xs[i] >= lo && xs[i] <= hi)
            include (ys[i]);

    // Where an end of the interval falls inside a segment, the segment's height there.
    for (int i = 0; i + 1 < count; ++i)
        for (auto x : { lo, hi })
            if (xs[i] < x && x < xs[i + 1])
                include (ys[i] + (ys[i + 1] - ys[i]) * (x - xs[i]) / (xs[i + 1] - xs[i]));

    return range;
}

int filledColumns (const Curve& curve, int left, int right, int width, float m, Column* columns, int maxColumns) noexcept
{
    if (curve.count < 2 || width <= 0 || ! std::isfinite (curve.zeroY))
        return 0;

    const auto first = curve.xs[0];
    const auto last = curve.xs[curve.count - 1];
    int n = 0;

    for (int a = left; a < right && n < maxColumns; a += width)
    {
        auto& column = columns[n++];
        column = {};
        column.left = a;
        column.right = std::min (a + width, right);

        // Everything within reach of the column must lie inside the fill, away from its ends.
        const auto lo = (float) column.left - m;
        const auto hi = (float) column.right + m;
        if (lo < first || hi > last)
            continue;

        const auto c = rangeOver (curve.xs, curve.ys, curve.count, lo, hi);
        const auto span = coveredSpan (c, curve.zeroY, m);
        if (! (span.to > span.from))
            continue;

        Span pieces[2];
        int numPieces = 1;
        pieces[0] = span;
        if (curve.heldYs != nullptr)
        {
            const auto held = rangeOver (curve.xs, curve.heldYs, curve.count, lo, hi);
            numPieces = cutOut (span, { held.lo - m, held.hi + m }, pieces);
        }

        for (int i = 0; i < numPieces; ++i)
        {
            // Inward to whole pixels; a value that is not a number leaves the span empty.
            const auto top = std::ceil (pieces[i].from);
            const auto bottom = std::floor (pieces[i].to);
            if (bottom > top && std::abs (top) < 1.0e6f && std::abs (bottom) < 1.0e6f)
            {
                column.top[i] = (int) top;
                column.bottom[i] = (int) bottom;
            }
        }
    }

    return n;
}

void appendOutlines (const Column* columns, int count, const juce::AffineTransform& toLocal, juce::Path& path)
{
    const auto point = [&toLocal] (int x, int y) { return juce::Point<float> ((float) x, (float) y).transformedBy (toLocal); };

    for (int band = 0; band < 2; ++band)
    {
        int firstUsed = -1, lastUsed = -1;
        for (int i = 0; i < count; ++i)
        {
            if (columns[i].bottom[band] > columns[i].top[band])
            {
                firstUsed = firstUsed < 0 ? i : firstUsed;
                lastUsed = i;
            }
        }
        if (firstUsed < 0)
            continue;

        // One outline per band: along the tops left to right, back along the bottoms. An empty
        // column pinches it to a line at one height, which encloses nothing: at each column
        // boundary the windings of the vertical edges add up to just the columns' own sides.
        const auto pinch = columns[firstUsed].top[band];
        const auto used = [&] (int i) { return columns[i].bottom[band] > columns[i].top[band]; };
        const auto topOf = [&] (int i) { return used (i) ? columns[i].top[band] : pinch; };
        const auto bottomOf = [&] (int i) { return used (i) ? columns[i].bottom[band] : pinch; };

        path.startNewSubPath (point (columns[firstUsed].left, topOf (firstUsed)));
        for (int i = firstUsed; i <= lastUsed; ++i)
        {
            path.lineTo (point (columns[i].left, topOf (i)));
            path.lineTo (point (columns[i].right, topOf (i)));
        }
        for (int i = lastUsed; i >= firstUsed; --i)
        {
            path.lineTo (point (columns[i].right, bottomOf (i)));
            path.lineTo (point (columns[i].left, bottomOf (i)));
        }
        path.closeSubPath();
    }
}
} // namespace curveRegions
