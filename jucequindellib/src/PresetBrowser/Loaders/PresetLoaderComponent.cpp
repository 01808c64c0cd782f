/*
 * Shows a preset's name and lets a click replace it through a popup menu. The menu holds the
 * current preset, and the label text is derived from it. A click signals that the popup opens,
 * runs the menu and passes a choice to SetPresetId, which updates menu and label before it tells
 * the listeners.
 */
#include "PresetBrowser/Loaders/PresetLoaderComponent.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "Log/CLog.h"
#include "Preset/IPresetManager.h"
#include "core/CSingleton.h"

#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kMode = "mode";
constexpr const char* kOpenPopup = "PresetLoader_OpenPopup";
// Over an enabled loader the overlay shows nothing.
const juce::Colour kNoOverlay = juce::Colours::white.withAlpha(0.0f);

std::int32_t ModeFromText(const std::string& text)
{
    if (text == "single")
        return PresetPopupMenu::kSingleMode;
    if (text == "multi")
        return PresetPopupMenu::kMultiMode;
    return PresetPopupMenu::kAllModes;
}
} // namespace

PresetLoaderComponent::PresetLoaderComponent(const std::string& name, IPresetManager& presetManager, std::int32_t mode)
    : SmartComponent(name), mPresetManager(presetManager), mPopupMenu(presetManager, mode)
{
    RegisterSignal(kOpenPopup, kSignalString, &mOpenPopup);
}

std::unique_ptr<PresetLoaderComponent> PresetLoaderComponent::Create(const Ground::XmlNode& node,
                                                                     const std::string& name,
                                                                     IPresetManager* presetManager,
                                                                     const UIBuildContext& context)
{
    // Checked before the pointer is dereferenced for the constructor, which takes a reference.
    if (presetManager == nullptr)
        throw std::runtime_error("The preset loader " + name + " needs a preset manager");
    const AttributeReader reader(node, context, Ground::NameOf(node));
    return std::make_unique<PresetLoaderComponent>(name, *presetManager, ModeFromText(reader.Text(kMode)));
}

void PresetLoaderComponent::mouseDown(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    // Sent before the menu is shown, so listeners run first, even if showing it then fails.
    mOpenPopup(getName().toStdString());
    SmartComponent::mouseDown(event);
    int result = 0;
    // An exception must not reach the event loop: without a browser
    // controller the click is logged and nothing is shown.
    try
    {
        result = mPopupMenu.Show(PresetPopupMenu::kPackMenu, true);
    }
    catch (const std::runtime_error& error)
    {
        CSingleton<CLog>::GetInstance()->LogError("gui", "preset loader ", getName().toStdString(),
                                                  " cannot show its menu: ", error.what());
    }
    // Only a positive result counts as a choice. When Show throws, result is still 0, so the
    // preset and its label stay as they were.
    if (result > 0)
        SetPresetId(mPopupMenu.GetSelectedPresetDataId(), true);
}

void PresetLoaderComponent::enablementChanged()
{
    SetForegroundColour(isEnabled() ? kNoOverlay : mDisableColour);
    SmartComponent::enablementChanged();
}

void PresetLoaderComponent::SetPresetId(const PresetDataId& id, bool emit)
{
    mPopupMenu.SetSelectedPresetDataId(id);
    SetText(id.mName);
    repaint();
    // Comes last so that a listener asking the menu for its preset gets the new one. Without emit
    // the change stays silent.
    if (emit)
        mComponentChanged(getName().toStdString());
}

void PresetLoaderComponent::UpdateLabel()
{
    // Built from the stored name each time, not from the shown text, so repeated calls do not pile
    // up marks. SetPresetId shows the bare name, so the mark appears only through this method.
    SetText(mPopupMenu.GetSelectedPresetDataId().mName + mPresetManager.GetModifiedMark());
    repaint();
}
} // namespace Quindel::JuceQuindelLib
