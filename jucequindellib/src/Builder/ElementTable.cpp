// The element table: element name -> factory.
//
// To add an element, give the widget a Create that takes the XML element and
// the title first, then what it needs, and returns std::unique_ptr of its class:
//     static std::unique_ptr<Knob> Create(const XmlNode& node, const std::string& name,
//                                         IMidiAssignmentManager* midiManager, const UIBuildContext& context);
// include its header and add one line to the list in MakeElementTable with the
// adapter of its form:
//     table.Register("knob", {MakeBoundWidget<Knob>, true});
// The second value is false when the widget reads its child elements itself.
// Keep the list in alphabetical order; an element name not listed here is
// handed to UIBuilder::CreateCustomComponent.
#include "Builder/ElementTable.h"

#include "Builder/UIBuilder.h"
#include "DeclarativeUI/Components/SmartComponent.h"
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
#include "PresetBrowser/Loaders/PresetLoaderComponent.h"
#include "PresetBrowser/Loaders/PresetMultiLoaderComponent.h"
#include "PresetBrowser/PlaylistComponent.h"
#include "PresetBrowser/PresetInfoViewer.h"
#include "dialogs/OkCancelDialog.h"
#include "dialogs/QuindelDialog.h"
#include "modulations/ModulationsDestPanel.h"
#include "widgets/buttons/Button.h"
#include "widgets/buttons/ButtonControlled.h"
#include "widgets/buttons/CircularButton.h"
#include "widgets/cables/CableInput.h"
#include "widgets/cables/CableManager.h"
#include "widgets/cables/CableOutput.h"
#include "widgets/combos/Combobox.h"
#include "widgets/combos/ComboboxCustom.h"
#include "widgets/curves/BasicCurveEditor.h"
#include "widgets/curves/BrowsableVelocityEditor.h"
#include "widgets/curves/CurveEditor.h"
#include "widgets/curves/CurveSmallView.h"
#include "widgets/curves/Histogram.h"
#include "widgets/curves/ModulationCurve.h"
#include "widgets/curves/NoteCurveEditor.h"
#include "widgets/curves/VelocityCurveEditor.h"
#include "widgets/envelopes/ADSREnvelope.h"
#include "widgets/envelopes/EnvelopeEditor.h"
#include "widgets/envelopes/EnvelopeMixer.h"
#include "widgets/envelopes/MultiPointEnvelopEditor.h"
#include "widgets/groups/SCList.h"
#include "widgets/keyboards/EightPositionsKeyboard.h"
#include "widgets/keyboards/Keyboard.h"
#include "widgets/keyboards/SoftKeyboard.h"
#include "widgets/meters/CpuMeter.h"
#include "widgets/meters/StatusBar.h"
#include "widgets/meters/VuMeter.h"
#include "widgets/midi/QuindelToolbarMidiConfig.h"
#include "widgets/orlun/AdditiveWaveformDisplay.h"
#include "widgets/orlun/KeyboardRangeSelector.h"
#include "widgets/orlun/KeyboardRuler.h"
#include "widgets/orlun/PartialSelector.h"
#include "widgets/orlun/ThreeDWaveDisplay.h"
#include "widgets/orlun/TimeSliceLine.h"
#include "widgets/orlun/TimeSliceSelector.h"
#include "widgets/pads/Joystick.h"
#include "widgets/pads/MatrixHighlight.h"
#include "widgets/pads/MatrixLine.h"
#include "widgets/pads/VocalFilterComponentXY.h"
#include "widgets/pads/XYParameterPin.h"
#include "widgets/patch/EffectPedals.h"
#include "widgets/patch/InstrumentViewer.h"
#include "widgets/patch/ModuleManager.h"
#include "widgets/patch/StompCable.h"
#include "widgets/patch/Stomps.h"
#include "widgets/screens/DistortionScreen.h"
#include "widgets/screens/NebrixScreen.h"
#include "widgets/screens/ParamEQ.h"
#include "widgets/screens/ReverbScreen.h"
#include "widgets/screens/WaveformDisplay.h"
#include "widgets/screens/WaveformViewer.h"
#include "widgets/sequencer/RangeSelector.h"
#include "widgets/sequencer/StepSequencer.h"
#include "widgets/sequencer/TimeRuler.h"
#include "widgets/sliders/CastrelWaveDrawer.h"
#include "widgets/sliders/DoubleSlider.h"
#include "widgets/sliders/HoverableSlider.h"
#include "widgets/sliders/ParamLabel.h"
#include "widgets/sliders/Ribbon.h"
#include "widgets/sliders/Slider.h"
#include "widgets/sliders/VoiceModulator.h"
#include "widgets/text/FileNavigator.h"
#include "widgets/text/LoggerOutputView.h"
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
// Uses the title alone: the element's attributes are not read here, and neither the managers nor
// the context is passed on.
std::unique_ptr<SmartComponent> MakePlainComponent(const ElementFactoryInput& input)
{
    // The unique pointer hands ownership to whoever called the factory; the component is not yet
    // attached to a parent.
    return std::make_unique<SmartComponent>(input.mTitle);
}

// Has its own factory because Create takes the builder itself as a fifth argument, which none of
// the shared adapters passes.
std::unique_ptr<SmartComponent> MakeBrowserToolbarPreset(const ElementFactoryInput& input)
{
    // The builder goes in as a plain pointer, with no ownership transferred.
    return BrowserToolbarPreset::Create(input.mElement, input.mTitle, input.mBuilder.GetPresetManager(),
                                        input.mBuilder.GetContext(), &input.mBuilder);
}

// Has its own factory because Create wants both managers, preset first and MIDI second; each
// shared adapter passes at most one.
std::unique_ptr<SmartComponent> MakeToolbarMidiConfig(const ElementFactoryInput& input)
{
    return QuindelToolbarMidiConfig::Create(input.mElement, input.mTitle, input.mBuilder.GetPresetManager(),
                                            input.mBuilder.GetMidiAssignmentManager(), input.mBuilder.GetContext());
}

// The widgets whose Create takes only the build context.
template <typename Widget>
std::unique_ptr<SmartComponent> MakeContextWidget(const ElementFactoryInput& input)
{
    // The returned pointer must convert implicitly to a unique pointer to SmartComponent. A unique
    // pointer to a derived class does; a raw pointer does not compile, unlike in the action table,
    // whose adapters wrap either kind. The template is instantiated only for the widgets named in
    // the rows, so a Create with other parameters shows up as a build error once a row uses it.
    return Widget::Create(input.mElement, input.mTitle, input.mBuilder.GetContext());
}

// The widgets that also take the builder's preset manager.
template <typename Widget>
std::unique_ptr<SmartComponent> MakePresetWidget(const ElementFactoryInput& input)
{
    // The preset manager sits between the title and the context, and Create must declare its
    // parameters in that order. The manager is fetched from the builder when the factory runs, not
    // when the table is made.
    return Widget::Create(input.mElement, input.mTitle, input.mBuilder.GetPresetManager(), input.mBuilder.GetContext());
}

// The parameter-bound widgets also take the builder's MIDI assignment manager.
template <typename Widget>
std::unique_ptr<SmartComponent> MakeBoundWidget(const ElementFactoryInput& input)
{
    // For a "knob" element titled "Cutoff" this becomes Slider::Create(element, "Cutoff", MIDI
    // manager, context). The element name the row was found under is not passed separately; a
    // class serving several names can tell them apart only through the element.
    return Widget::Create(input.mElement, input.mTitle, input.mBuilder.GetMidiAssignmentManager(),
                          input.mBuilder.GetContext());
}
} // namespace

// Fills a new table on each call and returns it by value, so the caller owns its copy. Registering
// a row only stores a function: no widget is made and no builder is needed until a factory is
// called with its input. The adapter in a row is picked by the parameters of the class's Create,
// not by the kind of widget, so a class that starts to need a manager must have its adapter
// changed in each row that names it.
ElementRegistry MakeElementTable()
{
    // The rows follow character codes rather than dictionary order: digits, then capitals, then
    // small letters, with '-' and '_' both ahead of the small letters. Each row passes true, so
    // none of these widgets claims its child elements for itself. Leaving the flag out would mean
    // the same, as ElementEntry defaults it to true.
    ElementRegistry table;
    table.Register("3dwavedisplay", {MakeContextWidget<ThreeDWaveDisplay>, true});
    // The one key with capitals, which is why it stands before "aboutpanel".
    table.Register("AdditiveWaveformDisplay", {MakeContextWidget<AdditiveWaveformDisplay>, true});
    // Takes the preset manager although it is not one of the preset browser's widgets.
    table.Register("aboutpanel", {MakePresetWidget<AboutPanel>, true});
    table.Register("adsrenvelope", {MakeContextWidget<ADSREnvelope>, true});
    table.Register("basiccurveeditor", {MakeContextWidget<BasicCurveEditor>, true});
    table.Register("browsablevelocityeditor", {MakeContextWidget<BrowsableVelocityEditor>, true});
    // The '_' sorts before the 'c' of "browsercombobox", hence this place.
    table.Register("browser_toolbar_preset", {MakeBrowserToolbarPreset, true});
    table.Register("browsercombobox", {MakePresetWidget<BrowserCombobox>, true});
    // The same class and adapter serve "icon-button" below, so a change to Button::Create or its
    // defaults reaches both elements.
    table.Register("button", {MakeContextWidget<Button>, true});
    // Shares its class with "icon-buttoncontrolled". Unlike the plain button it receives the MIDI
    // assignment manager.
    table.Register("buttoncontrolled", {MakeBoundWidget<ButtonControlled>, true});
    table.Register("cableinput", {MakeContextWidget<CableInput>, true});
    table.Register("cablemanager", {MakeContextWidget<CableManager>, true});
    table.Register("cableoutput", {MakeContextWidget<CableOutput>, true});
    table.Register("castrel-wavedrawer", {MakeContextWidget<CastrelWaveDrawer>, true});
    table.Register("circularbutton", {MakeBoundWidget<CircularButton>, true});
    table.Register("combobox", {MakeBoundWidget<Combobox>, true});
    // Gets no MIDI assignment manager, unlike "combobox" above, so the two adapters are not
    // interchangeable.
    table.Register("combobox-custom", {MakeContextWidget<ComboboxCustom>, true});
    table.Register("cpumeter", {MakeContextWidget<CpuMeter>, true});
    table.Register("curve-editor", {MakeContextWidget<CurveEditor>, true});
    table.Register("curve-small-view", {MakeContextWidget<CurveSmallView>, true});
    // Another name for the class behind "textbox"; the factory treats both alike.
    table.Register("data_message_textbox", {MakeContextWidget<TextBox>, true});
    table.Register("dialog", {MakeContextWidget<QuindelDialog>, true});
    table.Register("distortion-screen", {MakeContextWidget<DistortionScreen>, true});
    // Fader and knob are one class here: both double rows lead to DoubleSlider, and any difference
    // in look or behaviour has to come from the element or the class, not from the table.
    table.Register("double_fader", {MakeBoundWidget<DoubleSlider>, true});
    table.Register("double_knob", {MakeBoundWidget<DoubleSlider>, true});
    table.Register("droppresetcomponent", {MakePresetWidget<DropPresetComponent>, true});
    table.Register("editablesmartfilledcomponent", {MakePresetWidget<EditableSmartFilledComponent>, true});
    table.Register("effect-pedals", {MakeContextWidget<EffectPedals>, true});
    table.Register("eight-positions-keyboard", {MakeContextWidget<EightPositionsKeyboard>, true});
    table.Register("envelopeeditor", {MakeContextWidget<EnvelopeEditor>, true});
    table.Register("envelopemixer", {MakeContextWidget<EnvelopeMixer>, true});
    // Paired with "knob" below in the same way, both being made by Slider. Changing the adapter or
    // class in just one of the two rows would split them.
    table.Register("fader", {MakeBoundWidget<Slider>, true});
    table.Register("file_navigator", {MakeContextWidget<FileNavigator>, true});
    table.Register("filtercharacteristicsholder", {MakePresetWidget<FilterCharacteristicsHolder>, true});
    table.Register("histogram", {MakeContextWidget<Histogram>, true});
    // A class of its own, not another name for Slider, though it is created with the same
    // arguments.
    table.Register("hoverable_knob", {MakeBoundWidget<HoverableSlider>, true});
    table.Register("icon-button", {MakeContextWidget<Button>, true});
    table.Register("icon-buttoncontrolled", {MakeBoundWidget<ButtonControlled>, true});
    table.Register("instrument-viewer", {MakeContextWidget<InstrumentViewer>, true});
    table.Register("joystick", {MakeBoundWidget<Joystick>, true});
    table.Register("kbdrangeselector", {MakeContextWidget<KeyboardRangeSelector>, true});
    table.Register("kbdruler", {MakeContextWidget<KeyboardRuler>, true});
    table.Register("keyboard", {MakeContextWidget<Keyboard>, true});
    table.Register("knob", {MakeBoundWidget<Slider>, true});
    // One of three names for a bare SmartComponent, with "smartcomponent" and "toolbar_preset".
    // The factory does nothing specific to labels, so anything particular to one must be applied
    // after creation.
    table.Register("label", {MakePlainComponent, true});
    table.Register("logger_output", {MakeContextWidget<LoggerOutputView>, true});
    table.Register("matrixhighlight", {MakeContextWidget<MatrixHighlight>, true});
    // Needs the MIDI assignment manager, while its neighbour "matrixhighlight" gets by with the
    // context.
    table.Register("matrixline", {MakeBoundWidget<MatrixLine>, true});
    table.Register("modulation-curve", {MakeContextWidget<ModulationCurve>, true});
    table.Register("modulations-dest-panel", {MakeContextWidget<ModulationsDestPanel>, true});
    table.Register("modulemanager", {MakeContextWidget<ModuleManager>, true});
    // The key is spelled like the class, with a single 'e' between the 'p' and the 'd'; a layout
    // that writes "envelopeeditor" in full here names a key that is not in the table.
    table.Register("multipointenvelopeditor", {MakeContextWidget<MultiPointEnvelopEditor>, true});
    table.Register("nebrix-screen", {MakeContextWidget<NebrixScreen>, true});
    table.Register("notecurveeditor", {MakeContextWidget<NoteCurveEditor>, true});
    table.Register("okcanceldialog", {MakeContextWidget<OkCancelDialog>, true});
    table.Register("param-eq", {MakeContextWidget<ParamEQ>, true});
    // Takes only the context, so no MIDI assignment manager reaches it through the factory.
    table.Register("param-label", {MakeContextWidget<ParamLabel>, true});
    table.Register("partialselector", {MakeContextWidget<PartialSelector>, true});
    table.Register("playlistcomponent", {MakePresetWidget<PlaylistComponent>, true});
    // The keys with '-' come before "presetbrowser" because '-' sorts below the letters.
    table.Register("preset-save-popup", {MakePresetWidget<PresetSavePopup>, true});
    table.Register("preset-viewer", {MakePresetWidget<PresetInfoViewer>, true});
    table.Register("presetbrowser", {MakePresetWidget<PresetBrowser>, true});
    // The result list, its footer and its header take only the context, whereas "presetbrowser"
    // itself is given the preset manager.
    table.Register("presetbrowserresultlist", {MakeContextWidget<PresetBrowserResultList>, true});
    table.Register("presetbrowserresultlistfooter", {MakeContextWidget<PresetBrowserResultListFooter>, true});
    table.Register("presetbrowserresultlistheader", {MakeContextWidget<PresetBrowserResultListHeader>, true});
    table.Register("presetloader", {MakePresetWidget<PresetLoaderComponent>, true});
    table.Register("presetmultiloader", {MakePresetWidget<PresetMultiLoaderComponent>, true});
    table.Register("rangeselector", {MakeContextWidget<RangeSelector>, true});
    table.Register("resizablecornercomponent", {MakeContextWidget<ResizableCornerComponent>, true});
    table.Register("reverb-screen", {MakeContextWidget<ReverbScreen>, true});
    table.Register("ribbon", {MakeContextWidget<Ribbon>, true});
    table.Register("sclist", {MakeContextWidget<SCList>, true});
    table.Register("smartcomponent", {MakePlainComponent, true});
    table.Register("smartfilledcomponent", {MakePresetWidget<SmartFilledComponent>, true});
    table.Register("smartsearchbar", {MakePresetWidget<SmartSearchBar>, true});
    table.Register("soft-keyboard", {MakeContextWidget<SoftKeyboard>, true});
    table.Register("statusbar", {MakeContextWidget<StatusBar>, true});
    // The one sequencer widget created with the MIDI assignment manager; "rangeselector" and
    // "timeruler" take the context alone.
    table.Register("step-sequencer", {MakeBoundWidget<StepSequencer>, true});
    table.Register("stomp-cable", {MakeContextWidget<StompCable>, true});
    table.Register("stomps", {MakeContextWidget<Stomps>, true});
    table.Register("textbox", {MakeContextWidget<TextBox>, true});
    table.Register("timeruler", {MakeContextWidget<TimeRuler>, true});
    table.Register("timesliceline", {MakeContextWidget<TimeSliceLine>, true});
    table.Register("timesliceselector", {MakeContextWidget<TimeSliceSelector>, true});
    // Not interchangeable with the preset adapter: its Create expects the MIDI assignment manager
    // as well.
    table.Register("toolbar_midiconfig", {MakeToolbarMidiConfig, true});
    // Makes a bare component, in contrast to "browser_toolbar_preset", which has a dedicated class
    // and factory.
    table.Register("toolbar_preset", {MakePlainComponent, true});
    table.Register("toplevel", {MakeContextWidget<ATopLevelComponent>, true});
    table.Register("velocitycurveeditor", {MakeContextWidget<VelocityCurveEditor>, true});
    table.Register("vocalfilter", {MakeContextWidget<VocalFilterComponentXY>, true});
    table.Register("voicemodulator", {MakeContextWidget<VoiceModulator>, true});
    table.Register("vumeter", {MakeContextWidget<VuMeter>, true});
    table.Register("waveform_viewer", {MakeContextWidget<WaveformViewer>, true});
    table.Register("waveformdisplay", {MakeContextWidget<WaveformDisplay>, true});
    table.Register("window", {MakeContextWidget<AWindow>, true});
    table.Register("xyparameterpin", {MakeContextWidget<XYParameterPin>, true});
    table.Register("zoomablecomponent", {MakeContextWidget<ZoomableComponent>, true});
    return table;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
