// Counts heap allocations made on the calling thread while armed, by replacing the global
// allocation functions of this program, and proves processBlock makes none.
#include "processor/PluginProcessor.h"
#include "tests/ProcessorTestSupport.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// These glibc entry points sit beneath the public allocator. Declaring them lets the replacements
// below reach real memory without calling themselves.
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);
}

namespace
{
// The flag is per thread, so allocations from other threads are never counted while a test thread
// is armed.
thread_local bool armed = false;
// The count is shared, but only armed threads increase it. Relaxed order is enough because the
// same thread reads it after its own work.
std::atomic<long> allocations { 0 };

// Both the C functions and every operator new form route through this counter, so each kind of
// allocation counts as one.
inline void noteAllocation() noexcept
{
    if (armed)
        allocations.fetch_add (1, std::memory_order_relaxed);
}

/** Notes one allocation and passes on what the allocator returned. */
void* noted (void* p) noexcept
{
    noteAllocation();
    return p;
}

/** Counts the allocations of this thread while it lives. */
struct AllocationCounter
{
    // Constructing a counter resets the shared count, so two counters must not be live at once.
    AllocationCounter() noexcept
    {
        allocations = 0;
        armed = true;
    }
    // Once disarmed, later allocations on this thread, such as those made by failure messages, are
    // not counted.
    ~AllocationCounter() { armed = false; }
    long count() const noexcept { return allocations.load(); }
};

// operator new must never return null and must give a distinct block for size 0, so size 0
// requests one byte and a failure throws bad_alloc.
void* allocateOrThrow (size_t size)
{
    noteAllocation();
    if (void* p = __libc_malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (size_t size, std::align_val_t alignment)
{
    noteAllocation();
    if (void* p = __libc_memalign ((size_t) alignment, size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

extern "C"
{
// Replacing the C allocation functions as well as operator new also catches allocations made
// through malloc directly.
void* malloc (size_t size) { return noted (__libc_malloc (size)); }
void* calloc (size_t n, size_t size) { return noted (__libc_calloc (n, size)); }
void* realloc (void* p, size_t size) { return noted (__libc_realloc (p, size)); }
// Frees are not counted. The tests only require that nothing is taken from the heap.
void free (void* p) { __libc_free (p); }
void* memalign (size_t alignment, size_t size) { return noted (__libc_memalign (alignment, size)); }
void* aligned_alloc (size_t alignment, size_t size) { return noted (__libc_memalign (alignment, size)); }
int posix_memalign (void** out, size_t alignment, size_t size)
{
    *out = noted (__libc_memalign (alignment, size));
    // Returns ENOMEM when the allocator gives null, otherwise 0 with the block stored in *out.
    return *out != nullptr ? 0 : ENOMEM;
}
}

void* operator new (size_t size) { return allocateOrThrow (size); }
void* operator new[] (size_t size) { return allocateOrThrow (size); }
// The nothrow forms return null on failure instead of throwing.
void* operator new (size_t n, const std::nothrow_t&) noexcept { return noted (__libc_malloc (n == 0 ? 1 : n)); }
void* operator new[] (size_t n, const std::nothrow_t&) noexcept { return noted (__libc_malloc (n == 0 ? 1 : n)); }
void* operator new (size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }
void* operator new[] (size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }
// Every delete form, sized or aligned, goes to __libc_free, the one release function matching all
// the allocation paths above.
void operator delete (void* p) noexcept { __libc_free (p); }
void operator delete[] (void* p) noexcept { __libc_free (p); }
void operator delete (void* p, size_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, size_t) noexcept { __libc_free (p); }
void operator delete (void* p, std::align_val_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { __libc_free (p); }
void operator delete (void* p, size_t, std::align_val_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, size_t, std::align_val_t) noexcept { __libc_free (p); }

namespace nolt::mivra
{

// Checks the hooks themselves. new, malloc, posix_memalign and aligned array new each count once,
// which makes exactly 4.
TEST (Allocations, TheCounterSeesEveryKind)
{
    AllocationCounter counter;
    delete new int (1);
    std::free (std::malloc (16));
    void* p = nullptr;
    ASSERT_EQ (posix_memalign (&p, 64, 128), 0);
    std::free (p);
    delete[] new (std::align_val_t (64)) float[16];
    EXPECT_EQ (counter.count(), 4);
}

// A fresh processor runs for each rate and block size through every processing path, and
// processBlock must not allocate on this thread.
TEST (Allocations, NoneInProcessBlockAtAnyRateAndBlockSize)
{
    for (double sr : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (int blockSize : { 1, 7, 64, 100, 512, 4096, 8192 })
        {
            // Creating and preparing the processor happen before arming, so their allocations are
            // allowed.
            auto p = std::make_unique<MivraProcessor>();
            processorTest::prepare (*p, sr, blockSize);

            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::AudioBuffer<float> empty (2, 0);
            juce::MidiBuffer midi;
            juce::Random random (blockSize);

            // Enough blocks for several frames; each quarter runs another path.
            const int numBlocks = juce::jmax (8, 6 * 8192 / blockSize);
            long total = 0;
            for (int block = 0; block < numBlocks; ++block)
            {
                // phase goes 0 to 3 across the run: 0 has hold at 30, 1 turns mono on, 2 turns
                // side on, and 3 sets hold to 0. With blocks of 512 there are 96 blocks, so 24 per
                // phase.
                const int phase = 4 * block / numBlocks;
                processorTest::setRaw (*p, "mono", phase == 1 ? 1.0f : 0.0f);
                processorTest::setRaw (*p, "side", phase == 2 ? 1.0f : 0.0f);
                processorTest::setRaw (*p, "hold", phase == 3 ? 0.0f : 30.0f);
                // Bypass is on for blocks 12, 25, 38 and so on, so switching into and out of it
                // happens inside the phases when there are enough blocks.
                processorTest::setRaw (*p, "bypass", block % 13 == 12 ? 1.0f : 0.0f);

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        buffer.setSample (ch, i, random.nextFloat() - 0.5f);

                // The counter is armed only around the two processBlock calls.
                AllocationCounter counter;
                p->processBlock (buffer, midi);
                // An empty buffer also goes through, so the zero-length path has to stay free of
                // allocation too.
                p->processBlock (empty, midi);
                total += counter.count();
            }

            EXPECT_EQ (total, 0) << sr << " Hz, blocks of " << blockSize;
            // The analyzer must have published bins, which shows the armed calls really reached
            // the analysis.
            EXPECT_GT (p->analyzer.publishedNumBins, 0);
        }
    }
}

} // namespace nolt::mivra

// This program has its own main, so JUCE assertions are not turned into test failures here. The
// GUI initialiser lives for the whole run.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceGui;
    return RUN_ALL_TESTS();
}
