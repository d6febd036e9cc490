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
    // getCurrentMessageThread reads the thread's ID without the lock isThisTheMessageThread takes:
    // this may run on the audio thread, which never waits.
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager != nullptr && messageManager->getCurrentMessageThread() == juce::Thread::getCurrentThreadId())
        triggerAsyncUpdate();
}

void HostEcho::handleAsyncUpdate()
{
    parameter.sendValueChangedMessageToListeners (parameter.getValue());
}

} // namespace nolt::mivra::hostParameters
