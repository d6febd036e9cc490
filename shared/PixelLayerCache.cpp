#include "shared/PixelLayerCache.h"

#include "shared/DeviceTransform.h"

#include <cmath>

namespace
{
bool layersEnabled = true;

/** The whole-pixel part of a device offset; offsets a hair from a whole pixel count as whole, so
    the same layer reached through slightly different float sums is the same layer. */
float wholePixels (float offset) noexcept
{
    const auto nearest = std::round (offset);
    return std::abs (offset - nearest) < 1.0f / 512.0f ? nearest : std::floor (offset);
}
} // namespace

void PixelLayerCache::setEnabled (bool shouldBeEnabled) noexcept
{
    layersEnabled = shouldBeEnabled;
}

bool PixelLayerCache::isEnabled() noexcept
{
    return layersEnabled;
}

void PixelLayerCache::reset()
{
    image = {};
    valid = false;
}

std::optional<juce::AffineTransform> PixelLayerCache::deviceTransform (juce::Graphics& g)
{
    // Only a transform that scales up or down and moves keeps an image's pixels on the device's.
    if (! layersEnabled)
        return std::nullopt;

    const auto device = ::deviceTransform::of (g);
    if (! device || device->mat01 != 0.0f || device->mat10 != 0.0f || ! (device->mat00 > 0.0f)
        || ! (device->mat11 > 0.0f))
        return std::nullopt;

    return device;
}

bool PixelLayerCache::draw (juce::Graphics& g, int width, int height, const juce::String& key, const Painter& paint)
{
    if (width <= 0 || height <= 0)
        return false;

    const auto device = deviceTransform (g);
    if (! device)
        return false;

    // The whole-pixel offset is applied when copying; the image keeps the scale and the fraction.
    const auto shiftX = wholePixels (device->mat02);
    const auto shiftY = wholePixels (device->mat12);
    const auto fracX = device->mat02 - shiftX;
    const auto fracY = device->mat12 - shiftY;
    const juce::AffineTransform local (device->mat00, 0.0f, std::abs (fracX) < 1.0f / 512.0f ? 0.0f : fracX,
                                       0.0f, device->mat11, std::abs (fracY) < 1.0f / 512.0f ? 0.0f : fracY);

    if (! valid || key != imageKey || width != imageWidth || height != imageHeight || local != imageTransform)
    {
        const auto area = juce::Rectangle<float> ((float) width, (float) height).transformedBy (local)
                              .getSmallestIntegerContainer();
        if (area.isEmpty())
            return false;

        juce::Image withAlpha (juce::Image::ARGB, area.getWidth(), area.getHeight(), true, juce::SoftwareImageType());
        {
            juce::Graphics ig (withAlpha);
            ig.addTransform (local.translated ((float) -area.getX(), (float) -area.getY()));
            paint (ig);
        }
        // Opaque by contract, so the copy without alpha holds the same pixels and draws as a plain copy.
        image = withAlpha.convertedToFormat (juce::Image::RGB);
        imageTransform = local;
        imageOrigin = area.getPosition();
        imageKey = key;
        imageWidth = width;
        imageHeight = height;
        valid = true;
    }

    // Placed at whole device pixels: the context's own transform undone, so the copy is not resampled.
    const auto placement = juce::AffineTransform::translation (shiftX + (float) imageOrigin.x,
                                                               shiftY + (float) imageOrigin.y)
                               .followedBy (device->inverted());
    juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (image, placement, false);
    return true;
}
