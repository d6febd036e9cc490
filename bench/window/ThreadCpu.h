#pragma once

#include <ctime>

namespace nolt::mivra::windowCpu
{
/** CPU time the calling thread has used so far, in seconds. */
inline double threadCpuSeconds() noexcept
{
    timespec ts {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double) ts.tv_sec + (double) ts.tv_nsec * 1.0e-9;
}
} // namespace nolt::mivra::windowCpu
