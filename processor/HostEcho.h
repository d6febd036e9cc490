#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace nolt::mivra::hostParameters
{
/** Tells the host the value a parameter holds after it held on to something other than what the
    host sent: a toggle or a choice rounds to its step, and NaN keeps the value as it was.

    JUCE's VST3 client keeps what the host sent as the host's view of the parameter until the next
    state load, so without this a host would read back 0.755 for a toggle that is on, and only 1
    after reopening the project. The news goes out on the message thread, after the host's call
    has returned (inside it the client ignores changes); a call on any other thread, such as the
    audio thread's automation, posts nothing, since posting may lock or allocate. */
class HostEcho : private juce::AsyncUpdater
{
public:
    /** Echoes the given parameter, which must outlive this object. */
    explicit HostEcho (juce::AudioProcessorParameter& owner);
    ~HostEcho() override;

    /** Called by the parameter's setValue when it holds another value than the one sent. */
    void heldOtherThanSent();

private:
    void handleAsyncUpdate() override;

    juce::AudioProcessorParameter& parameter;
};
} // namespace nolt::mivra::hostParameters
