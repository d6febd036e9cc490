#include "shared/DeviceTransform.h"

namespace
{
/** Reads the software renderer's current state; JUCE keeps it protected and offers no getter. */
struct RendererState : juce::LowLevelGraphicsSoftwareRenderer
{
    static juce::AffineTransform transformOf (juce::LowLevelGraphicsSoftwareRenderer& renderer)
    {
        auto& stack = renderer.*(&RendererState::stack);
        return stack->transform.getTransform();
    }
};
} // namespace

namespace deviceTransform
{
std::optional<juce::AffineTransform> of (juce::Graphics& g)
{
    if (auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext()))
        return RendererState::transformOf (*renderer);

    return std::nullopt;
}
} // namespace deviceTransform
