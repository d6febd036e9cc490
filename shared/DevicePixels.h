#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Where a component's paint lands on the device's pixels. */
namespace nolt::devicePixels
{
/** The context's device pixels per unit when a picture of the component painted at its origin
    lands on whole device pixels, as its place in the component tree puts it; 0 when it does not,
    when a transform in the tree rotates, mirrors or stretches it, or the scale is unknown. A kept
    image painted at this scale then copies pixel for pixel. The context is taken to be the
    window's, or an image's painted from the top-level component at its origin, as JUCE paints. */
float alignedScale (juce::Graphics& g, const juce::Component& component);

/** Where a component lies on the device's pixels: the device pixels per unit of its parent, whose
    origin lands on a whole device pixel, and its position in that parent. A picture painted with
    that scale, moved by that position, lands on the same device pixels as the component's own
    paint, wherever the position puts its origin between two pixels. */
struct Placement
{
    float scale = 0.0f;
    juce::Point<int> position;

    /** Whether the component lies on the device's grid as described. */
    bool isKnown() const noexcept { return scale > 0.0f; }
};

/** The component's placement for a paint of it into `g`, or an unknown one (scale 0) when the
    component has a transform of its own, its parent's origin lands off whole device pixels, or a
    transform in the tree rotates, mirrors or stretches it. A component without a parent is placed
    at its own origin, which must land on a whole device pixel. */
Placement placementOf (juce::Graphics& g, const juce::Component& component);

/** Switches every kept image of the program on or off. */
void setKeptImagesEnabled (bool enabled) noexcept;
/** Whether kept images are used. */
bool keptImagesEnabled() noexcept;

/** The number of device pixels `units` from a whole pixel reach into at `scale`, a last one
    covered in part included (a shade of rounding below a whole pixel counts as whole); 0 for a
    scale that is not positive and finite. */
int coveredPixels (float units, float scale) noexcept;
} // namespace nolt::devicePixels
