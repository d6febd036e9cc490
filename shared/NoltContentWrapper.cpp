/*
 * Forwards each mouse and paint callback to the matching std::function, doing nothing when it is
 * empty. This lets the owner define behaviour without subclassing.
 */
#include "shared/NoltContentWrapper.h"

namespace nolt
{

void NoltContentWrapper::mouseMove (const juce::MouseEvent& e)
{
    if (onMouseMove)
        onMouseMove (e);
}

void NoltContentWrapper::mouseExit (const juce::MouseEvent& e)
{
    if (onMouseExit)
        onMouseExit (e);
}

void NoltContentWrapper::mouseDown (const juce::MouseEvent& e)
{
    if (onMouseDown)
        onMouseDown (e);
}

void NoltContentWrapper::paint (juce::Graphics& g)
{
    if (onPaint)
        onPaint (g);
}

void NoltContentWrapper::paintOverChildren (juce::Graphics& g)
{
    if (onPaintOverChildren)
        onPaintOverChildren (g);
}

} // namespace nolt
