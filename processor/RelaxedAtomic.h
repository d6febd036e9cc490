#pragma once

#include <atomic>

namespace nolt::mivra
{

/** A value shared between the audio thread and the editor without locks.

    Loads and stores are relaxed atomics: each value is well defined on its own, and a reader may
    see values of two consecutive analysis frames, which the editor tolerates. On the platforms we
    build for these compile to plain moves. */
template <typename T>
class RelaxedAtomic
{
public:
    /** Starts at the given value. */
    constexpr RelaxedAtomic (T initial = T {}) noexcept : value (initial) {}

    RelaxedAtomic (const RelaxedAtomic& other) noexcept : value (other.load()) {}

    RelaxedAtomic& operator= (const RelaxedAtomic& other) noexcept
    {
        store (other.load());
        return *this;
    }

    /** Stores a new value. */
    RelaxedAtomic& operator= (T newValue) noexcept
    {
        store (newValue);
        return *this;
    }

    /** Reads the current value. */
    operator T() const noexcept { return load(); }

    /** Reads the current value. */
    T load() const noexcept { return value.load (std::memory_order_relaxed); }

    /** Stores a new value. */
    void store (T newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }

private:
    std::atomic<T> value;
};

} // namespace nolt::mivra
