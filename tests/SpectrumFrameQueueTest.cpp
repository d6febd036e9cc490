/*
 * Tests the queue that hands spectrum frames from a producer to the display. It has three slots:
 * push copies a frame into a free slot, cut to maxValues, and returns false when every slot is
 * full or the input is null or non-positive. takeNewest passes only the newest waiting frame to a
 * callback and leaves nothing waiting, and discardAll drops every waiting frame.
 */
#include "shared/SpectrumFrameQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace nolt
{

namespace
{
std::vector<float> frameOf (int count, float value)
{
    return std::vector<float> ((size_t) count, value);
}
} // namespace

TEST (SpectrumFrameQueue, HoldsThreeFramesDropsTheFourthAndHandsOutTheNewest)
{
    auto queue = std::make_unique<SpectrumFrameQueue>();

    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE (queue->push (frameOf (10 * i, (float) i).data(), 10 * i));

    // The fourth push finds all three slots full and is refused, leaving the earlier frames
    // untouched.
    EXPECT_FALSE (queue->push (frameOf (40, 4.0f).data(), 40));
    EXPECT_EQ (queue->getNumWaiting(), 3);

    int seenCount = -1;
    float seenValue = 0.0f;
    EXPECT_TRUE (queue->takeNewest (
        [&] (const float* v, int n)
        {
            seenCount = n;
            seenValue = v[n - 1];
        }));
    EXPECT_EQ (seenCount, 30);
    EXPECT_EQ (seenValue, 3.0f);
    EXPECT_EQ (queue->getNumWaiting(), 0);

    // With nothing waiting, takeNewest returns false and never calls the callback.
    EXPECT_FALSE (queue->takeNewest ([&] (const float*, int) { ADD_FAILURE() << "nothing waits"; }));
}

TEST (SpectrumFrameQueue, CutsLongFramesAndRefusesEmptyOnes)
{
    auto queue = std::make_unique<SpectrumFrameQueue>();
    const auto longFrame = frameOf (9000, 1.0f);

    EXPECT_FALSE (queue->push (nullptr, 10));
    EXPECT_FALSE (queue->push (longFrame.data(), 0));
    EXPECT_FALSE (queue->push (longFrame.data(), -5));
    // A 9000-value frame is accepted but cut down to maxValues.
    EXPECT_TRUE (queue->push (longFrame.data(), 9000));

    int seenCount = 0;
    queue->takeNewest ([&] (const float*, int n) { seenCount = n; });
    EXPECT_EQ (seenCount, SpectrumFrameQueue::maxValues);
}

TEST (SpectrumFrameQueue, KeepsWorkingAcrossTheWrapAndAfterDiscarding)
{
    auto queue = std::make_unique<SpectrumFrameQueue>();

    for (int round = 0; round < 10; ++round)
    {
        // Rounds push one, two or three frames in turn, so the slots wrap at different points.
        const auto pushes = 1 + round % 3;
        for (int i = 0; i < pushes; ++i)
            ASSERT_TRUE (queue->push (frameOf (5 + i, (float) (round * 10 + i)).data(), 5 + i));

        if (round % 4 == 3)
        {
            queue->discardAll();
            EXPECT_EQ (queue->getNumWaiting(), 0);
            continue;
        }

        float newest = -1.0f;
        int count = 0;
        queue->takeNewest (
            [&] (const float* v, int n)
            {
                newest = v[0];
                count = n;
            });
        // In round 5, three frames start at 50, 51 and 52, and only the last one, holding 7
        // values, is handed out.
        EXPECT_EQ (newest, (float) (round * 10 + pushes - 1));
        EXPECT_EQ (count, 5 + pushes - 1);
    }
}

// A producer and a consumer on two threads: every frame read must be whole, with its own count.
// Built with the thread sanitizer this also checks that the hand-over is free of data races.
TEST (SpectrumFrameQueue, FramesCrossThreadsWhole)
{
    auto queue = std::make_unique<SpectrumFrameQueue>();
    std::atomic<bool> done { false };
    constexpr int numFrames = 20000;

    std::thread producer (
        [&]
        {
            std::vector<float> frame (SpectrumFrameQueue::maxValues);
            for (int i = 1; i <= numFrames; ++i)
            {
                // Counts run from 1 to 200 and vary from frame to frame, so a frame mixed from two
                // pushes shows up as wrong values.
                const auto count = 1 + (i * 37) % 200;
                std::fill (frame.begin(), frame.begin() + count, (float) count);
                // While the consumer has not yet taken a frame, the queue stays full and the
                // producer yields and retries.
                while (! queue->push (frame.data(), count))
                    std::this_thread::yield();
            }
            done = true;
        });

    int framesSeen = 0;
    int torn = 0;
    auto check = [&] (const float* v, int n)
    {
        ++framesSeen;
        for (int k = 0; k < n; ++k)
            if (v[k] != (float) n)
                ++torn;
    };

    while (! done.load())
        queue->takeNewest (check);
    // One more take after the producer finishes picks up any frames pushed after the last check of
    // done.
    queue->takeNewest (check);

    producer.join();
    EXPECT_EQ (torn, 0);
    EXPECT_GT (framesSeen, 0);
}

} // namespace nolt
