#include "processor/FftEngine.h"

#include <fftw3.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace nolt::mivra
{

namespace
{
/** FFTW's planner is not thread-safe, and several plug-in instances may prepare at once on
    different threads: every plan of the process is made and destroyed under this lock. */
std::mutex& plannerLock()
{
    static std::mutex lock;
    return lock;
}

/** About the longest a measured plan may take to make, in seconds (FFTW checks it between
    trials, so a plan may run a trial's length over). Measuring one size takes 0.2 to 0.4 s on
    our build machine; FFTW keeps what it learns (its wisdom) for the rest of the process, so
    only the first prepare of each size pays it, and later plans of that size are made at once.
    On a busy machine the limit bounds the wait, and FFTW takes the fastest plan timed so far. */
constexpr double measuringTimeLimitSeconds = 0.5;

/** Plans are made on 64-byte aligned arrays and run only on such: FFTW may then use its aligned
    vector code, which a plan may only run on arrays as aligned as the ones it was made on. */
bool isAligned (const void* p) noexcept
{
    return (reinterpret_cast<std::uintptr_t> (p) & 63u) == 0;
}
/** The first 64-byte aligned float of a store that has 16 floats to spare for it. */
float* alignedStart (std::vector<float>& store) noexcept
{
    void* start = store.data();
    size_t space = store.size() * sizeof (float);
    return static_cast<float*> (std::align (64, (store.size() - 16) * sizeof (float), start, space));
}
} // namespace

FftEngine::FftEngine (int order, Planning planning) : size (1 << order)
{
    std::vector<float> inStore ((size_t) size + 16), outStore ((size_t) size + 2 + 16);
    makePlan (alignedStart (inStore), alignedStart (outStore), planning);
}

FftEngine::FftEngine (int order, float* planInput, float* planOutput) : size (1 << order)
{
    if (isAligned (planInput) && isAligned (planOutput))
        makePlan (planInput, planOutput, Planning::measured);
}

void FftEngine::makePlan (float* in, float* out, Planning planning)
{
    const std::lock_guard<std::mutex> guard (plannerLock());
    auto* bins = reinterpret_cast<fftwf_complex*> (out);

    if (planning == Planning::measured)
    {
        // Measured with denormals flushed to zero, the mode processBlock runs the transforms in:
        // some of FFTW's plans run up to a sixth slower in that mode, and a plan timed without it
        // could be one of them.
        const juce::ScopedNoDenormals sameModeAsProcessing;
        fftwf_set_timelimit (measuringTimeLimitSeconds);
        plan = fftwf_plan_dft_r2c_1d (size, in, bins, FFTW_MEASURE);
        return;
    }

    // FFTW would hand out a plan measured earlier in this process for an estimate too: set what
    // it has learnt aside while estimating, and give it back.
    char* wisdom = fftwf_export_wisdom_to_string();
    fftwf_forget_wisdom();
    plan = fftwf_plan_dft_r2c_1d (size, in, bins, FFTW_ESTIMATE);
    if (wisdom != nullptr)
    {
        fftwf_import_wisdom_from_string (wisdom);
        fftwf_free (wisdom);
    }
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

} // namespace nolt::mivra
