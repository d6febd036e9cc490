#include "DisplayTestSupport.h"
#include "shared/SpectralBackdrop.h"
#include "shared/SpectralDisplay.h"

#include <gtest/gtest.h>

#include <memory>

namespace nolt
{

using namespace displayTest;

namespace
{
/** An image filled with a fixed speckle, standing in for whatever the parent painted. */
juce::Image parentPicture (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Random random (1234);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));
    return image;
}

/** Paints a backdrop into a copy of the parent picture, kept or direct, at an offset. */
juce::Image paintOver (const juce::Image& parent, const SpectralBackdrop::Style& style, SpectralBackdrop* kept,
                       juce::Point<int> offset)
{
    auto image = parent.createCopy();
    juce::Graphics g (image);
    g.setOrigin (offset);
    g.reduceClipRegion (0, 0, style.width, style.height); // as a component's paint is clipped
    if (kept != nullptr)
        kept->draw (g, style, { 1.0f, {} });
    else
        SpectralBackdrop::paint (g, style);
    return image;
}
} // namespace

TEST (SpectralBackdrop, KeptPictureIsPixelIdenticalToDirectPainting)
{
    const auto parent = parentPicture (760, 300);
    SpectralBackdrop kept;

    struct Case
    {
        int w, h;
        float lo, hi;
        bool levelGrid;
        juce::uint32 labels;
    };
    const Case cases[] = {
        { 718, 240, 20.0f, 20000.0f, false, 0xff6a6560 },
        { 718, 240, 20.0f, 20000.0f, false, 0xff6a6560 }, // unchanged: drawn from the kept colours
        { 718, 240, 20.0f, 500.0f, false, 0xff6a6560 },
        { 718, 240, 2000.0f, 20000.0f, true, 0xff6a6560 },
        { 718, 240, 2000.0f, 20000.0f, true, 0xffffffff },
        { 300, 17, 20.0f, 20000.0f, true, 0xff6a6560 }, // just one interior row
        { 300, 16, 20.0f, 20000.0f, true, 0xff6a6560 }, // no interior rows: direct
        { 20, 100, 100.0f, 1000.0f, true, 0xff6a6560 },
    };

    for (const auto& c : cases)
    {
        const SpectralBackdrop::Style style { c.w, c.h, c.lo, c.hi, juce::Colour (c.labels), c.levelGrid };
        for (auto offset : { juce::Point<int> { 0, 0 }, juce::Point<int> { 16, 40 } })
            EXPECT_TRUE (
                sameImage (paintOver (parent, style, &kept, offset), paintOver (parent, style, nullptr, offset)))
                << c.w << "x" << c.h << " " << c.lo << ".." << c.hi;
    }
}

// The kept row colours follow the scale and size alone, exact from the first paint at each; a range
// moving on every paint is drawn over them.
TEST (SpectralBackdrop, ScaledPaintsWithAMovingRangeMatchDirectPainting)
{
    const auto parent = parentPicture (800, 600);
    SpectralBackdrop kept;

    for (auto scale : { 1.25f, 1.5f, 2.0f, 0.75f, 1.3f })
    {
        for (int round = 0; round < 4; ++round)
        {
            const SpectralBackdrop::Style style { 300,
                                                  200,
                                                  20.0f + 30.0f * (float) round,
                                                  20000.0f - 900.0f * (float) round,
                                                  juce::Colour (0xff6a6560),
                                                  round % 2 == 1 };
            auto paintScaled = [&] (SpectralBackdrop* k)
            {
                auto image = parent.createCopy();
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale (scale));
                g.reduceClipRegion (0, 0, style.width, style.height);
                if (k != nullptr)
                    k->draw (g, style, { scale, {} });
                else
                    SpectralBackdrop::paint (g, style);
                return image;
            };

            EXPECT_TRUE (sameImage (paintScaled (&kept), paintScaled (nullptr))) << scale << " round " << round;
        }
    }
}

// Off whole device pixels, its origin between two pixels and its last rows covered in part, the
// frame kept for each size and position is the frame drawn directly, also while a host's resize
// sets a new size on every paint.
TEST (SpectralBackdrop, OffWholePixelsEveryFrameMatchesDirectPainting)
{
    const auto parent = parentPicture (800, 600);
    SpectralBackdrop kept;
    const auto paintAt = [&] (float scale, juce::Point<int> position, int width, SpectralBackdrop* k)
    {
        const SpectralBackdrop::Style style { width, 201, 20.0f, 20000.0f, juce::Colour (0xff6a6560), false };
        auto image = parent.createCopy();
        juce::Graphics g (image);
        // As a parent scaled to the window paints a child at a position within it.
        g.addTransform (juce::AffineTransform::scale (scale));
        g.reduceClipRegion ({ position.x, position.y, style.width, style.height });
        g.setOrigin (position);
        if (k != nullptr)
            k->draw (g, style, { scale, position });
        else
            SpectralBackdrop::paint (g, style);
        return image;
    };

    const struct
    {
        float scale;
        juce::Point<int> position;
    } placements[] = { { 1.3f, {} },
                       { 1.3f, { 16, 40 } },
                       { 562.0f / 750.0f, { 16, 40 } },
                       { 1.2345f, { 7, 3 } },
                       { 1.25f, { 16, 40 } } };
    for (const auto& p : placements)
        for (int width : { 300, 300, 310, 312, 315, 318, 333, 333 })
            EXPECT_TRUE (
                sameImage (paintAt (p.scale, p.position, width, &kept), paintAt (p.scale, p.position, width, nullptr)))
                << p.scale << " " << p.position.toString() << " " << width;
}

TEST (SpectralBackdrop, DisplayPaintsTheBackdropUnderItsCurves)
{
    struct Bare : SpectralDisplay
    {
        void drawSpectrum (juce::Graphics&) override {}
    };

    auto d = std::make_unique<Bare>();
    d->setSize (500, 200);
    d->minFreq = 100.0f;

    const auto parent = parentPicture (500, 200);
    for (int pass = 0; pass < 2; ++pass)
    {
        auto viaDisplay = parent.createCopy();
        {
            juce::Graphics g (viaDisplay);
            g.reduceClipRegion (0, 0, 500, 200);
            d->paint (g);
        }
        const auto direct = paintOver (parent, { 500, 200, d->minFreq, 20000.0f, d->labelColour, true }, nullptr, {});
        EXPECT_TRUE (sameImage (viaDisplay, direct)) << pass;
        d->minFreq = 1000.0f; // the second pass must not reuse the first picture
    }
}

} // namespace nolt
