/*
 * Turns a path received through a slot into a row of waveforms and reports which one the user
 * picks. FileChanged empties the row and hands the file, or each file of a folder, to AddWaveform,
 * which keeps those with a known extension; ResizeChildren then shares out the width by duration.
 * SelectWaveform stores the index that PaintContent highlights. A waveform learns its index once,
 * at creation, so the list may only be appended to or cleared as a whole.
 */
#include "widgets/screens/WaveformViewer.h"

#include "DeclarativeUI/Signals/SignalType.h"
#include "Ground/LibraryLog.h"
#include "Ground/LocatedLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/text/FolderSteps.h"

#include <boost/filesystem.hpp>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kSelectWaveformSignal = "SelectWaveform";
constexpr const char* kFileChangedSlot = "FileChanged";
constexpr int kWaveformViewerErrorLevel = 4;

bool IsFolder(const std::string& path)
{
    // The overload with an error code returns false for a missing or unreadable path where the
    // other would throw; FileChanged then treats the path as a single file.
    boost::system::error_code error;
    return boost::filesystem::is_directory(path, error);
}
} // namespace

WaveformViewer::WaveformViewer(const std::string& name) : SmartComponent(name)
{
    mFormats.registerBasicFormats();
    RegisterSignal(kSelectWaveformSignal, DeclarativeUI::kSignalInt, &mSelectWaveformSignal);
    RegisterSlot(kFileChangedSlot, DeclarativeUI::kSignalString,
                 DeclarativeUI::Slot<void(const std::string&)>([this](const std::string& path) { FileChanged(path); }));
}

WaveformViewer::~WaveformViewer()
{
    RemoveWaveforms();
}

std::unique_ptr<WaveformViewer> WaveformViewer::Create(const Ground::XmlNode&, const std::string& name,
                                                       const DeclarativeUI::UIBuildContext&)
{
    return std::make_unique<WaveformViewer>(name);
}

void WaveformViewer::RemoveWaveforms()
{
    // The children are detached while they still exist; mWaveforms owns them, and clearing it
    // destroys them. The selection is reset because its index would otherwise point into the next
    // list.
    removeAllChildren();
    mWaveforms.clear();
    mSelectedIndex = -1;
}

void WaveformViewer::FileChanged(const std::string& path)
{
    if (path == mCurrentPath)
        return;
    // Stored before anything is loaded, so a path that yields no waveform is not tried again when
    // it is sent twice in a row.
    mCurrentPath = path;
    RemoveWaveforms();
    repaint();
    if (path.empty())
        return;
    if (IsFolder(path))
    {
        const FolderEntries entries = ListFolderFiles(path);
        // The result of AddWaveform is ignored here, so files of other kinds are skipped silently.
        // Entries listed before a failure are still shown.
        for (const std::string& file : entries.mPaths)
            AddWaveform(file);
        if (entries.mFailed)
            Ground::LogLocated(Ground::kGuiLog, kWaveformViewerErrorLevel, QUINDEL_HERE,
                               "an error occured while trying to iter through the path: ", path);
    }
    else
        AddWaveform(path);
    if (!mWaveforms.empty())
        ResizeChildren();
}

bool WaveformViewer::AddWaveform(const std::string& path)
{
    const juce::String extension = juce::File::createFileWithoutCheckingPath(juce::String(path)).getFileExtension();
    if (extension.isEmpty() || mFormats.findFormatForFileExtension(extension) == nullptr)
        return false;
    // The count before the push is the position the new waveform will take.
    auto waveform = std::make_unique<Waveform>(path, mCache, mFormats, *this, GetWaveformCount());
    addAndMakeVisible(*waveform);
    mWaveforms.push_back(std::move(waveform));
    return true;
}

void WaveformViewer::SetWaveformSelected(int index, bool selected)
{
    if (index >= 0 && index < GetWaveformCount())
        GetWaveform(index).SetSelected(selected);
}

void WaveformViewer::SelectWaveform(int index)
{
    if (index < 0 || index >= GetWaveformCount())
        return;
    mSelectedIndex = index;
    repaint();
    mSelectWaveformSignal(index);
}

void WaveformViewer::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    double total = 0.0;
    for (const std::unique_ptr<Waveform>& waveform : mWaveforms)
        total += waveform->GetTotalLength();
    // Without any known length there are no shares to compute, and the division below would be by
    // zero.
    if (total <= 0.0)
        return;
    int x = 0;
    for (const std::unique_ptr<Waveform>& waveform : mWaveforms)
    {
        // Widths are truncated: three equal files in 100 pixels get 33 each, and the last pixel
        // stays free.
        const int width = static_cast<int>(getWidth() * waveform->GetTotalLength() / total);
        if (width > 0)
            waveform->setBounds(x, 0, width, getHeight());
        x += width;
    }
}

void WaveformViewer::PaintContent(juce::Graphics& g)
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    int x = 0;
    for (int index = 0; index < GetWaveformCount(); ++index)
    {
        // Uses the widths the children really have, so highlight and separators follow the layout
        // ResizeChildren made.
        const int width = GetWaveform(index).getWidth();
        if (index == mSelectedIndex)
            look.FillWaveformSelection(g, {x, 0, width, getHeight()});
        x += width;
        look.DrawWaveformSeparator(g, x, getHeight());
    }
}
} // namespace Quindel::JuceQuindelLib
