#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace nolt
{

/** An otherwise empty component whose painting and mouse handling its owner supplies through hooks;
    a hook that is not set is skipped. */
class NoltContentWrapper : public juce::Component
{
public:
    /** A nameless component with no hooks. */
    NoltContentWrapper() = default;

    /** Calls onMouseMove when set. */
    void mouseMove (const juce::MouseEvent& e) override;
    /** Calls onMouseExit when set. */
    void mouseExit (const juce::MouseEvent& e) override;
    /** Calls onMouseDown when set. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Calls onPaint when set. */
    void paint (juce::Graphics& g) override;
    /** Calls onPaintOverChildren when set. */
    void paintOverChildren (juce::Graphics& g) override;

    std::function<void (juce::Graphics&)> onPaint;
    std::function<void (juce::Graphics&)> onPaintOverChildren;
    std::function<void (const juce::MouseEvent&)> onMouseDown;
    std::function<void (const juce::MouseEvent&)> onMouseMove;
    std::function<void (const juce::MouseEvent&)> onMouseExit;
};

} // namespace nolt
