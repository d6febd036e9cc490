#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <optional>

/** An opaque picture kept as an image of device pixels, so that later paints copy it unscaled.

    The image is painted through the same scale and sub-pixel offset as the screen, so its pixels are
    the ones drawing the picture directly would give; it is rebuilt when the key, the size or the
    device scale changes. Message thread only. */
class PixelLayerCache
{
public:
    using Painter = std::function<void (juce::Graphics&)>;

    /** Draws the picture `paint` makes over (0, 0, width, height), which must cover every pixel of
        it opaquely, from the kept image. Returns false, drawing nothing, where an image can't stand
        in for the picture: another renderer, a rotated or mirrored context, an empty size, or
        layers switched off. */
    bool draw (juce::Graphics& g, int width, int height, const juce::String& key, const Painter& paint);

    /** The context's transform to device pixels, or nothing where a kept image can't stand in for
        drawing in it. */
    static std::optional<juce::AffineTransform> deviceTransform (juce::Graphics& g);

    /** Forgets the kept image. */
    void reset();

    /** Switches every kept layer of the program on or off; off, everything is drawn directly. */
    static void setEnabled (bool shouldBeEnabled) noexcept;
    /** Whether kept layers are used. */
    static bool isEnabled() noexcept;

private:
    juce::Image image;
    juce::AffineTransform imageTransform;
    juce::Point<int> imageOrigin;
    juce::String imageKey;
    int imageWidth = 0;
    int imageHeight = 0;
    bool valid = false;
};
