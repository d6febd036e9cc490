/*
 * Computes one analysis frame per hop directly on FFTW. Ring buffers hold each channel's last n
 * samples, and processHop appends a hop and calls frame. frame windows and transforms both
 * channels, smooths the per-bin powers and cross spectrum, and reduces them to 40 band
 * correlations, an overall correlation and slowly released band minima.
 */
#include "ReferenceFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

ReferenceFrame::ReferenceFrame (double sampleRate)
{
    // At 48000 Hz: n = 2048, bins = 1025, hop = 512, alpha = 1 - exp(-(512 / 48000) / 0.3) ≈
    // 0.035, and holdFrames = (int) (93.75 * 3) = 281 frames, about 3 s.
    n = sampleRate <= 48000.0 ? 2048 : sampleRate <= 96000.0 ? 4096 : 8192;
    bins = n / 2 + 1;
    hop = n / 4;
    alpha = 1.0f - std::exp (-((float) hop / (float) sampleRate) / 0.3f);
    holdFrames = (int) ((float) sampleRate / (float) hop * 3.0f);

    samples = fftwf_alloc_real ((size_t) n);
    spectrumLeft = fftwf_alloc_complex ((size_t) bins);
    spectrumRight = fftwf_alloc_complex ((size_t) bins);
    // One plan serves both channels. FFTW_MEASURE may overwrite samples and spectrumLeft while
    // planning, which does no harm because frame refills samples before each execute.
    plan = fftwf_plan_dft_r2c_1d (n, samples, spectrumLeft, FFTW_MEASURE);

    window.resize ((size_t) n);
    for (int i = 0; i < n; ++i)
        window[(size_t) i] = (1.0f - std::cos ((float) i * 6.2831855f / (float) n)) * 0.5f;

    ringLeft.assign ((size_t) n, 0.0f);
    ringRight.assign ((size_t) n, 0.0f);
    powerLeft.assign ((size_t) bins, 0.0f);
    powerRight.assign ((size_t) bins, 0.0f);
    cross.assign ((size_t) bins, 0.0f);
    magnitude.assign ((size_t) bins, 0.0f);

    // 40 bands at equal steps of ERB rate from 20 Hz to the Nyquist frequency; each band runs
    // from the midpoint below its centre to the midpoint above, and has at least one bin.
    const float erb20 = 0.7787313f;
    const float span = 21.4f * std::log10 ((float) (0.5 * sampleRate) * 0.00437f + 1.0f) - erb20;
    float centre[numBands];
    for (int b = 0; b < numBands; ++b)
        centre[b] = (std::pow (10.0f, ((float) b * span / 39.0f + erb20) / 21.4f) - 1.0f) / 0.00437f;

    // binOf truncates; from 44.1 to 192 kHz, 20 Hz lands on bin 0 (20 * 2048 / 48000 ≈ 0.85), so
    // start[0] is 0.
    const auto binOf = [&] (float hz) { return (int) ((double) (hz * (float) n) / sampleRate); };
    start[0] = std::max (0, binOf (20.0f));
    for (int b = 0; b < numBands; ++b)
    {
        if (b > 0)
            start[(size_t) b] = end[(size_t) b - 1];
        const int upper = b < numBands - 1 ? std::min (bins, binOf ((centre[b] + centre[b + 1]) * 0.5f)) : bins;
        // Each band starts where the previous one ended, and max forces at least one bin, so where
        // centres crowd, successive bands take one bin each; the last band always ends at bins.
        end[(size_t) b] = std::max (start[(size_t) b] + 1, upper);
    }

    heldMinimum.fill (1.0f);
}

ReferenceFrame::~ReferenceFrame()
{
    fftwf_destroy_plan (plan);
    fftwf_free (samples);
    fftwf_free (spectrumLeft);
    fftwf_free (spectrumRight);
}

void ReferenceFrame::processHop (const float* left, const float* right)
{
    std::memcpy (ringLeft.data() + writeIndex, left, sizeof (float) * (size_t) hop);
    std::memcpy (ringRight.data() + writeIndex, right, sizeof (float) * (size_t) hop);
    // n is four hops, so writeIndex cycles 0, hop, 2 hop, 3 hop and no copy runs past the ring's
    // end; afterwards writeIndex points at the oldest sample.
    writeIndex = (writeIndex + hop) % n;
    frame();
}

namespace
{
/** Correlation from summed cross and power spectra, guarded and clamped to [-1, 1]. */
float correlation (float x, float r, float l)
{
    const float c = x / std::sqrt (r * l + 1e-10f);
    return std::max (c < 1.0f ? c : 1.0f, -1.0f);
}
} // namespace

void ReferenceFrame::frame()
{
    // Window the last n samples, oldest first, and transform each channel.
    const int split = n - writeIndex;
    // Reading from writeIndex onwards puts the oldest sample at k = 0; with n = 2048 and
    // writeIndex 512, samples 0..1535 come from ring 512..2047 and 1536..2047 from ring 0..511.
    for (int k = 0; k < split; ++k)
        samples[k] = ringLeft[(size_t) (writeIndex + k)] * window[(size_t) k];
    for (int k = split; k < n; ++k)
        samples[k] = ringLeft[(size_t) (k - split)] * window[(size_t) k];
    fftwf_execute_dft_r2c (plan, samples, spectrumLeft);

    for (int k = 0; k < split; ++k)
        samples[k] = window[(size_t) k] * ringRight[(size_t) (writeIndex + k)];
    for (int k = split; k < n; ++k)
        samples[k] = window[(size_t) k] * ringRight[(size_t) (k - split)];
    fftwf_execute_dft_r2c (plan, samples, spectrumRight);

    // On the first frame a = 1 and keep = 0, so the smoothed spectra take the raw values instead
    // of blending with the zeros they started from.
    const float a = first ? 1.0f : alpha;
    const float keep = first ? 0.0f : 1.0f - alpha;
    float* pl = powerLeft.data();
    float* pr = powerRight.data();
    float* px = cross.data();
    float* mag = magnitude.data();
    const fftwf_complex* l = spectrumLeft;
    const fftwf_complex* r = spectrumRight;

    // Smooths bin k and returns its new left power, right power and cross spectrum.
    struct Smoothed
    {
        float left, right, x;
    };
    const auto smooth = [&] (int k)
    {
        const float left = (l[k][0] * l[k][0] + l[k][1] * l[k][1]) * a + pl[k] * keep;
        const float right = (r[k][0] * r[k][0] + r[k][1] * r[k][1]) * a + pr[k] * keep;
        const float x = (l[k][0] * r[k][0] + l[k][1] * r[k][1]) * a + px[k] * keep;
        pl[k] = left;
        pr[k] = right;
        px[k] = x;
        mag[k] = std::sqrt (left + 1e-10f);
        return Smoothed { left, right, x };
    };

    // The bands start at bin 0 at these rates; DC counts in band 0 but not in the overall sums.
    float allL = 0.0f, allR = 0.0f, allX = 0.0f;
    for (int b = 0; b < numBands; ++b)
    {
        float sumL = 0.0f, sumR = 0.0f, sumX = 0.0f;
        int k = start[(size_t) b];
        if (k == 0)
        {
            const auto dc = smooth (0);
            sumL += dc.left;
            sumR += dc.right;
            sumX += dc.x;
            k = 1;
        }
        for (; k < end[(size_t) b]; ++k)
        {
            const auto s = smooth (k);
            sumL += s.left;
            sumR += s.right;
            sumX += s.x;
            allL += s.left;
            allR += s.right;
            allX += s.x;
        }
        band[(size_t) b] = correlation (sumX, sumR, sumL);
    }

    if (first)
    {
        first = false; // the first frame only seeds the smoothed spectra
        return;
    }

    for (size_t b = 0; b < numBands; ++b)
    {
        // A lower value takes over the hold at once and resets its counter. Otherwise, once the
        // counter passes holdFrames, the minimum rises by 0.01 per frame without exceeding the
        // current value, so climbing from -1 to 1 takes 200 frames.
        if (heldMinimum[b] > band[b])
        {
            heldMinimum[b] = band[b];
            counters[b] = 0;
        }
        else if (counters[b]++ >= holdFrames)
        {
            heldMinimum[b] = std::min (heldMinimum[b] + 0.01f, band[b]);
        }
    }
    overallCorrelation = correlation (allX, allR, allL);
}
