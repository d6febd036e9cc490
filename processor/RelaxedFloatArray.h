#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace nolt::mivra
{

/** Floats shared between the audio thread and the editor without locks, two to a 64-bit relaxed
    atomic, so publishing a whole spectrum takes half the stores of one atomic per value.

    Each value is well defined on its own; a reader may see values of two consecutive analysis
    frames, as with RelaxedAtomic. One thread writes; any thread reads. */
template <size_t N>
class RelaxedFloatArray
{
public:
    static_assert (std::atomic<std::uint64_t>::is_always_lock_free, "the audio thread must not lock");

    /** One value, read the way a RelaxedAtomic<float> is. */
    class Element
    {
    public:
        Element (const RelaxedFloatArray& a, size_t i) noexcept : array (a), index (i) {}

        /** Reads the current value. */
        float load() const noexcept { return array.load (index); }

        /** Reads the current value. */
        operator float() const noexcept { return load(); }

    private:
        const RelaxedFloatArray& array;
        size_t index;
    };

    /** The value at index i (below N). */
    Element operator[] (size_t i) const noexcept { return Element (*this, i); }

    /** Reads the value at index i (below N). */
    float load (size_t i) const noexcept
    {
        const std::uint64_t word = words[i / 2].load (std::memory_order_relaxed);
        return unpack (word, i % 2);
    }

    /** Stores the first count values (count at most N); the values after them stay as they were. */
    void storeAll (const float* values, size_t count) noexcept
    {
        size_t w = 0;
        for (; 2 * w + 1 < count; ++w)
        {
            std::uint64_t word;
            std::memcpy (&word, values + 2 * w, sizeof (word));
            words[w].store (word, std::memory_order_relaxed);
        }

        if (2 * w < count) // an odd count: the last word keeps its second value
        {
            const auto old = words[w].load (std::memory_order_relaxed);
            words[w].store (pack (values[2 * w], unpack (old, 1)), std::memory_order_relaxed);
        }
    }

    /** Stores the value everywhere. */
    void fill (float value) noexcept
    {
        for (auto& word : words)
            word.store (pack (value, value), std::memory_order_relaxed);
    }

    static constexpr size_t size() noexcept { return N; }

private:
    static std::uint64_t pack (float first, float second) noexcept
    {
        const float pair[2] = { first, second };
        std::uint64_t word;
        std::memcpy (&word, pair, sizeof (word));
        return word;
    }

    static float unpack (std::uint64_t word, size_t which) noexcept
    {
        float pair[2];
        std::memcpy (pair, &word, sizeof (word));
        return pair[which];
    }

    std::array<std::atomic<std::uint64_t>, (N + 1) / 2> words {};
};

} // namespace nolt::mivra
