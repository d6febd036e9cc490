#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace nolt
{

/** An opaque picture kept as an image of device pixels, so that later paints copy it unscaled.

    The image is painted at the context's own pixel scale, so its pixels are the ones drawing the
    picture directly gives, and the renderer places it on whole device pixels. The first picture is
    made at once; one that replaces it only once its key, size and scale have held for one paint,
    so one that changes on every paint is drawn directly, as it would be without the layer. Only
    while the size or scale alone changes on every paint (a host resizing the window) does the kept
    picture stand in, copied as it is, until the size holds for a paint. Message thread only. */
class PixelLayerCache
{
public:
    using Painter = std::function<void (juce::Graphics&)>;

    /** Draws the picture `paint` makes over the component's bounds, in its coordinates, which must
        cover every pixel of them opaquely, from the kept image. `key` stands for everything the
        picture depends on besides the size and the device scale. Returns false, drawing nothing,
        where the caller must draw it directly: the picture replaces a kept one with another key
        and is new since the last paint, it does
        not land on whole device pixels, the component is empty, or layers are switched off. */
    bool draw (juce::Graphics& g, const juce::Component& component, juce::uint64 key, const Painter& paint);

    /** The same, copying only `area` (in the component's coordinates) from the image; where the
        picture is drawn directly instead, the caller draws all of it, as a clip cutting through
        a resampled picture may round its pixels differently. */
    bool draw (juce::Graphics& g, const juce::Component& component, juce::uint64 key, const Painter& paint,
               const juce::RectangleList<int>& area);

    /** Forgets the kept image. */
    void reset();

private:
    /** What a kept image depends on. */
    struct Request
    {
        juce::uint64 key = 0;
        int width = 0;
        int height = 0;
        float scale = 0.0f;

        bool operator== (const Request& other) const noexcept
        {
            return key == other.key && width == other.width && height == other.height && scale == other.scale;
        }
    };

    juce::Image image;
    Request kept;
    Request previous;
};

} // namespace nolt
