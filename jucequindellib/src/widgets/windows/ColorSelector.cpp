/*
 * Edits a list of named colours through one JUCE colour chooser. SetColours supplies the list and
 * Show puts the chooser into the window and loads the selected entry into it. The keys move the
 * index and load the next entry in the same way. A change in the chooser comes back through
 * changeListenerCallback, which stores it in the selected entry, saves the list and then emits the
 * signal.
 */
#include "widgets/windows/ColorSelector.h"

#include "DeclarativeUI/Signals/SignalConnector.h"
#include "Ground/FileReplacement.h"
#include "Log/CLog.h"
#include "core/CException.h"
#include "core/PathHelpers.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kColorSelectorLocation = "widgets/ColorSelector";
constexpr const char* kTitle = "Color Selector";
constexpr const char* kSignalName = "ColorChanged";
constexpr const char* kTargetSlot = "UpdateOnColorChanged";
constexpr const char* kFileName = "/color.txt";
constexpr int kChooserFlags =
    juce::ColourSelector::showAlphaChannel | juce::ColourSelector::showColourAtTop | juce::ColourSelector::showSliders;
constexpr int kEdgeGap = 4;
constexpr int kGapAroundColourSpace = 7;
constexpr int kWidth = 400;
constexpr int kHeight = 200;
} // namespace

ColorSelector::ColorSelector(DeclarativeUI::SmartComponent* target)
    : juce::DocumentWindow(kTitle, juce::Colours::white, juce::DocumentWindow::allButtons),
      mChooser(kChooserFlags, kEdgeGap, kGapAroundColourSpace)
{
    mChooser.addChangeListener(this);
    // Registered before the connection below, which refers to the signal by its name.
    RegisterSignal(kSignalName, DeclarativeUI::kSignalVoid, &mColourChanged);
    if (target != nullptr && !DeclarativeUI::SignalConnector(this, target).Connect(kSignalName, kTargetSlot))
        throw CException(std::string("Cannot connect signal ColorChanged from ColorSelector to slot ") + kTargetSlot +
                             " from SmartComponent",
                         kColorSelectorLocation, __LINE__);
}

ColorSelector::~ColorSelector()
{
    mChooser.removeChangeListener(this);
    // The window does not own the chooser, a member that is destroyed before the window base, so
    // it is taken out first.
    clearContentComponent();
}

void ColorSelector::SetColours(std::vector<Entry> colours)
{
    // The chooser is not refreshed here; Show or UpdateSelection does that.
    mColours = std::move(colours);
    mIndex = 0;
}

void ColorSelector::Show()
{
    setVisible(true);
    setContentNonOwned(&mChooser, false);
    setResizable(true, true);
    setSize(kWidth, kHeight);
    // Comes after the window's own resize, which lays the content out again: a window of 400 by
    // 200 gets a chooser of 400 by 400.
    mChooser.setSize(getWidth(), getHeight() * 2);
    UpdateSelection();
}

void ColorSelector::UpdateSelection()
{
    // Covers the initial index of -1 as well as index 0 of an empty list.
    if (mIndex < 0 || mIndex >= static_cast<int>(mColours.size()))
        return;
    const Entry& entry = mColours[static_cast<std::size_t>(mIndex)];
    setName(juce::String(kTitle) + " : " + juce::String(entry.mName));
    mChooser.setCurrentColour(entry.mColour);
}

void ColorSelector::SaveColours()
{
    std::string desktop;
    if (!GetKnownFolderPath(KnownFolder::Desktop, desktop))
    {
        // The offset of 1 drops the leading slash from the logged file name.
        CSingleton<CLog>::GetInstance()->LogWarning("gui", "No desktop folder: the colours are not written to ",
                                                    kFileName + 1);
        return;
    }
    std::string text;
    for (const Entry& entry : mColours)
        text += entry.mName + " : " + entry.mColour.toString().toStdString() + "\n";
    const std::string path = desktop + kFileName;
    if (!Ground::ReplaceFileContent(path, text))
        CSingleton<CLog>::GetInstance()->LogWarning("gui", "Cannot write the colours to ", path);
}

void ColorSelector::NextColour()
{
    // Wraps at the end: with 3 entries, index 2 becomes 3 % 3 = 0. An empty list would divide by
    // zero.
    if (!mColours.empty())
        mIndex = (mIndex + 1) % static_cast<int>(mColours.size());
    UpdateSelection();
}

void ColorSelector::PreviousColour()
{
    if (!mColours.empty())
        mIndex = mIndex <= 0 ? static_cast<int>(mColours.size()) - 1 : mIndex - 1;
    UpdateSelection();
}

void ColorSelector::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // The entry is updated first, so that the file and the connected slot see the new colour.
    if (mIndex >= 0 && mIndex < static_cast<int>(mColours.size()) && source == &mChooser)
        mColours[static_cast<std::size_t>(mIndex)].mColour = mChooser.getCurrentColour();
    SaveColours();
    mColourChanged();
}

bool ColorSelector::IsKeyDown(int keyCode) const
{
    return juce::KeyPress::isKeyCurrentlyDown(keyCode);
}

bool ColorSelector::keyPressed(const juce::KeyPress&)
{
    if (IsKeyDown(juce::KeyPress::backspaceKey))
        PreviousColour();
    else if (IsKeyDown(juce::KeyPress::spaceKey))
        NextColour();
    // Other keys are also reported as handled, so they go no further.
    return true;
}

void ColorSelector::closeButtonPressed()
{
    setVisible(false);
}
} // namespace Quindel::JuceQuindelLib
