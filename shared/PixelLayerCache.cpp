#include "shared/PixelLayerCache.h"

#include "shared/DevicePixels.h"

namespace nolt
{

void PixelLayerCache::reset()
{
    image = {};
    kept = {};
    previous = {};
}

bool PixelLayerCache::draw (juce::Graphics& g, const juce::Component& component, juce::uint64 key, const Painter& paint)
{
    return draw (g, component, key, paint, juce::RectangleList<int> (component.getLocalBounds()));
}

bool PixelLayerCache::draw (juce::Graphics& g, const juce::Component& component, juce::uint64 key, const Painter& paint,
                            const juce::RectangleList<int>& area)
{
    const auto width = component.getWidth();
    const auto height = component.getHeight();
    if (width <= 0 || height <= 0 || ! devicePixels::keptImagesEnabled())
        return false;

    const auto scale = devicePixels::alignedScale (g, component);
    const auto pixelWidth = devicePixels::wholePixels ((float) width, scale);
    const auto pixelHeight = devicePixels::wholePixels ((float) height, scale);
    const auto aligned = pixelWidth > 0 && pixelHeight > 0;

    // A picture that replaces another may never be seen again (a moving view, a resize): making
    // it would cost more than drawing it. Once it has held for a paint, it pays; the first
    // picture of all is made at once, as it will be seen at least until the next change.
    const Request request { key, width, height, g.getInternalContext().getPhysicalPixelScaleFactor() };
    const auto held = request == previous || ! image.isValid();
    previous = request;

    juce::Graphics::ScopedSaveState saved (g);
    if (! (image.isValid() && request == kept && aligned))
    {
        // Off whole pixels a picture that holds is drawn directly, as is one of another key.
        if (held ? ! aligned : kept.key != key)
            return false;

        if (! held)
        {
            // While a size changes on every paint (a host resizing the window), the kept picture
            // of another size stands in, copied as it is, until the size holds; what it leaves
            // uncovered is drawn directly. (A picture that has not held always has a kept image.)
            if (! g.reduceClipRegion (area))
                return true;

            const auto extent = juce::Rectangle<float> ((float) image.getWidth(), (float) image.getHeight())
                                    .transformedBy (juce::AffineTransform::scale (1.0f / request.scale))
                                    .getSmallestIntegerContainer();
            {
                juce::Graphics::ScopedSaveState uncovered (g);
                g.excludeClipRegion (extent);
                if (! g.isClipEmpty())
                    paint (g);
            }
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / request.scale), false);
            return true;
        }

        // Painted with alpha, as on screen, so that every blend rounds alike; opaque by contract,
        // so the copy without alpha holds the same pixels and draws as a plain copy.
        juce::Image withAlpha (juce::Image::ARGB, pixelWidth, pixelHeight, true, juce::SoftwareImageType());
        {
            juce::Graphics ig (withAlpha);
            ig.addTransform (juce::AffineTransform::scale (scale));
            paint (ig);
        }
        image = withAlpha.convertedToFormat (juce::Image::RGB);
        kept = request;
    }

    // Undoing the context's scale leaves a move by whole pixels, which the renderer copies pixel
    // for pixel; low quality makes it round a float's last bit rather than resample.
    if (! g.reduceClipRegion (area))
        return true;
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale), false);
    return true;
}

} // namespace nolt
