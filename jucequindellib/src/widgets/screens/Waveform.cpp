/*
 * Shows an audio file's waveform by loading it into a thumbnail and drawing that into the
 * component's buffer. Loading may finish later, in which case the thumbnail's change message
 * triggers the drawing. A new file, a resize or a changed selection also ends in DrawBuffer, which
 * does nothing until there is a complete thumbnail and a size to draw at.
 */
#include "widgets/screens/Waveform.h"

#include "Ground/LibraryLog.h"
#include "Ground/LocatedLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/screens/WaveformViewer.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr int kWaveformErrorLevel = 4;

// Relative paths are resolved against the working directory; an absolute path is taken as it is.
juce::File FileOf(const std::string& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile(juce::String(path));
}
} // namespace

Waveform::Waveform(const std::string& path, juce::AudioThumbnailCache& cache, juce::AudioFormatManager& formats,
                   WaveformViewer& owner, int index)
    : SmartComponent(path), mOwner(owner), mFormats(formats), mThumbnail(kSamplesPerThumbnailSample, formats, cache),
      mIndex(index)
{
    // Registered before Load, so no change message from the first file is missed.
    mThumbnail.addChangeListener(this);
    Load(path);
}

Waveform::~Waveform()
{
    mThumbnail.removeChangeListener(this);
}

void Waveform::Load(const std::string& path)
{
    ReleaseBufferImage();
    const juce::File file = FileOf(path);
    // The thumbnail takes ownership of the input source, so it is not deleted here.
    if (mThumbnail.setSource(new juce::FileInputSource(file)))
        return;
    // An empty file of a known format reads fine and simply has no length.
    const std::unique_ptr<juce::AudioFormatReader> reader(mFormats.createReaderFor(file));
    if (reader == nullptr)
        Ground::LogLocated(Ground::kGuiLog, kWaveformErrorLevel, QUINDEL_HERE, "Can't read the audio file ", path);
}

void Waveform::SetFile(const std::string& path)
{
    // Drawing straight after loading covers a thumbnail that is already complete; otherwise
    // changeListenerCallback draws it later.
    Load(path);
    DrawBuffer();
    SetText(path);
}

void Waveform::SetSelected(bool selected)
{
    // The selected look is drawn into the buffer itself, so changing the flag needs a fresh
    // drawing.
    mSelected = selected;
    DrawBuffer();
}

void Waveform::mouseDoubleClick(const juce::MouseEvent& event)
{
    mOwner.SelectWaveform(mIndex);
    SmartComponent::mouseDoubleClick(event);
}

void Waveform::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    // The buffer was drawn for the old bounds and has to be drawn again at the new size.
    DrawBuffer();
}

void Waveform::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // The thumbnail reports each loaded block; only the complete one is drawn.
    if (IsLoaded())
        DrawBuffer();
}

void Waveform::DrawBuffer()
{
    if (GetTotalLength() <= 0.0 || !IsLoaded() || getWidth() <= 0 || getHeight() <= 0)
        return;
    juce::Graphics* buffer = GetBufferGraphics();
    // Beyond the image bound the waveform has no buffer to draw into.
    if (buffer == nullptr)
        return;
    CSingleton<ALookAndFeel>::GetInstance()->DrawWaveformThumbnail(*buffer, mThumbnail, getLocalBounds(), mSelected);
    ++mBufferDraws;
    repaint();
}
} // namespace Quindel::JuceQuindelLib
