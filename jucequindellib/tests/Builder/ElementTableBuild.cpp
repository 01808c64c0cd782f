/*
 * Sets up what is needed to build declarative elements one by one or together, and writes the
 * markup for them. The fixture's constructor resets the shared parameter descriptors, declares
 * parameter 1, gives the preset manager a browser controller and then creates the builder; the
 * destructor takes this down in a fixed order. The markup comes from constant tables keyed by
 * element name, which hold extra attributes, children and preceding siblings. ElementText joins
 * the entries for a name into one string, while InTheSharedTree and OwnTrees tell a caller which
 * names are kept out of the common tree. An element without table entries still gets a title and
 * bounds.
 */
#include "ElementTableBuild.h"

#include "ImageFixtures.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "WidgetEnvironment.h"

#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "PresetBrowser/PlaylistComponent.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "dialogs/OkCancelDialog.h"

#include <set>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
// The panel is an ordinary component titled "PresetBrowser" whose single child, added here, is the
// delete dialog. The fixture attaches it to the browser controller in place of a full browser.
PanelWithDeleteDialog::PanelWithDeleteDialog() : SmartComponent("PresetBrowser")
{
    // The dialog's name comes from PlaylistComponent's own constant, so the two cannot drift
    // apart. release() makes the unique_ptr give up the dialog, so nothing in this constructor
    // deletes it after the call.
    AddSmartChild(
        std::make_unique<OkCancelDialog>(PlaylistComponent::kDeleteDialogName, "", nullptr, "", "").release());
}

// The steps depend on each other: the descriptors are reset before parameter 1 is declared, the
// controller is set before it is fetched, and the builder comes last, when the manager it points
// to already has its controller.
ElementTableBuild::ElementTableBuild()
{
    // The descriptors live in a process-wide singleton, so whatever an earlier user declared would
    // otherwise still be there. Killing it first makes the GetInstance call below start from a new
    // one.
    CSingleton<BasicParametersDescriptors>::Kill();
    // The parameter is discrete with two texts, "a" and "b". It is declared under id 1, the id
    // that the tables below write as param="1", so changing the id here means changing those
    // strings too.
    ParameterDescriptor descriptor;
    descriptor.mName = "p";
    descriptor.mIsDiscrete = true;
    descriptor.mTextArray = {"a", "b"};
    CSingleton<BasicParametersDescriptors>::GetInstance()->DeclareParameter(1, descriptor);
    // Being a named local, the capture lives until the constructor returns, so the controller, the
    // attached panel and the builder are all set up while it exists. An unnamed temporary would be
    // gone at the semicolon.
    Quindel::Testing::CoutCapture out;
    // The name list has one entry, "Corrix", and the next argument repeats it; keep the two equal
    // when changing either. This call has to come before the next statement, which asks the
    // manager for the controller.
    mPresetManager.SetPresetBrowserController(std::make_unique<PresetBrowserController>(
        mDatabase.DatabasePath(), std::vector<std::string>{"Corrix"}, "Corrix", false, false));
    // The panel is passed by address and stays a member of the fixture, which remains its owner.
    GetPresetBrowserController(mPresetManager).AttachBrowser(&mPanel);
    mBuilder = std::make_unique<TestBuilder>(mMidi, mRoot, &mPresetManager);
    mBuilder->mUsesDefaultModel = true;
}

// The body runs before the members are destroyed, so the order written here is the one that
// counts: builder, then the root's children, then the descriptors.
ElementTableBuild::~ElementTableBuild()
{
    // The builder was constructed with mMidi, mRoot and the address of mPresetManager, so it goes
    // first, while all three are still alive.
    mBuilder.reset();
    mRoot.ClearSmartChildren();
    // Killed last, so that the descriptors are still there while the builder and the built
    // components are destroyed, and so that parameter 1 does not leak into the next user of the
    // singleton.
    CSingleton<BasicParametersDescriptors>::Kill();
}

// Writes the files that the attribute table refers to by relative path, all under mTemp. The
// constructor does not call this, so a test that builds elements naming these files has to call it
// before the build.
void ElementTableBuild::WriteElementFiles() const
{
    // The pop-up window's close button draws with the project's icon font.
    Quindel::Testing::WriteFile(mTemp / "fonts/Quindel.ttf",
                                Quindel::Testing::ReadFile(JuceQuindelLib::Testing::kProjectIconFontFile));
    // This puts a file in the "keys" folder, which "keyboard" and "eight-positions-keyboard" name
    // as their img-path. Both ask for zero keys, and no key pictures are written there.
    Quindel::Testing::WriteFile(mTemp / "keys/info.txt", "");
    // One small picture serves several attributes: the normal and hover images of "hoverable_knob"
    // and the four key images of "soft-keyboard". Renaming it means editing both table entries.
    WritePng(mTemp / "soft/key.png", 2, 2, juce::Colours::white);
}

namespace
{
// The attributes, beyond the title and the bounds, that an element needs to
// build: an element whose factory requires more adds them here.
// Icon buttons take an installed typeface, so that no font file is needed.
const std::map<std::string, std::string> kRequiredAttributes = {
    {"AdditiveWaveformDisplay", "param=\"1\""},
    {"browsercombobox", "item-type=\"Types\""},
    {"buttoncontrolled", "param=\"1\""},
    {"cableinput", "param=\"1\""},
    {"cablemanager", "param=\"1\" nb-inputs=\"1\" nb-outputs=\"1\" none-index=\"0\""},
    {"cableoutput", "out-target=\"a\""},
    {"castrel-wavedrawer", "param=\"1\" image=\"drawer/knob.png\" nb-sliders=\"0\""},
    {"circularbutton", "param=\"1\""},
    {"combobox", "param=\"1\""},
    {"combobox-custom", "param=\"1\" custom-comp=\"popup\" custom-comp-x=\"0\" custom-comp-y=\"0\""},
    {"cpumeter", "param=\"1\""},
    {"curve-editor", "param=\"1\""},
    {"curve-small-view", "param=\"1\""},
    {"dialog", "window-title=\"t\""},
    {"distortion-screen", "param=\"1\""},
    {"double_fader", "param=\"1\""},
    {"double_knob", "param=\"1\""},
    {"editablesmartfilledcomponent", "item-h=\"5\""},
    {"effect-pedals", "nb-slots=\"1\" slot-width=\"1\""},
    {"eight-positions-keyboard", "param=\"1\" img-path=\"keys\" midi-first=\"60\" nb-keys=\"0\""},
    {"envelopeeditor", "param=\"1\""},
    {"fader", "param=\"1\""},
    {"filtercharacteristicsholder", "item-h=\"5\""},
    {"histogram", "param=\"1\" bars-count=\"1\""},
    {"hoverable_knob", "param=\"1\" image=\"soft/key.png\" image-nb=\"1\" hover-image=\"soft/key.png\""},
    {"icon-button", "icon-font=\"DejaVu Sans\""},
    {"icon-buttoncontrolled", "param=\"1\" icon-font=\"DejaVu Sans\""},
    {"keyboard", "param=\"1\" img-path=\"keys\" midi-first=\"60\" nb-keys=\"0\""},
    {"knob", "param=\"1\""},
    {"matrixline", "param=\"1\" nb-column=\"2\" mask=\"3\""},
    {"modulation-curve", "param=\"1\""},
    {"multipointenvelopeditor", "max-points=\"2\""},
    {"notecurveeditor", "bg-color=\"ff000000\" fg-color=\"ff000000\""},
    {"okcanceldialog", "window-title=\"t\""},
    {"param-eq", "param=\"1\""},
    {"param-label", "param=\"1\" min-val=\"0\" max-val=\"1\""},
    {"playlistcomponent", "item-h=\"5\""},
    {"presetmultiloader", "nb-child=\"0\""},
    {"rangeselector", "param-id-start=\"1\" param-id-stop=\"2\""},
    {"ribbon", "param=\"1\" image=\"\""},
    {"smartfilledcomponent", "item-h=\"5\""},
    {"soft-keyboard", "param=\"1\" nb-keys=\"0\" first-midi-note=\"60\" white-margin=\"0\" "
                      "black-released=\"soft/key.png\" black-pressed=\"soft/key.png\" white-released=\"soft/key.png\" "
                      "white-pressed=\"soft/key.png\""},
    {"statusbar", "param=\"1\""},
    {"step-sequencer", "max-step=\"2\""},
    {"stomp-cable", "from-slot=\"1\" to-slot=\"2\""},
    {"stomps", "param=\"1\" nb-effects=\"1\""},
    {"timeruler", "max_time=\"10\" ruler_height=\"5\""},
    {"timesliceline", "max_time=\"100\""},
    {"voicemodulator", "param=\"1\""},
    {"vumeter", "param=\"1\""},
    {"waveformdisplay", "param=\"1\""},
    {"window", "window-title=\"t\""},
};

// Children that name parameter 1, count of them.
std::string ParamOneChildren(int count)
{
    // Repeats the same untitled child, so a count of 2, as for "timesliceselector", gives two
    // elements back to back with no separator. A count of zero or less gives an empty string.
    std::string children;
    for (int child = 0; child < count; ++child)
        children += R"(<multiple_params param="1"/>)";
    return children;
}

// One "multiple_params" per note velocity.
std::string VelocityParameters()
{
    // Gives 128 identical children, for velocities 0 to 127. "velocitycurveeditor" takes them
    // directly, and "browsablevelocityeditor" takes them inside the velocity editor nested in it.
    std::string text;
    for (int velocity = 0; velocity < 128; ++velocity)
        text += R"(<multiple_params param="1"/>)";
    return text;
}

// The children, beyond none, that an element needs to build.
const std::map<std::string, std::string> kRequiredChildren = {
    {"adsrenvelope", R"(<multiple_params param="1" title="attack"/><multiple_params param="1" title="peak"/>)"
                     R"(<multiple_params param="1" title="decay"/><multiple_params param="1" title="sustain"/>)"
                     R"(<multiple_params param="1" title="release"/>)"},
    {"browsercombobox", R"(<textbox title="browsercombobox text" x="0" y="0" w="8" h="10"/>)"
                        R"(<button title="browsercombobox button" x="8" y="0" w="2" h="10"/>)"},
    {"envelopemixer", R"(<multiple_params param="1"/><multiple_params param="1"/><multiple_params param="1"/>)"
                      R"(<multiple_params param="1"/><multiple_params param="1"/><multiple_params param="1"/>)"
                      R"(<multiple_params param="1"/><multiple_params param="1"/><multiple_params param="1"/>)"
                      R"(<multiple_params param="1"/>)"},
    {"preset-save-popup",
     R"(<textbox title="Save Preset Name Editor" x="0" y="0" w="1" h="1"/>)"
     R"(<textbox title="Save Author Name Editor" x="0" y="0" w="1" h="1"/>)"
     R"(<browsercombobox title="Save Pack Selector" item-type="Packs" x="0" y="0" w="1" h="1">)"
     R"(<textbox title="pack text" x="0" y="0" w="1" h="1"/><button title="pack button" x="0" y="0" w="1" h="1"/>)"
     R"(</browsercombobox>)"
     R"(<browsercombobox title="Save Type Selector" item-type="Types" x="0" y="0" w="1" h="1">)"
     R"(<textbox title="type text" x="0" y="0" w="1" h="1"/><button title="type button" x="0" y="0" w="1" h="1"/>)"
     R"(</browsercombobox>)"
     R"(<textbox title="Save Comment Name Editor" x="0" y="0" w="1" h="1"/>)"
     R"(<editablesmartfilledcomponent title="Save Viewer Characteristics" item-h="5" x="0" y="0" w="1" h="1"/>)"
     R"(<dialog title="missing save as information dialog" window-title="t" x="0" y="0" w="1" h="1"/>)"
     R"(<button title="Save Buttons Cancel" x="0" y="0" w="1" h="1"/>)"
     R"(<button title="Save Buttons Ok" x="0" y="0" w="1" h="1"/>)"},
    {"preset-viewer",
     R"(<smartfilledcomponent title="preset_viewer_characteristics" x="0" y="0" w="10" h="10" item-h="5"/>)"
     R"(<textbox title="Preset Comments Editor" x="0" y="0" w="10" h="10"/>)"
     R"(<textbox title="Preset Name Editor" x="0" y="0" w="10" h="10"/>)"
     R"(<textbox title="Preset Sound Designer Editor" x="0" y="0" w="10" h="10"/>)"
     R"(<browsercombobox title="Preset Type Selector" x="0" y="0" w="10" h="10" item-type="Types">)"
     R"(<textbox title="viewer type text" x="0" y="0" w="8" h="10"/><button title="viewer type button" x="8" y="0" w="2" h="10"/>)"
     R"(</browsercombobox><browsercombobox title="Preset Pack Selector" x="0" y="0" w="10" h="10" item-type="Packs">)"
     R"(<textbox title="viewer pack text" x="0" y="0" w="8" h="10"/><button title="viewer pack button" x="8" y="0" w="2" h="10"/>)"
     R"(</browsercombobox><button title="Preset Favorite Selector" x="0" y="0" w="10" h="10"/>)"
     R"(<button title="edit save preset view button" x="0" y="0" w="10" h="10"/>)"
     R"(<button title="delete cancel preset button" x="0" y="0" w="10" h="10"/>)"},
    {"presetbrowserresultlistheader", R"(<button title="PRL Header Sort Button 1" x="0" y="0" w="2" h="2"/>)"
                                      R"(<button title="PRL Header Sort Button 2" x="2" y="0" w="2" h="2"/>)"
                                      R"(<button title="PRL Header Sel Button" x="4" y="0" w="2" h="2"/>)"},

    {"3dwavedisplay", ParamOneChildren(9)},
    {"kbdrangeselector", ParamOneChildren(4)},
    {"kbdruler", ParamOneChildren(128)},
    {"partialselector", ParamOneChildren(13)},
    {"step-sequencer", ParamOneChildren(8)},
    {"timesliceline", ParamOneChildren(9)},
    {"timesliceselector", ParamOneChildren(2)},
    {"nebrix-screen", ParamOneChildren(4)},
    {"cablemanager", R"(<cableinput title="cablemanager In 1" param="1" x="0" y="0" w="5" h="5"/>)"
                     R"(<cableoutput title="cablemanager Out 1" out-target="b" x="0" y="0" w="5" h="5"/>)"},
    {"effect-pedals", R"(<multiple_params param="1"/><multiple_params param="1"/>)"},
    {"modulemanager", R"(<multiple_params param="1"/><multiple_params param="1"/>)"},
    {"multipointenvelopeditor",
     R"(<multiple_params param="1"/><multiple_params param="1"/><multiple_params param="1"/>)"},
    {"notecurveeditor",
     []
     {
         // The lambda is called on the spot, so the map stores the finished text of 130 children,
         // not a function. It runs once, while the map is being initialised.
         std::string parameters;
         for (int i = 0; i < 130; ++i)
             parameters += R"(<multiple_params param="1"/>)";
         return parameters;
     }()},
    {"browsablevelocityeditor",
     R"(<velocitycurveeditor title="browsablevelocityeditor Editor" x="0" y="0" w="10" h="10">)" +
         VelocityParameters() +
         R"(</velocitycurveeditor><button title="browsablevelocityeditor List Button" x="0" y="0" w="10" h="10"/>)"},
    {"velocitycurveeditor", VelocityParameters()},
    {"joystick", R"(<multiple_params param="1"/><multiple_params param="1"/>)"},
    {"vocalfilter", R"(<multiple_params param="1"/><multiple_params param="1"/>)"},
    {"xyparameterpin", R"(<multiple_params param="1"/><multiple_params param="1"/>)"},
    {"reverb-screen", R"(<multiple_params param="1"/><multiple_params param="2"/>)"},
    {"rangeselector", R"(<smartcomponent title="rangeselector_Child" x="0" y="0" w="10" h="10"/>)"},
};

// Elements built in a browser panel of their own: the panel's children take
// the names the result header's children have too, and the playlists list
// needs the panel's delete dialog.
const std::set<std::string> kBuiltAlone = {"playlistcomponent", "presetbrowser"};
// Elements that need a second save popup, whose children's names the walk
// already gives to the first: jucequindellib_browsertoolbar_tests builds them.
// The modulation panel needs the shared caches: a test of its own below.
const std::set<std::string> kBuiltElsewhere = {"browser_toolbar_preset", "modulations-dest-panel"};

// Components that an element needs built before it.
const std::map<std::string, std::string> kPrecedingComponents = {
    // The viewer finds the browser panel and the confirmation dialog.
    {"preset-viewer",
     R"(<recordingpanel title="Smart_preset_browser" x="0" y="0" w="10" h="10"/>)"
     R"(<okcanceldialog title="confirm delete preset dialog" x="0" y="0" w="10" h="10" window-title="t"/>)"},
    {"combobox-custom", "<smartcomponent title=\"popup\" x=\"0\" y=\"0\" w=\"20\" h=\"10\">"
                        "<button title=\"popup_Item1\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
                        "<button title=\"popup_Item2\" x=\"10\" y=\"0\" w=\"10\" h=\"10\"/></smartcomponent>"},
};

// Maps an element name to the markup of a separate tree; the text holds the save popup, not the
// "presetmultiloader" element itself. The popup's children are copied from kRequiredChildren, so
// that map must stay defined above this one. If its "preset-save-popup" entry were removed, at()
// would throw during static initialisation and end the program.
const std::map<std::string, std::string> kOwnTrees = {
    {"presetmultiloader", "<preset-save-popup title=\"PresetSavePopup\" x=\"0\" y=\"0\" w=\"10\" h=\"10\">" +
                              kRequiredChildren.at("preset-save-popup") + "</preset-save-popup>"},
};

// Looks up the attributes by exact, case-sensitive name. "fader" gives its param attribute with a
// space in front, and "button", which has no entry, gives an empty string.
std::string ExtraAttributes(const std::string& elementName)
{
    const auto found = kRequiredAttributes.find(elementName);
    // The leading space is needed because ElementText appends this straight after the closing
    // quote of the height; without it the two attributes would run together.
    return found == kRequiredAttributes.end() ? std::string() : " " + found->second;
}

// Finishes the opening tag that ElementText leaves open. A name without children is closed at
// once; for "kbdrangeselector" the tag is ended, its four children follow and a closing tag with
// the same name is added.
std::string ElementEnd(const std::string& elementName)
{
    const auto found = kRequiredChildren.find(elementName);
    return found == kRequiredChildren.end() ? "/>" : ">" + found->second + "</" + elementName + ">";
}

// Gives complete elements that stand before the requested one as siblings, not children. For
// "preset-viewer" that is a panel and a dialog; for a name without an entry it is empty.
std::string PrecedingComponents(const std::string& elementName)
{
    const auto found = kPrecedingComponents.find(elementName);
    return found == kPrecedingComponents.end() ? std::string() : found->second;
}
} // namespace

// A single constants element with one font, seven colours and five sizes. The colours all differ,
// from FF000001 to FF000040, so each can be told apart in a result, whereas the text size and the
// first title size are both 5. As a const at namespace scope, it is reachable from other files
// only through an earlier extern declaration.
const char* const kBrowserLook =
    R"(<constants><string name="BROWSER_FONT" value="DejaVu Sans"/><string name="BROWSER_GLOB_COLOR_1" value="FF000001"/>)"
    R"(<string name="BROWSER_GLOB_COLOR_2" value="FF000002"/><string name="BROWSER_GLOB_COLOR_3" value="FF000003"/>)"
    R"(<string name="BROWSER_GLOB_COLOR_6" value="FF000006"/><string name="BROWSER_SPEC_COLOR_2" value="FF000020"/>)"
    R"(<string name="BROWSER_SPEC_COLOR_3" value="FF000030"/><string name="BROWSER_SPEC_COLOR_4" value="FF000040"/>)"
    R"(<double name="BROWSER_LINE_HEIGHT" value="10"/><double name="BROWSER_FONTSIZE_TEXT" value="5"/>)"
    R"(<double name="BROWSER_FONTSIZE_TITLE_1" value="5"/><double name="BROWSER_FONTSIZE_TITLE_2" value="6"/>)"
    R"(<double name="BROWSER_SCROLLBAR_WIDTH" value="1"/></constants>)";

// Returns a reference to the table itself, without a copy. The tables here are filled during
// static initialisation, so this and the functions below must not be called from another file's
// static initialisers.
const std::map<std::string, std::string>& OwnTrees()
{
    return kOwnTrees;
}

// Elements built in the one tree of every element.
bool InTheSharedTree(const std::string& name)
{
    // Membership works by exclusion: "knob" is in none of the three tables and gives true,
    // "presetbrowser" gives false. A new or misspelled name also gives true, so an element that
    // cannot share the tree has to be listed in one of them.
    return kOwnTrees.count(name) == 0 && kBuiltAlone.count(name) == 0 && kBuiltElsewhere.count(name) == 0;
}

// Builds the full markup for one element, at 0, 0 and 10 by 10 in size. The name is inserted
// unescaped and unchecked, so it must be a valid tag name. With preceding components the result
// has several top-level elements, as for "combobox-custom" with its "popup" before it, so the
// caller has to put it inside a parent.
std::string ElementText(const std::string& name)
{
    // The title equals the element name, and child titles in the tables are built on it, such as
    // "cablemanager In 1" and "rangeselector_Child". Check those strings when changing how titles
    // are formed.
    return PrecedingComponents(name) + "<" + name + " title=\"" + name + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"" +
           ExtraAttributes(name) + ElementEnd(name);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
