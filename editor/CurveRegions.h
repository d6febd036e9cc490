#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the correlation curve's fill alone covers the display, in device pixels: narrow columns,
    each with up to two spans that the fill covers fully and that the strokes, the held curve and
    the fill's anti-aliased edges stay clear of. There a kept image of the fill can stand in for
    drawing the curve. */
namespace curveRegions
{
/** The drawn curve in device pixels: its points, its held curve's heights (null when the held curve
    is not drawn) and the zero line its fill closes on. The x positions rise. */
struct Curve
{
    const float* xs = nullptr;
    const float* ys = nullptr;
    const float* heldYs = nullptr;
    int count = 0;
    float zeroY = 0.0f;
};

/** The lowest and highest y of a polyline over an x interval. */
struct YRange
{
    float lo;
    float hi;
};

/** One column, [left, right), with up to two filled spans [top, bottom); a span is empty when its
    bottom is not below its top. */
struct Column
{
    int left = 0;
    int right = 0;
    int top[2] {};
    int bottom[2] {};
};

/** How far, in device pixels, the strokes (1.5 units wide at most) and the anti-aliased pixels
    along them and along the fill's edges reach from a line, at this many pixels per unit. */
float reach (float pixelsPerUnit) noexcept;

/** y range of the polyline (xs, ys) over [lo, hi] clipped to its span, which it must meet. */
YRange rangeOver (const float* xs, const float* ys, int count, float lo, float hi) noexcept;

/** Splits [left, right) into columns of `width` pixels (the last may be narrower) and finds each
    one's filled spans; returns how many columns were written, at most maxColumns. */
int filledColumns (const Curve& curve, int left, int right, int width, float reach, Column* columns, int maxColumns) noexcept;

/** Appends the filled spans of the columns to a path as closed outlines, mapped by toLocal. */
void appendOutlines (const Column* columns, int count, const juce::AffineTransform& toLocal, juce::Path& path);
} // namespace curveRegions
