#pragma once

namespace nolt::mivra
{

/** Real forward transforms of one power-of-two size on FFTW.

    The plan is made in the constructor, on the control thread. Transforming is out of place, so
    FFTW needs no buffer of its own: it allocates, locks and waits for nothing, unlike an in-place
    real transform, which FFTW runs through a buffer it allocates on every call. */
class FftEngine
{
public:
    /** How the plan is chosen: measured picks the fastest of FFTW's candidates by timing them
        (bounded, see FftEngine.cpp); estimated picks by FFTW's cost model alone, without running
        any and without what measuring learnt earlier in the process. */
    enum class Planning
    {
        measured,
        estimated
    };

    /** Plans the transform of 2^order samples, measuring on arrays of its own. Safe to call
        from several threads at once. */
    explicit FftEngine (int order, Planning planning = Planning::measured);

    /** Plans the transform of 2^order samples, measuring on the arrays it will mostly run on
        (their contents are overwritten): a plan timed on other arrays can run slower on these.
        The arrays are those performRealForward takes. Safe to call from several threads at once. */
    FftEngine (int order, float* planInput, float* planOutput);
    ~FftEngine();

    FftEngine (const FftEngine&) = delete;
    FftEngine& operator= (const FftEngine&) = delete;

    /** The number of samples transformed. */
    int getSize() const noexcept { return size; }

    /** Transforms getSize() real samples into the getSize() / 2 + 1 bins from DC to Nyquist:
        bin k's real and imaginary parts land at output[2k] and output[2k + 1], with the sign and
        scale of juce::dsp::FFT's forward transform. Both arrays must be 64-byte aligned (else the
        output is zeroed) and must not overlap; the input is left as it was. */
    void performRealForward (const float* input, float* output) const noexcept;

private:
    void makePlan (float* in, float* out, Planning planning);

    int size = 0;
    void* plan = nullptr; // FFTW's plan, kept out of this header
};

} // namespace nolt::mivra
