#pragma once

#include <juce_core/juce_core.h>

namespace nolt
{

/** A queue of four magnitude frames between one producer and one consumer, without locks.

    The slot positions are juce::AbstractFifo's atomic indices, so the slot memory a producer fills
    is published to the consumer by the position update and a slot is reused only after the
    consumer has released it. Each slot keeps its own value count, so a reader never sees the
    count of a frame written after the one it reads. One slot stays free: at most three frames
    wait, and a frame offered to a full queue is dropped. */
class SpectrumFrameQueue
{
public:
    static constexpr int numSlots = 4;
    static constexpr int maxValues = 8193;

    SpectrumFrameQueue() = default;

    /** Producer side: copies up to maxValues values into a free slot. Returns false, dropping the
        frame, when the queue is full, or when there is nothing to copy. Never blocks. */
    bool push (const float* values, int count) noexcept;

    /** Consumer side: when frames wait, calls visit (values, count) with the newest of them and
        then releases every waiting slot, the older frames unread. Returns whether a frame waited. */
    template <typename Visitor>
    bool takeNewest (Visitor&& visit)
    {
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        fifo.prepareToRead (fifo.getNumReady(), start1, size1, start2, size2);
        const auto total = size1 + size2;

        if (total <= 0)
            return false;

        const auto newest = size2 > 0 ? start2 + size2 - 1 : start1 + size1 - 1;
        visit (static_cast<const float*> (frames[newest]), juce::jlimit (0, maxValues, counts[newest]));
        fifo.finishedRead (total);
        return true;
    }

    /** Consumer side: releases every waiting frame without reading it. */
    void discardAll() noexcept;

    /** Number of frames waiting. */
    int getNumWaiting() const noexcept { return fifo.getNumReady(); }

private:
    juce::AbstractFifo fifo { numSlots };
    float frames[numSlots][maxValues] {};
    int counts[numSlots] {};

    JUCE_DECLARE_NON_COPYABLE (SpectrumFrameQueue)
};

} // namespace nolt
