// Writes a picture of the plug-in window after it has analysed a named test signal, e.g.
//   mivra_pictures --signal inverted-bass --seconds 6 --scale 1.0 --out docs/inverted-bass.png
#include "processor/PluginProcessor.h"
#include "tools/EditorDriver.h"
#include "tools/TestSignal.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <memory>

namespace
{
struct Options
{
    juce::String signal { "inverted-bass" };
    double seconds = 6.0;
    float scale = 1.0f;
    double sampleRate = 48000.0;
    juce::File output { juce::File::getCurrentWorkingDirectory().getChildFile ("mivra.png") };
};

bool parse (int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const juce::String key (argv[i]), value (argv[i + 1]);
        if (key == "--signal")
            options.signal = value;
        else if (key == "--seconds")
            options.seconds = value.getDoubleValue();
        else if (key == "--scale")
            options.scale = value.getFloatValue();
        else if (key == "--rate")
            options.sampleRate = value.getDoubleValue();
        else if (key == "--out")
            options.output = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else
            return false;
    }
    return argc % 2 == 1 && options.seconds >= 0.0 && options.scale > 0.0f && options.sampleRate > 0.0;
}

int run (const Options& options)
{
    auto signal = nolt::mivra::TestSignal::create (options.signal, options.sampleRate);
    if (signal == nullptr)
    {
        std::cerr << "unknown signal \"" << options.signal << "\"; known: " << nolt::mivra::TestSignal::names() << "\n";
        return 2;
    }

    auto processor = std::make_unique<nolt::mivra::MivraProcessor>();
    processor->setRateAndBufferSizeDetails (options.sampleRate, 512);
    processor->prepareToPlay (options.sampleRate, 512);

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    nolt::mivra::editorDriver::play (*processor, *signal, options.seconds, *editor);

    const auto image = nolt::mivra::editorDriver::render (*editor, options.scale);
    editor.reset();

    options.output.getParentDirectory().createDirectory();
    options.output.deleteFile();
    juce::FileOutputStream out (options.output);
    juce::PNGImageFormat png;
    if (! out.openedOk() || ! png.writeImageToStream (image, out))
    {
        std::cerr << "could not write " << options.output.getFullPathName() << "\n";
        return 1;
    }
    std::cout << options.output.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    Options options;
    if (! parse (argc, argv, options))
    {
        std::cerr << "usage: mivra_pictures [--signal " << nolt::mivra::TestSignal::names()
                  << "] [--seconds N] [--scale S] [--rate HZ] [--out FILE.png]\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceGui;
    return run (options);
}
