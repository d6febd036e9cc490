/*
 * Runs the hosted plug-in at six sample rates through hostAudio::run and checks the output
 * exactly. With default parameters the input must pass through at every block size, with changing
 * sizes, and after a re-prepare. Automating mono, side and bypass must give the mono sum, the side
 * difference or the input, starting with the next block.
 */
#include "HostAudio.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace nolt::mivra
{

namespace
{
using hostAudio::Call;
using hostAudio::Expect;

// Indices of the mono, side and bypass parameters in the hosted plug-in's parameter list.
constexpr int kMono = 8, kSide = 9, kBypass = 10;
const int kBlockSizes[] = { 1, 7, 64, 512, 4096 };
// The sequence includes empty blocks, a block of 1, one just below the largest, and sizes that are
// not powers of two. None exceeds kLargestBlock, which run requires of the prepared size.
const std::vector<int> kChangingSizes { 512, 1, 4096, 7, 0, 333, 64, 2, 4095, 128, 0, 1000 };
constexpr int kLargestBlock = 4096;

/** Enough samples for several analysis frames at every rate (a frame every 2048 at most). */
int samplesFor (int blockSize)
{
    // The result is at least 16384 samples, or four blocks when blocks are larger. Both 4096 and
    // 64 give 16384.
    return std::max (16384, 4 * blockSize);
}

class HostAudio : public ::testing::TestWithParam<double>
{};
} // namespace

TEST_P (HostAudio, DefaultsPassTheInputThroughBitForBit)
{
    const auto rate = GetParam();
    auto p = hosted::create (rate, kLargestBlock);
    ASSERT_NE (p, nullptr);

    // Each size gets its own prepare, as a host does when its buffer size changes.
    for (auto size : kBlockSizes)
    {
        p->prepareToPlay (rate, size);
        EXPECT_EQ (hostAudio::run (*p, { size }, samplesFor (size), Expect::input), "") << "block size " << size;
    }

    p->prepareToPlay (rate, kLargestBlock);
    // The changing sizes add up to 10238, so 49152 samples runs through the list almost five
    // times.
    EXPECT_EQ (hostAudio::run (*p, kChangingSizes, 3 * samplesFor (kLargestBlock), Expect::input), "")
        << "changing sizes";

    // The plug-in is released and prepared smaller, and it must still pass the input through
    // unchanged.
    p->releaseResources();
    p->prepareToPlay (rate, 64);
    EXPECT_EQ (hostAudio::run (*p, { 64, 7, 1 }, samplesFor (64), Expect::input), "") << "after re-prepare";
    p->releaseResources();
}

TEST_P (HostAudio, AutomatedFoldDownAndBypass)
{
    const auto rate = GetParam();
    auto p = hosted::create (rate, kLargestBlock);
    ASSERT_NE (p, nullptr);
    p->prepareToPlay (rate, kLargestBlock);
    const auto n = samplesFor (kLargestBlock);

    // Each change takes effect from the first block after it.
    hostAudio::automate (*p, kMono, 1.0f);
    EXPECT_EQ (hostAudio::run (*p, kChangingSizes, n, Expect::mono), "") << "mono";

    hostAudio::automate (*p, kSide, 1.0f);
    // With mono and side both on, the output is the side difference.
    EXPECT_EQ (hostAudio::run (*p, kChangingSizes, n, Expect::side), "") << "mono and side: side wins";

    // A re-prepare keeps the parameters.
    p->releaseResources();
    p->prepareToPlay (rate, 512);
    EXPECT_EQ (hostAudio::run (*p, { 512, 7 }, n, Expect::side), "") << "side after re-prepare";

    hostAudio::automate (*p, kMono, 0.0f);
    EXPECT_EQ (hostAudio::run (*p, { 512, 1, 64 }, n, Expect::side), "") << "side alone";

    // The host's bypass switch, with a fold-down still on, gives the input.
    hostAudio::automate (*p, kBypass, 1.0f);
    // Turning the bypass parameter on returns the input even though side is still on.
    EXPECT_EQ (hostAudio::run (*p, { 512, 7 }, n, Expect::input), "") << "bypass parameter";
    hostAudio::automate (*p, kBypass, 0.0f);
    EXPECT_EQ (hostAudio::run (*p, { 512 }, n, Expect::side), "") << "bypass off again";

    hostAudio::automate (*p, kMono, 1.0f);
    // Through the host's bypassed call the input comes back even with mono and side both on.
    EXPECT_EQ (hostAudio::run (*p, { 512, 3 }, n, Expect::input, Call::processBypassed), "") << "host's bypassed call";

    hostAudio::automate (*p, kMono, 0.0f);
    hostAudio::automate (*p, kSide, 0.0f);
    // The plug-in is prepared again without a release first, which must also keep passing the
    // input.
    p->prepareToPlay (rate, kLargestBlock);
    EXPECT_EQ (hostAudio::run (*p, kChangingSizes, n, Expect::input), "") << "all off again";
    p->releaseResources();
}

// Each instance is named by its rate as a whole number, for example "44100Hz".
INSTANTIATE_TEST_SUITE_P (Rates, HostAudio, ::testing::Values (44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0),
                          [] (const auto& rate) { return std::to_string ((int) rate.param) + "Hz"; });

} // namespace nolt::mivra
