// Times real forward transforms of the sizes the analyzer uses on three engines: JUCE's built-in
// FFT, FFTW planned as JUCE's FFTW engine plans it (in place, unaligned), and FFTW planned as the
// analyzer's engine does (out of place, aligned). Run under Wine by scripts/time-windows-fft.sh.
#include <juce_dsp/juce_dsp.h>
#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
/** The fastest and the median microseconds per call over repeated runs (the load varies). */
std::pair<double, double> timeTransform (int n, const std::function<void()>& transform)
{
    std::vector<double> runs;
    // Calls per run shrink as n grows, so every run does about 2^21 points of work: 1024 calls at
    // 2048 points, 256 calls at 8192.
    const int perRun = std::max (1, (1 << 21) / n);
    for (int r = 0; r < 15; ++r)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < perRun; ++i)
            transform();
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        // Dividing by perRun gives the average microseconds of one call in this run.
        runs.push_back (took.count() / perRun);
    }
    std::sort (runs.begin(), runs.end());
    // After sorting, the front is the fastest run and index 7 of the 15 is the median.
    return { runs.front(), runs[runs.size() / 2] };
}
} // namespace

int main()
{
    // Each pair is an FFT order and a sample rate: order 11 is 2048 points at 48 kHz, and each
    // doubling of the rate doubles the length.
    const std::pair<int, double> sizes[] = { { 11, 48000.0 }, { 12, 96000.0 }, { 13, 192000.0 } };
    std::printf ("microseconds per real forward transform under this system (fastest / median of 15 runs),\n"
                 "and the share of one core for the analyzer's two transforms per quarter length\n\n");
    std::printf ("| points | rate (Hz) | engine | fastest | median | share of one core |\n|---|---|---|---|---|---|\n");
    for (const auto& [order, rate] : sizes)
    {
        const int n = 1 << order;
        std::vector<float> input ((size_t) n);
        // The fixed seed gives every engine and every size the same kind of input.
        juce::Random random (1);
        for (auto& x : input)
            x = random.nextFloat() * 2.0f - 1.0f;

        juce::dsp::FFT juceFft (order);
        // performRealOnlyForwardTransform needs 2n floats. Only the first n are refilled before
        // each call.
        std::vector<float> juceWork ((size_t) (2 * n));

        // An in-place real transform writes n/2+1 complex bins over its input, so it needs n+2
        // floats: 2050 for 2048 points.
        float* inPlace = fftwf_alloc_real ((size_t) (n + 2));
        auto inPlacePlan = fftwf_plan_dft_r2c_1d (n, inPlace, reinterpret_cast<fftwf_complex*> (inPlace),
                                                  FFTW_ESTIMATE | FFTW_UNALIGNED);
        float* samples = fftwf_alloc_real ((size_t) n);
        fftwf_complex* bins = fftwf_alloc_complex ((size_t) (n / 2 + 1));
        auto outOfPlacePlan = fftwf_plan_dft_r2c_1d (n, samples, bins, FFTW_ESTIMATE);

        const std::pair<const char*, std::function<void()>> engines[] = {
            { "JUCE built-in",
              [&]
              {
                  // The copy is part of each timed call for all three engines, because the
                  // in-place transforms overwrite their input.
                  std::copy (input.begin(), input.end(), juceWork.begin());
                  juceFft.performRealOnlyForwardTransform (juceWork.data(), true);
              } },
            { "FFTW in place, unaligned",
              [&]
              {
                  std::copy (input.begin(), input.end(), inPlace);
                  fftwf_execute_dft_r2c (inPlacePlan, inPlace, reinterpret_cast<fftwf_complex*> (inPlace));
              } },
            { "FFTW out of place, aligned",
              [&]
              {
                  std::copy (input.begin(), input.end(), samples);
                  fftwf_execute_dft_r2c (outOfPlacePlan, samples, bins);
              } },
        };

        // The analyzer transforms both channels every quarter transform length.
        const double transformsPerSecond = 2.0 * rate / (n / 4.0);
        for (const auto& [name, transform] : engines)
        {
            const auto [fastest, median] = timeTransform (n, transform);
            // Microseconds times transforms per second gives microseconds per second, and dividing
            // by 1e4 turns that into a percentage: 2048 points at 48 kHz is 187.5 transforms/s, so
            // 10 µs gives 0.1875 %.
            std::printf ("| %d | %.0f | %s | %.2f | %.2f | %.3f %% |\n", n, rate, name, fastest, median,
                         fastest * transformsPerSecond / 1e4);
        }

        // Plans are destroyed before the arrays they were made for are freed.
        fftwf_destroy_plan (inPlacePlan);
        fftwf_destroy_plan (outOfPlacePlan);
        fftwf_free (inPlace);
        fftwf_free (samples);
        fftwf_free (bins);
    }
    return 0;
}
