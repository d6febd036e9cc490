#pragma once

/** Real forward transforms of one power-of-two size on FFTW.

    The plan is made in the constructor, on the control thread. Transforming is out of place, so
    FFTW needs no buffer of its own: it allocates, locks and waits for nothing, unlike an in-place
    real transform, which FFTW runs through a buffer it allocates on every call. */
class FftEngine
{
public:
    /** Plans the transform of 2^order samples. */
    explicit FftEngine (int order);
    ~FftEngine();

    FftEngine (const FftEngine&) = delete;
    FftEngine& operator= (const FftEngine&) = delete;

    /** The number of samples transformed. */
    int getSize() const noexcept { return size; }

    /** Transforms getSize() real samples into the getSize() / 2 + 1 bins from DC to Nyquist:
        bin k's real and imaginary parts land at output[2k] and output[2k + 1], with the sign and
        scale of juce::dsp::FFT's forward transform. Both arrays must be 16-byte aligned and must
        not overlap; the input is left as it was. */
    void performRealForward (const float* input, float* output) const noexcept;

private:
    int size = 0;
    void* plan = nullptr; // FFTW's plan, kept out of this header
};
