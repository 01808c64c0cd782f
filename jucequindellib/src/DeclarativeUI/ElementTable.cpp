// The element table: element name -> factory.
//
// To add an element, include the widget's header and add one line to the list
// in MakeElementTable:
//     table.Register("knob", {MakeKnob, false});
// where the factory has the signature of ElementFactory,
//     std::unique_ptr<SmartComponent> MakeKnob(const ElementFactoryInput& input);
// and forwards to the widget's own Create with what it needs from
// input.mBuilder (GetContext(), GetPresetManager(), GetMidiAssignmentManager()).
// The second value is false when the widget reads its child elements itself.
// Keep the list in alphabetical order; an element name not listed here is
// handed to UIBuilder::CreateCustomComponent.
#include "DeclarativeUI/ElementTable.h"

#include "DeclarativeUI/ParametersAttributes.h"
#include "DeclarativeUI/SmartComponent.h"
#include "DeclarativeUI/UIBuilder.h"
#include "Preset/Components/PresetLoaderComponent.h"
#include "Preset/Components/PresetMultiLoaderComponent.h"
#include "PresetBrowser/BrowserToolbarPreset.h"
#include "PresetBrowser/Components/BrowserCombobox.h"
#include "PresetBrowser/Components/DropPresetComponent.h"
#include "PresetBrowser/Components/EditableSmartFilledComponent.h"
#include "PresetBrowser/Components/FilterCharacteristicsHolder.h"
#include "PresetBrowser/Components/PresetBrowser.h"
#include "PresetBrowser/Components/PresetBrowserResultList.h"
#include "PresetBrowser/Components/PresetBrowserResultListFooter.h"
#include "PresetBrowser/Components/PresetBrowserResultListHeader.h"
#include "PresetBrowser/Components/PresetSavePopup.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"
#include "PresetBrowser/Components/SmartSearchBar.h"
#include "PresetBrowser/PlaylistComponent.h"
#include "PresetBrowser/PresetInfoViewer.h"
#include "dialogs/OkCancelDialog.h"
#include "dialogs/QuindelDialog.h"
#include "widgets/buttons/Button.h"
#include "widgets/buttons/ButtonControlled.h"
#include "widgets/buttons/CircularButton.h"
#include "widgets/combos/Combobox.h"
#include "widgets/combos/ComboboxCustom.h"
#include "widgets/groups/SCList.h"
#include "widgets/meters/CpuMeter.h"
#include "widgets/sliders/DoubleSlider.h"
#include "widgets/sliders/Slider.h"
#include "widgets/text/FileNavigator.h"
#include "widgets/text/TextBox.h"
#include "widgets/windows/ATopLevelComponent.h"
#include "widgets/windows/AWindow.h"
#include "widgets/windows/AboutPanel.h"
#include "widgets/windows/ResizableCornerComponent.h"
#include "widgets/windows/ZoomableComponent.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
// Passes on the title alone; neither the element nor the builder reaches the component here. It
// serves "label", "smartcomponent" and "toolbar_preset".
std::unique_ptr<SmartComponent> MakePlainComponent(const ElementFactoryInput& input)
{
    return std::make_unique<SmartComponent>(input.mTitle);
}

// Takes the same three arguments as MakeContextWidget but wraps the result explicitly. That form
// also accepts a raw pointer and takes ownership of it, which the plain return in the template
// would not compile with.
std::unique_ptr<SmartComponent> MakeButton(const ElementFactoryInput& input)
{
    return std::unique_ptr<SmartComponent>(Button::Create(input.mElement, input.mTitle, input.mBuilder.GetContext()));
}

// Constructs the panel directly instead of through a Create, so the element's attributes are not
// handed to it.
std::unique_ptr<SmartComponent> MakeAboutPanel(const ElementFactoryInput& input)
{
    return std::make_unique<AboutPanel>(input.mTitle, input.mBuilder.GetPresetManager());
}

// Stands apart from MakeBrowserWidget because this Create takes a fourth dependency, the address
// of the builder itself, after the context.
std::unique_ptr<SmartComponent> MakeBrowserToolbarPreset(const ElementFactoryInput& input)
{
    return BrowserToolbarPreset::Create(input.mElement, input.mTitle, input.mBuilder.GetPresetManager(),
                                        input.mBuilder.GetContext(), &input.mBuilder);
}

// The parameter attributes are read here, ahead of construction, since the constructor takes a
// finished parameter id and not the element. Of all that was read, only the id is passed on.
std::unique_ptr<SmartComponent> MakeCpuMeter(const ElementFactoryInput& input)
{
    const ParametersAttributes parameters =
        GetParametersAttributes(input.mElement, input.mTitle, input.mBuilder.GetContext());
    return std::make_unique<CpuMeter>(input.mTitle, &input.mBuilder, parameters.mParamId);
}

// Needs just the context, so "combobox-custom" gets no MIDI assignment manager, whereas "combobox"
// goes through MakeBoundWidget and does.
std::unique_ptr<SmartComponent> MakeCustomCombobox(const ElementFactoryInput& input)
{
    return std::unique_ptr<SmartComponent>(
        ComboboxCustom::Create(input.mElement, input.mTitle, input.mBuilder.GetContext()));
}

// Explicit wrapping as in MakeButton, which is why "toplevel" does not share MakeContextWidget
// with "window".
std::unique_ptr<SmartComponent> MakeTopLevel(const ElementFactoryInput& input)
{
    return std::unique_ptr<SmartComponent>(
        ATopLevelComponent::Create(input.mElement, input.mTitle, input.mBuilder.GetContext()));
}

// The widgets whose factory takes only the build context.
template <typename Widget>
std::unique_ptr<SmartComponent> MakeContextWidget(const ElementFactoryInput& input)
{
    // Create's result has to convert to the base pointer implicitly, as a unique_ptr to a derived
    // class does. A widget whose Create has another signature fails to compile once the table
    // names it with this template.
    return Widget::Create(input.mElement, input.mTitle, input.mBuilder.GetContext());
}

// The browser's components also take the builder's preset manager.
template <typename Widget>
std::unique_ptr<SmartComponent> MakeBrowserWidget(const ElementFactoryInput& input)
{
    // The preset manager goes before the context. As in MakeContextWidget, the result must convert
    // implicitly.
    return Widget::Create(input.mElement, input.mTitle, input.mBuilder.GetPresetManager(), input.mBuilder.GetContext());
}

// The parameter-bound widgets also take the builder's MIDI assignment manager.
template <typename Widget>
std::unique_ptr<SmartComponent> MakeBoundWidget(const ElementFactoryInput& input)
{
    // The MIDI assignment manager takes the place that the preset manager has in
    // MakeBrowserWidget. The explicit wrapping takes ownership if Create returns a raw pointer.
    return std::unique_ptr<SmartComponent>(Widget::Create(
        input.mElement, input.mTitle, input.mBuilder.GetMidiAssignmentManager(), input.mBuilder.GetContext()));
}
} // namespace

// Builds a fresh registry on every call and returns it by value, so a caller can add or replace
// entries without touching another table. Register overwrites silently: if a name is listed twice,
// the later line wins and nothing reports it. Every entry here passes true, so none is marked as
// reading its own child elements.
ElementRegistry MakeElementTable()
{
    ElementRegistry table;
    table.Register("aboutpanel", {MakeAboutPanel, true});
    table.Register("browser_toolbar_preset", {MakeBrowserToolbarPreset, true});
    table.Register("browsercombobox", {MakeBrowserWidget<BrowserCombobox>, true});
    // "icon-button" below shares this factory, which does not look at the element name. Unlike
    // "buttoncontrolled", neither receives the MIDI assignment manager.
    table.Register("button", {MakeButton, true});
    table.Register("buttoncontrolled", {MakeBoundWidget<ButtonControlled>, true});
    table.Register("circularbutton", {MakeBoundWidget<CircularButton>, true});
    table.Register("combobox", {MakeBoundWidget<Combobox>, true});
    table.Register("combobox-custom", {MakeCustomCombobox, true});
    table.Register("cpumeter", {MakeCpuMeter, true});
    // Builds the same TextBox as "textbox"; a change to that widget's Create affects both names.
    table.Register("data_message_textbox", {MakeContextWidget<TextBox>, true});
    table.Register("dialog", {MakeContextWidget<QuindelDialog>, true});
    // "double_fader" and "double_knob" yield the same class through the same call. The factory
    // does not tell them apart, so any difference has to come from the element or title it passes
    // along. "fader" and "knob" share Slider in the same way.
    table.Register("double_fader", {MakeBoundWidget<DoubleSlider>, true});
    table.Register("double_knob", {MakeBoundWidget<DoubleSlider>, true});
    table.Register("droppresetcomponent", {MakeBrowserWidget<DropPresetComponent>, true});
    table.Register("editablesmartfilledcomponent", {MakeBrowserWidget<EditableSmartFilledComponent>, true});
    table.Register("fader", {MakeBoundWidget<Slider>, true});
    table.Register("file_navigator", {MakeContextWidget<FileNavigator>, true});
    table.Register("filtercharacteristicsholder", {MakeBrowserWidget<FilterCharacteristicsHolder>, true});
    table.Register("icon-button", {MakeButton, true});
    table.Register("icon-buttoncontrolled", {MakeBoundWidget<ButtonControlled>, true});
    table.Register("knob", {MakeBoundWidget<Slider>, true});
    table.Register("label", {MakePlainComponent, true});
    table.Register("okcanceldialog", {MakeContextWidget<OkCancelDialog>, true});
    table.Register("playlistcomponent", {MakeBrowserWidget<PlaylistComponent>, true});
    table.Register("preset-save-popup", {MakeBrowserWidget<PresetSavePopup>, true});
    table.Register("preset-viewer", {MakeBrowserWidget<PresetInfoViewer>, true});
    table.Register("presetbrowser", {MakeBrowserWidget<PresetBrowser>, true});
    // The result list, its header and its footer use the context template although they belong to
    // the browser: their Create takes no preset manager, unlike that of "presetbrowser".
    table.Register("presetbrowserresultlist", {MakeContextWidget<PresetBrowserResultList>, true});
    table.Register("presetbrowserresultlistfooter", {MakeContextWidget<PresetBrowserResultListFooter>, true});
    table.Register("presetbrowserresultlistheader", {MakeContextWidget<PresetBrowserResultListHeader>, true});
    table.Register("presetloader", {MakeBrowserWidget<PresetLoaderComponent>, true});
    table.Register("presetmultiloader", {MakeBrowserWidget<PresetMultiLoaderComponent>, true});
    table.Register("resizablecornercomponent", {MakeContextWidget<ResizableCornerComponent>, true});
    table.Register("sclist", {MakeContextWidget<SCList>, true});
    table.Register("smartcomponent", {MakePlainComponent, true});
    table.Register("smartfilledcomponent", {MakeBrowserWidget<SmartFilledComponent>, true});
    table.Register("smartsearchbar", {MakeBrowserWidget<SmartSearchBar>, true});
    table.Register("textbox", {MakeContextWidget<TextBox>, true});
    // A plain component, unlike "browser_toolbar_preset", which has a factory of its own and
    // receives the preset manager and the builder.
    table.Register("toolbar_preset", {MakePlainComponent, true});
    table.Register("toplevel", {MakeTopLevel, true});
    table.Register("window", {MakeContextWidget<AWindow>, true});
    table.Register("zoomablecomponent", {MakeContextWidget<ZoomableComponent>, true});
    return table;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
