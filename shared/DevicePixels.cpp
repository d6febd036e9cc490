#include "shared/DevicePixels.h"

#include <cmath>

namespace nolt::devicePixels
{
namespace
{
bool enabled = true;

bool isWhole (float value) noexcept
{
    return std::abs (value - std::round (value)) < 1.0f / 256.0f;
}
} // namespace

void setKeptImagesEnabled (bool shouldBeEnabled) noexcept
{
    enabled = shouldBeEnabled;
}

bool keptImagesEnabled() noexcept
{
    return enabled;
}

int coveredPixels (float units, float scale) noexcept
{
    const auto pixels = units * scale;
    if (! (scale > 0.0f) || ! std::isfinite (pixels) || pixels <= 0.0f)
        return 0;
    return isWhole (pixels) ? (int) std::round (pixels) : (int) std::ceil (pixels);
}

float alignedScale (juce::Graphics& g, const juce::Component& component)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (! (scale > 0.0f) || ! std::isfinite (scale))
        return 0.0f;

    // The top-level component's origin is the window's; the transforms between it and the
    // component (a host's scale, the editor's canvas scale) place the component's origin.
    const auto* top = component.getTopLevelComponent();
    const auto origin = top->getLocalPoint (&component, juce::Point<float>());
    const auto across = top->getLocalPoint (&component, juce::Point<float> (1.0f, 0.0f)) - origin;
    const auto down = top->getLocalPoint (&component, juce::Point<float> (0.0f, 1.0f)) - origin;
    const auto unitsPerUnit = across.x;

    // Only an equal scale on both axes, without rotation or mirroring, keeps pixels on pixels.
    constexpr auto tolerance = 1.0e-4f;
    if (! (unitsPerUnit > 0.0f) || std::abs (across.y) > tolerance || std::abs (down.x) > tolerance
        || std::abs (down.y - unitsPerUnit) > tolerance * unitsPerUnit)
        return 0.0f;

    const auto windowScale = scale / unitsPerUnit;
    return isWhole (origin.x * windowScale) && isWhole (origin.y * windowScale) ? scale : 0.0f;
}

Placement placementOf (juce::Graphics& g, const juce::Component& component)
{
    if (component.isTransformed())
        return {};

    // Without a transform of its own the component's paint is its parent's moved by its position.
    const auto* parent = component.getParentComponent();
    if (parent == nullptr)
        return { alignedScale (g, component), {} };
    return { alignedScale (g, *parent), component.getPosition() };
}
} // namespace nolt::devicePixels
