#include "processor/FftEngine.h"

#include <fftw3.h>

#include <cstdint>
#include <cstring>
#include <mutex>

namespace
{
/** FFTW's planner is not thread-safe; every plan of the process is made and destroyed under it. */
std::mutex& plannerLock()
{
    static std::mutex lock;
    return lock;
}

bool isAligned (const void* p) noexcept
{
    return (reinterpret_cast<std::uintptr_t> (p) & 15u) == 0;
}
} // namespace

FftEngine::FftEngine (int order) : size (1 << order)
{
    const std::lock_guard<std::mutex> guard (plannerLock());

    // FFTW_ESTIMATE plans without running trial transforms (prepareToPlay stays quick); on these
    // sizes it finds plans as fast as measured ones. The arrays only give the plan its alignment.
    float* in = fftwf_alloc_real ((size_t) size);
    fftwf_complex* out = fftwf_alloc_complex ((size_t) size / 2 + 1);
    plan = fftwf_plan_dft_r2c_1d (size, in, out, FFTW_ESTIMATE);
    fftwf_free (in);
    fftwf_free (out);
}

FftEngine::~FftEngine()
{
    const std::lock_guard<std::mutex> guard (plannerLock());
    if (plan != nullptr)
        fftwf_destroy_plan (static_cast<fftwf_plan> (plan));
}

void FftEngine::performRealForward (const float* input, float* output) const noexcept
{
    if (plan == nullptr || ! isAligned (input) || ! isAligned (output))
    {
        std::memset (output, 0, sizeof (float) * (size_t) (size + 2));
        return;
    }

    // An out-of-place real transform leaves its input alone.
    fftwf_execute_dft_r2c (static_cast<fftwf_plan> (plan), const_cast<float*> (input),
                           reinterpret_cast<fftwf_complex*> (output));
}
