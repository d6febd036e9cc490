#pragma once

#include "shared/DevicePixels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace nolt
{

/** The static picture behind a spectral display: the rounded frame with its gradient and border,
    the frequency grid and labels and, when enabled, the level grid and labels.

    The frame depends only on the size. Between its left and right rims, which the rounded
    corners and the border's sides reach, it is opaque with one colour per device row (the
    gradient and the border's top and bottom are level). Where the display's placement on the
    device's pixels is known, at a whole pixel or between two, a display keeps those colours and
    the frame's outlines for its size, scale and position: it fills the rows as a few solid runs,
    plain stores rather than a gradient, and draws only the rims with their corners directly, over
    few pixels.
    The grids and the labels, which follow the visible range, are drawn directly. The pixels are
    the same as drawing everything directly, from the first paint at every size. */
class SpectralBackdrop
{
public:
    /** Everything the picture depends on. */
    struct Style
    {
        int width = 0;
        int height = 0;
        float minFreq = 20.0f;
        float maxFreq = 20000.0f;
        juce::Colour labelColour;
        bool showDbGrid = true;
    };

    /** The colour of the grid lines, which the display's overlay shares. */
    static inline const juce::Colour gridColour { 0xff272524 };

    /** Paints the picture directly. */
    static void paint (juce::Graphics& g, const Style& style);

    /** Paints the same picture, the frame from what is kept for its size where its `placement`
        on the device's pixels is known. */
    void draw (juce::Graphics& g, const Style& style, devicePixels::Placement placement);

    /** Left edge of the label box of frequency f, or nothing when f is outside the view. */
    static std::optional<float> frequencyLabelX (float f, float minFreq, float maxFreq, float width) noexcept;

    /** Top edge of the label box of a level in dB, kept inside a height h. */
    static float levelLabelTop (float levelDb, float height) noexcept;

private:
    static void paintFrame (juce::Graphics& g, float w, float h);

    /** The frame's shape and its border's outline, as drawn at one device scale. */
    struct FrameOutlines
    {
        /** Builds both for a size at a device scale. */
        void make (float w, float h, float deviceScale);
        /** Fills the shape with the frame's gradient, then the border. */
        void fill (juce::Graphics& g, float h) const;

        juce::Path shape;
        juce::Path border;
    };
    static void paintGridAndLabels (juce::Graphics& g, const Style& style);
    /** The frame from the kept row colours and outlines; false when nothing was drawn. */
    bool drawKeptFrame (juce::Graphics& g, int width, int height, devicePixels::Placement placement);
    /** Finds the device columns of the rims and the colours of the device rows between them,
        as runs, and the rows the frame covers in part. */
    void keepRows (int width, int height, devicePixels::Placement placement);

    /** What the kept pieces, or the outlines drawn directly, were made for. */
    struct FrameKey
    {
        int width = 0;
        int height = 0;
        float scale = 0.0f;
        juce::Point<int> position;
        bool operator== (const FrameKey& o) const noexcept
        {
            return width == o.width && height == o.height && scale == o.scale && position == o.position;
        }
    };

    /** Device rows top..bottom (exclusive) that share one colour. */
    struct RowRun
    {
        int top;
        int bottom;
        juce::Colour colour;
    };

    /** Device pixels from the parent's origin: the frame's left edge, the first column between the
        rims and the first of the right rim, the frame's right edge, and its first and last rows
        (exclusive). */
    struct DeviceColumns
    {
        int leftEdge = 0;
        int left = 0;
        int right = 0;
        int rightEdge = 0;
        int top = 0;
        int bottom = 0;
    };

    std::vector<RowRun> rowColours;
    std::vector<int> partialRows;
    DeviceColumns columns;
    FrameOutlines outlines;
    /** The outlines of the last frame drawn directly, and what they were made for. */
    FrameOutlines directOutlines;
    FrameKey directKey;
    FrameKey kept;
};

} // namespace nolt
