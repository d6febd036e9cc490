#pragma once

/** The output fold-downs: both channels become the mid or the side signal. */
namespace nolt::mivra::foldDown
{
/** Both channels become (left - right) / 2. */
inline void toSide (float* left, float* right, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const float side = (left[i] - right[i]) * 0.5f;
        left[i] = side;
        right[i] = side;
    }
}

/** Both channels become (left + right) / 2. */
inline void toMono (float* left, float* right, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const float mid = (left[i] + right[i]) * 0.5f;
        left[i] = mid;
        right[i] = mid;
    }
}
} // namespace nolt::mivra::foldDown
