#pragma once

#include "MouseTestSupport.h"
#include "shared/DevicePixels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

/** Helpers shared by the display tests: wheel details, pixel reads, repaint counts and the kept-images switch. */
namespace nolt::displayTest
{
/** Wheel details of a vertical movement, and a horizontal one. */
using mouseTest::wheel;

/** Paints a component into a fresh image of its size with the software renderer. */
inline juce::Image paintToImage (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, std::max (1, c.getWidth()), std::max (1, c.getHeight()), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    c.paint (g);
    return image;
}

/** Whether any pixel of the area differs from the colour. */
inline bool anyPixelDiffers (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) != colour)
                return true;
    return false;
}

/** Counts the repaints a component asks for, by standing in as its cached image. */
struct RepaintCounter : juce::CachedComponentImage
{
    int count = 0;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++count;
        return false;
    }
    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++count;
        return false;
    }
    void releaseResources() override {}
};

/** Makes c visible and counts its repaints from now on; the component owns the counter. */
inline RepaintCounter& watchRepaints (juce::Component& c)
{
    auto* counter = new RepaintCounter();
    c.setVisible (true);
    c.setCachedComponentImage (counter);
    counter->count = 0; // installing it asked for one
    return *counter;
}

/** Whether two images of the same size are identical. */
inline bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

/** How many pixels of two images differ, by how much at most, and where. */
struct Differences
{
    int pixels = 0;
    int largest = 0;
    juce::Rectangle<int> where;

    /** The count, the box and the largest difference, for a failure message. */
    juce::String toString() const
    {
        return juce::String (pixels) + " pixels in " + where.toString() + ", by up to " + juce::String (largest);
    }
};

/** Compares two images of the same size channel by channel. */
inline Differences differences (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return { a.getWidth() * a.getHeight(), 255, a.getBounds() };

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    int count = 0, largest = 0;
    juce::Rectangle<int> where;
    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto pa = da.getPixelColour (x, y), pb = db.getPixelColour (x, y);
            if (pa.getARGB() == pb.getARGB())
                continue;

            ++count;
            where = where.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : where.getUnion ({ x, y, 1, 1 });
            for (auto [ca, cb] : { std::pair { pa.getRed(), pb.getRed() },
                                   { pa.getGreen(), pb.getGreen() },
                                   { pa.getBlue(), pb.getBlue() },
                                   { pa.getAlpha(), pb.getAlpha() } })
                largest = std::max (largest, std::abs ((int) ca - (int) cb));
        }
    }
    return { count, largest, where };
}

/** Turns the kept images on or off while it lives; they are on again once it is gone. */
struct KeptImagesSwitch
{
    explicit KeptImagesSwitch (bool enabled) { devicePixels::setKeptImagesEnabled (enabled); }
    ~KeptImagesSwitch() { devicePixels::setKeptImagesEnabled (true); }

    KeptImagesSwitch (const KeptImagesSwitch&) = delete;
    KeptImagesSwitch& operator= (const KeptImagesSwitch&) = delete;
};
} // namespace nolt::displayTest
