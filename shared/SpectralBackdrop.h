#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The static picture behind a spectral display: the rounded frame with its gradient and border,
    the frequency grid and labels and, when enabled, the level grid and labels.

    The frame depends only on the size, so a display keeps its inside, within a rim that the
    rounded corners and the border may leave partly covered, as an image of device pixels once a
    size and scale have held for a paint, and copies it where it lands on whole device pixels;
    the rim, the grids and the labels, which follow the visible range, are drawn directly. The
    pixels are the same as drawing everything directly; only while the size or scale changes on
    every paint (a host resizing the window) does the inside kept for the last size stand in,
    copied as it is, until the size holds for a paint. */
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

    /** Paints the picture directly. */
    static void paint (juce::Graphics& g, const Style& style);

    /** Paints the same picture, the frame from the kept image where the context's pixels per
        unit, `alignedScale`, place it on whole device pixels (0 where they don't). */
    void draw (juce::Graphics& g, const Style& style, float alignedScale);

    /** Left edge of the label box of frequency f, or nothing when f is outside the view. */
    static std::optional<float> frequencyLabelX (float f, float minFreq, float maxFreq, float width) noexcept;

    /** Top edge of the label box of a level in dB, kept inside a height h. */
    static float levelLabelTop (float levelDb, float height) noexcept;

private:
    static void paintFrame (juce::Graphics& g, float w, float h);
    static void paintGridAndLabels (juce::Graphics& g, const Style& style);
    /** The frame's inside from the kept image and its rim directly; false when nothing was drawn. */
    bool drawKeptFrame (juce::Graphics& g, int width, int height, float alignedScale);

    /** What the kept frame was made for, and what the last paint asked for. */
    struct FrameKey
    {
        int width = 0;
        int height = 0;
        float scale = 0.0f;
        bool operator== (const FrameKey& o) const noexcept { return width == o.width && height == o.height && scale == o.scale; }
    };

    juce::Image interior;
    FrameKey kept;
    FrameKey previous;
};
