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

/** Switches every kept image of the program on or off. */
void setKeptImagesEnabled (bool enabled) noexcept;
/** Whether kept images are used. */
bool keptImagesEnabled() noexcept;

/** The number of device pixels `units` cover at `scale` when that is whole (within rounding), else 0. */
int wholePixels (float units, float scale) noexcept;

/** The number of device pixels `units` from a whole pixel reach into at `scale`, a last one
    covered in part included (a shade of rounding below a whole pixel counts as whole); 0 for a
    scale that is not positive and finite. */
int coveredPixels (float units, float scale) noexcept;
} // namespace nolt::devicePixels
