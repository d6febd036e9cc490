#include "shared/PixelLayerCache.h"

#include "shared/DevicePixels.h"

namespace nolt
{

void PixelLayerCache::reset()
{
    image = {};
    keptWidth = keptHeight = lastWidth = lastHeight = 0;
    keptScale = lastScale = 0.0f;
    stretched = false;
}

bool PixelLayerCache::draw (juce::Graphics& g, const juce::Component& component, const Painter& paint,
                            const juce::RectangleList<int>& area)
{
    const auto width = component.getWidth();
    const auto height = component.getHeight();
    if (width <= 0 || height <= 0 || ! devicePixels::keptImagesEnabled())
        return false;

    // Only a paint of all of the component replaces everything a stretched image left on screen.
    const bool paintsAll = g.getClipBounds().contains (component.getLocalBounds());

    // While a host resizes the window every paint covers the whole component at a new scale. Made
    // or drawn directly at each, the picture would cost far more than it saves (a resampled grain
    // above all): the image of the last size is shown stretched until the size holds, and the
    // owner repaints all of it then (showsStretchedImage).
    const auto deviceScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const bool sizeHeld = width == lastWidth && height == lastHeight && deviceScale == lastScale;
    lastWidth = width;
    lastHeight = height;
    lastScale = deviceScale;

    const bool keptFits = image.isValid() && width == keptWidth && height == keptHeight && deviceScale == keptScale;
    if (! sizeHeld && ! keptFits && image.isValid() && paintsAll)
    {
        juce::Graphics::ScopedSaveState saved (g);
        if (g.reduceClipRegion (area))
        {
            g.setOpacity (1.0f);
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.drawImage (image, component.getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
        }
        stretched = true;
        return true;
    }

    const auto scale = devicePixels::alignedScale (g, component);
    const auto pixelWidth = devicePixels::coveredPixels ((float) width, scale);
    const auto pixelHeight = devicePixels::coveredPixels ((float) height, scale);
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return false;

    if (! keptFits)
    {
        // Painted with alpha, as on screen, so that every blend rounds alike; opaque by contract,
        // so the copy without alpha holds the same pixels and draws as a plain copy. Clipped to
        // the component as the window clips it, its last row and column too where they cover a
        // pixel only in part, so that each pixel is the one a paint of all of it gives.
        juce::Image withAlpha (juce::Image::ARGB, pixelWidth, pixelHeight, true, juce::SoftwareImageType());
        {
            juce::Graphics ig (withAlpha);
            ig.addTransform (juce::AffineTransform::scale (scale));
            if (ig.reduceClipRegion (component.getLocalBounds()))
                paint (ig);
        }
        image = withAlpha.convertedToFormat (juce::Image::RGB);
        keptWidth = width;
        keptHeight = height;
        keptScale = scale;
    }

    if (paintsAll)
        stretched = false;

    // Undoing the context's scale leaves a move by whole pixels, which the renderer copies pixel
    // for pixel; low quality makes it round a float's last bit rather than resample. One copy per
    // rectangle of the area: the renderer walks every row of the clip's bounds for each copy, so a
    // thin ring around the display costs its own pixels only.
    for (const auto& piece : area)
    {
        juce::Graphics::ScopedSaveState saved (g);
        if (! g.reduceClipRegion (piece))
            continue;
        g.setOpacity (1.0f);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale), false);
    }
    return true;
}

} // namespace nolt
