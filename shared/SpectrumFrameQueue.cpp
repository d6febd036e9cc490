/*
 * Copies a frame into the producer's free slot, or releases every waiting slot for the consumer,
 * through juce::AbstractFifo positions.
 */
#include "shared/SpectrumFrameQueue.h"

#include <algorithm>

namespace nolt
{

bool SpectrumFrameQueue::push (const float* values, int count) noexcept
{
    if (values == nullptr || count < 1)
        return false;

    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    fifo.prepareToWrite (1, start1, size1, start2, size2);

    if (size1 + size2 < 1)
        return false;

    // The one requested slot comes in whichever block has room. Longer frames are cut to
    // maxValues.
    const auto slot = size1 > 0 ? start1 : start2;
    const auto n = std::min (count, maxValues);
    std::copy (values, values + n, frames[slot]);
    counts[slot] = n;
    fifo.finishedWrite (1);
    return true;
}

void SpectrumFrameQueue::discardAll() noexcept
{
    fifo.finishedRead (fifo.getNumReady());
}

} // namespace nolt
