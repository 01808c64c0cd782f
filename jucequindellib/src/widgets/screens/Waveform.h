#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <string>

namespace Quindel::JuceQuindelLib
{
class WaveformViewer;

// One audio file of a waveform viewer, named by its path: its thumbnail
// (512 source samples per thumbnail sample) loads in the background of the
// viewer's cache and is drawn once into the component's buffer when it is
// complete and laid out; painting copies the buffer. A double click selects
// it in the viewer.
class Waveform : public DeclarativeUI::SmartComponent, private juce::ChangeListener
{
public:
    static constexpr int kSamplesPerThumbnailSample = 512;

    // A file that no format reads logs one "gui" line and stays empty.
    Waveform(const std::string& path, juce::AudioThumbnailCache& cache, juce::AudioFormatManager& formats,
             WaveformViewer& owner, int index);
    ~Waveform() override;

    // Shows another file; the path becomes the drawable's text.
    void SetFile(const std::string& path);
    void SetSelected(bool selected);
    bool IsSelected() const { return mSelected; }
    int GetIndex() const { return mIndex; }
    // Seconds; known from the file's header before the thumbnail is complete.
    double GetTotalLength() const { return mThumbnail.getTotalLength(); }
    bool IsLoaded() const { return mThumbnail.isFullyLoaded(); }
    // How often the buffer was drawn from the thumbnail.
    int GetBufferDrawCount() const { return mBufferDraws; }

    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void ResizeChildren() override;

private:
    void Load(const std::string& path);
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    // Draws the complete thumbnail into a fresh buffer of the component's size.
    void DrawBuffer();

    WaveformViewer& mOwner;
    juce::AudioFormatManager& mFormats;
    juce::AudioThumbnail mThumbnail;
    int mIndex;
    bool mSelected = false;
    int mBufferDraws = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Waveform)
};
} // namespace Quindel::JuceQuindelLib
