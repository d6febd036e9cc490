#include "processor/HostEcho.h"

namespace nolt::mivra::hostParameters
{

HostEcho::HostEcho (juce::AudioProcessorParameter& owner) : parameter (owner) {}

HostEcho::~HostEcho()
{
    cancelPendingUpdate();
}

void HostEcho::heldOtherThanSent()
{
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager != nullptr && messageManager->isThisTheMessageThread())
        triggerAsyncUpdate();
}

void HostEcho::handleAsyncUpdate()
{
    parameter.sendValueChangedMessageToListeners (parameter.getValue());
}

} // namespace nolt::mivra::hostParameters
