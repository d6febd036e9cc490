#include "ReferenceFrame.h"

#include "processor/MivraAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
/** Powers, cross spectrum and magnitude per bin, smoothed; a free function over plain pointers so
    that it vectorises. */
void smooth (const float* __restrict l, const float* __restrict r, float* __restrict pl, float* __restrict pr,
             float* __restrict px, float* __restrict mag, int bins, float a) noexcept
{
    const float keep = 1.0f - a;
    for (int k = 0; k < bins; ++k)
    {
        const float p = l[2 * k], q = l[2 * k + 1], u = r[2 * k], v = r[2 * k + 1];
        const float left = (p * p + q * q) * a + pl[k] * keep;
        pl[k] = left;
        pr[k] = (u * u + v * v) * a + pr[k] * keep;
        px[k] = (p * u + q * v) * a + px[k] * keep;
        mag[k] = std::sqrt (left + 1e-10f);
    }
}
} // namespace

ReferenceFrame::ReferenceFrame (double sampleRate, Engine engineToUse) : engine (engineToUse)
{
    const int order = MivraAnalyzer::fftOrderForSampleRate (sampleRate);
    n = 1 << order;
    bins = n / 2 + 1;
    hop = n / 4;
    alpha = MivraAnalyzer::smoothingCoefficientFor (hop, sampleRate, 300.0f);
    holdFrames = MivraAnalyzer::holdFramesFor (3.0f, sampleRate, hop);

    samplesLeft = fftwf_alloc_real ((size_t) (2 * n + 2));
    samplesRight = fftwf_alloc_real ((size_t) (2 * n + 2));
    std::fill (samplesLeft, samplesLeft + 2 * n + 2, 0.0f);
    std::fill (samplesRight, samplesRight + 2 * n + 2, 0.0f);

    switch (engine)
    {
        case Engine::fftwMeasured:
            binsLeft = fftwf_alloc_real ((size_t) (n + 2));
            binsRight = fftwf_alloc_real ((size_t) (n + 2));
            plan = fftwf_plan_dft_r2c_1d (n, samplesLeft, reinterpret_cast<fftwf_complex*> (binsLeft), FFTW_MEASURE);
            break;
        case Engine::fftwAsJuce:
            binsLeft = samplesLeft;
            binsRight = samplesRight;
            plan = fftwf_plan_dft_r2c_1d (n, samplesLeft, reinterpret_cast<fftwf_complex*> (samplesLeft),
                                          FFTW_ESTIMATE | FFTW_UNALIGNED);
            break;
        case Engine::juceBuiltIn:
            binsLeft = samplesLeft;
            binsRight = samplesRight;
            juceFft = std::make_unique<juce::dsp::FFT> (order);
            break;
    }

    window.resize ((size_t) n);
    MivraAnalyzer::fillHannWindow (window.data(), n);
    ringLeft.assign ((size_t) n, 0.0f);
    ringRight.assign ((size_t) n, 0.0f);
    powerLeft.assign ((size_t) bins, 0.0f);
    powerRight.assign ((size_t) bins, 0.0f);
    cross.assign ((size_t) bins, 0.0f);
    magnitude.assign ((size_t) bins, 0.0f);
    published.assign ((size_t) bins, 0.0f);

    float centres[40];
    MivraAnalyzer::computeBandCentres (sampleRate, centres);
    MivraAnalyzer::computeBandEdges (sampleRate, n, centres, start.data(), end.data());
    held.fill (1.0f);
}

ReferenceFrame::~ReferenceFrame()
{
    if (plan != nullptr)
        fftwf_destroy_plan (plan);
    if (binsLeft != samplesLeft)
    {
        fftwf_free (binsLeft);
        fftwf_free (binsRight);
    }
    fftwf_free (samplesLeft);
    fftwf_free (samplesRight);
}

void ReferenceFrame::transform (float* samples, float* out) noexcept
{
    if (juceFft != nullptr)
        juceFft->performRealOnlyForwardTransform (samples, true);
    else
        fftwf_execute_dft_r2c (plan, samples, reinterpret_cast<fftwf_complex*> (out));
}

void ReferenceFrame::processHop (const float* left, const float* right)
{
    std::memcpy (ringLeft.data() + writeIndex, left, sizeof (float) * (size_t) hop);
    std::memcpy (ringRight.data() + writeIndex, right, sizeof (float) * (size_t) hop);
    writeIndex = (writeIndex + hop) % n;
    frame();
}

void ReferenceFrame::frame()
{
    const int split = n - writeIndex;
    for (int k = 0; k < split; ++k)
    {
        samplesLeft[k] = ringLeft[(size_t) (writeIndex + k)] * window[(size_t) k];
        samplesRight[k] = ringRight[(size_t) (writeIndex + k)] * window[(size_t) k];
    }
    for (int k = split; k < n; ++k)
    {
        samplesLeft[k] = ringLeft[(size_t) (k - split)] * window[(size_t) k];
        samplesRight[k] = ringRight[(size_t) (k - split)] * window[(size_t) k];
    }

    transform (samplesLeft, binsLeft);
    transform (samplesRight, binsRight);

    smooth (binsLeft, binsRight, powerLeft.data(), powerRight.data(), cross.data(), magnitude.data(), bins,
            first ? 1.0f : alpha);

    if (first)
    {
        first = false;
        return;
    }

    const float* pl = powerLeft.data();
    const float* pr = powerRight.data();
    const float* px = cross.data();

    const auto correlation = [] (float x, float sr, float sl)
    {
        const float c = x / std::sqrt (sr * sl + 1e-10f);
        return std::max (c < 1.0f ? c : 1.0f, -1.0f);
    };

    float ol = 0.0f, orr = 0.0f, ox = 0.0f;
    for (int k = 1; k < start[0]; ++k)
    {
        ol += pl[k];
        orr += pr[k];
        ox += px[k];
    }

    for (size_t b = 0; b < 40; ++b)
    {
        float sl = 0.0f, sr = 0.0f, sx = 0.0f;
        for (int k = start[b]; k < end[b]; ++k)
        {
            sl += pl[k];
            sr += pr[k];
            sx += px[k];
            if (k > 0)
            {
                ol += pl[k];
                orr += pr[k];
                ox += px[k];
            }
        }
        band[b] = correlation (sx, sr, sl);

        if (held[b] > band[b])
        {
            held[b] = band[b];
            counters[b] = 0;
        }
        else if (counters[b]++ >= holdFrames)
        {
            held[b] = std::min (held[b] + 0.01f, band[b]);
        }
    }

    overallCorrelation = correlation (ox, orr, ol);
    std::copy (magnitude.begin(), magnitude.end(), published.begin());
}
