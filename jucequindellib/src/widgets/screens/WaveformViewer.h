#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/screens/Waveform.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The audio files of a folder side by side, each a Waveform whose width is
// its share of the files' total length. The slot "FileChanged" (a file or a
// folder) replaces them; a double-clicked waveform is highlighted and
// announced through "SelectWaveform" with its index.
class WaveformViewer : public DeclarativeUI::SmartComponent
{
public:
    static constexpr int kCacheEntries = 128;

    explicit WaveformViewer(const std::string& name);
    ~WaveformViewer() override;

    // The factory of "waveform_viewer", which reads no attributes of its own.
    static std::unique_ptr<WaveformViewer> Create(const Ground::XmlNode& node, const std::string& name,
                                                  const DeclarativeUI::UIBuildContext& context);

    // The same path again does nothing; an empty one empties the viewer; a
    // folder offers its files, sorted by name in byte order.
    void FileChanged(const std::string& path);
    // False for a file whose extension no format knows.
    bool AddWaveform(const std::string& path);
    // Ignores an index outside the list.
    void SetWaveformSelected(int index, bool selected);
    // A waveform's double click: highlights it and emits "SelectWaveform".
    void SelectWaveform(int index);

    int GetSelectedIndex() const { return mSelectedIndex; }
    int GetWaveformCount() const { return static_cast<int>(mWaveforms.size()); }
    Waveform& GetWaveform(int index) const { return *mWaveforms[static_cast<std::size_t>(index)]; }
    const std::string& GetCurrentPath() const { return mCurrentPath; }

    void ResizeChildren() override;
    void PaintContent(juce::Graphics& g) override;

private:
    void RemoveWaveforms();

    std::string mCurrentPath;
    // Both outlive the waveforms that use them.
    juce::AudioFormatManager mFormats;
    juce::AudioThumbnailCache mCache{kCacheEntries};
    std::vector<std::unique_ptr<Waveform>> mWaveforms;
    int mSelectedIndex = -1;
    DeclarativeUI::Signal<void(int)> mSelectWaveformSignal;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WaveformViewer)
};
} // namespace Quindel::JuceQuindelLib
