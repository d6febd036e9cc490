#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace nolt
{

/** An opaque picture that depends on nothing but its component's size and the device scale, kept
    as an image of device pixels so that every paint copies it unscaled.

    The image lies on the device's own pixel grid, whatever the component's scale: painted at the
    context's own pixel scale over whole rows, clipped as the window clips the component (a last
    row or column it covers in part included), so its pixels are the ones a paint of the whole
    picture gives, and copies of any part of it land pixel for pixel: a repaint of part of the
    component shows exactly what a repaint of all of it would, even where the picture holds a
    resampled image, which drawn directly rounds differently along the edges of a clip. It is made
    at the first paint at a size and scale; while the scale changes on every paint of the whole
    component (a host resizing the window), the image of the last size is shown stretched until
    the owner repaints all of the component once the size holds. Message thread only. */
class PixelLayerCache
{
public:
    using Painter = std::function<void (juce::Graphics&)>;

    /** Draws within `area` (in the component's coordinates) the picture `paint` makes over the
        component's bounds, in its coordinates, which must cover every pixel of them opaquely.
        Returns false, drawing nothing, where the caller must draw all of it directly: the
        component is empty, its origin does not land on a whole device pixel, a transform turns,
        mirrors or stretches it, or layers are switched off. */
    bool draw (juce::Graphics& g, const juce::Component& component, const Painter& paint,
               const juce::RectangleList<int>& area);

    /** Forgets the kept image, so the next paint makes it again. */
    void reset();

    /** Whether a paint showed the image of an earlier size stretched and no paint of all of the
        component has replaced it since (partial paints leave the rest on screen): the owner then
        repaints all of the component, so that the picture is exact again. */
    bool showsStretchedImage() const noexcept { return stretched; }

private:
    juce::Image image;
    int keptWidth = 0;
    int keptHeight = 0;
    float keptScale = 0.0f;
    /** The size and scale of the last paint. */
    int lastWidth = 0;
    int lastHeight = 0;
    float lastScale = 0.0f;
    bool stretched = false;
};

} // namespace nolt
