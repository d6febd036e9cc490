#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The static picture behind a spectral display: the rounded frame with its gradient and border,
    the frequency grid and labels and, when enabled, the level grid and labels.

    It changes only with the size, the visible range, the label colour and the level-grid switch,
    so a display keeps it in an image between paints. Only the opaque rows between the rounded
    corners come from the image, and only where one image pixel is one device pixel; the corner
    rows, and every paint at another scale, are drawn directly. Either way the pixels are the
    same as drawing everything directly. */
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

        bool operator== (const Style& other) const noexcept;
        bool operator!= (const Style& other) const noexcept { return ! operator== (other); }
    };

    /** Paints the picture directly. */
    static void paint (juce::Graphics& g, const Style& style);

    /** Paints the same picture, using the kept image where that gives identical pixels. */
    void draw (juce::Graphics& g, const Style& style);

    /** Left edge of the label box of frequency f, or nothing when f is outside the view. */
    static std::optional<float> frequencyLabelX (float f, float minFreq, float maxFreq, float width) noexcept;

    /** Top edge of the label box of a level in dB, kept inside a height h. */
    static float levelLabelTop (float levelDb, float height) noexcept;

private:
    juce::Image interior;
    Style interiorStyle;
    bool interiorValid = false;
};
