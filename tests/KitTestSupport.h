#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace nolt::kitTest
{
/** Paints into a cleared software ARGB image, so pixels are exact and no window is needed. */
inline juce::Image paintImage (int width, int height, const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    paint (g);
    return image;
}

/** Largest alpha in a rectangle of the image. */
inline int maxAlpha (const juce::Image& image, juce::Rectangle<int> area)
{
    int best = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = juce::jmax (best, (int) image.getPixelAt (x, y).getAlpha());
    return best;
}

/** Largest premultiplied brightness (red + green + blue) in a rectangle of the image. */
inline int maxBrightness (const juce::Image& image, juce::Rectangle<int> area)
{
    int best = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            best = juce::jmax (best, (int) c.getRed() + (int) c.getGreen() + (int) c.getBlue());
        }
    return best;
}
} // namespace nolt::kitTest
