/*
 * Helpers that limit what a host sends: clamping to 0..1 (NaN gives 0 for texts, nothing for
 * setValue) and rounding a toggle to exactly 0 or 1.
 */
#include "processor/HostParameters.h"

#include <algorithm>
#include <cmath>

namespace nolt::mivra::hostParameters
{

float clampNormalised (float value) noexcept
{
    return std::isnan (value) ? 0.0f : std::clamp (value, 0.0f, 1.0f);
}

std::optional<float> normalisedFromHost (float value) noexcept
{
    if (std::isnan (value))
        return {};
    return std::clamp (value, 0.0f, 1.0f);
}

float toggleValue (float normalisedValue) noexcept
{
    return normalisedValue >= 0.5f ? 1.0f : 0.0f;
}

} // namespace nolt::mivra::hostParameters
