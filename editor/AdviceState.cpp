#include "editor/AdviceState.h"

namespace nolt::mivra
{

bool AdviceState::updateAdvice (bool hasAudio, const float* slow, const float* hz, float monoScore)
{
    ++ticksSinceAdviceChange;

    if (! hasAudio)
    {
        adviceText = "waiting for audio. play something to start.";
        adviceColour = severityColour (0);
        lastAdviceKey = kNoAdviceKey;
        return false;
    }

    const auto issue = classifyMonoIssue (slow, hz, monoScore);
    const auto key = adviceKeyFor (issue);
    auto& counter = variantCounter[static_cast<size_t> (key) % variantCounter.size()];

    // A situation that differs from the one on show steps its variant on every tick it waits.
    if (lastAdviceKey != kNoAdviceKey && lastAdviceKey != key)
        counter = (counter + 1) % 3;

    const int variant = counter % 3;

    // With the key unchanged the shown text is reused, so a steady tick builds no string.
    const auto candidate = key == lastAdviceKey ? adviceText : buildAdviceText (issue, variant);

    if (candidate == adviceText)
    {
        lastAdviceKey = key;
        return false;
    }

    const bool worse = issue.severity > severityRank (adviceColour);

    if (ticksSinceAdviceChange >= worseAfterTicks && (ticksSinceAdviceChange >= anyAfterTicks || worse))
    {
        adviceText = candidate;
        adviceColour = severityColour (issue.severity);
        ticksSinceAdviceChange = 0;
        lastAdviceKey = key;
        return true;
    }

    return false;
}

} // namespace nolt::mivra
