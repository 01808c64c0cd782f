// Every element of the element table builds from a minimal description.
#include "BrowserPanelDescription.h"
#include "BuilderTestSupport.h"

#include "DatabaseFolder.h"
#include "ImageFixtures.h"
#include "RecordingResultsPanel.h"
#include "WidgetEnvironment.h"

#include "DeclarativeUI/BasicParametersDescriptors.h"
#include "DeclarativeUI/ElementTable.h"
#include "Preset/BasicPresetManager.h"
#include "PresetBrowser/IResultsPanel.h"
#include "PresetBrowser/PlaylistComponent.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "dialogs/OkCancelDialog.h"
#include "widgets/groups/SCList.h"
#include "widgets/text/FileNavigator.h"

#include <map>
#include <set>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
// The panel as the controller knows it, with the playlists' delete dialog.
class PanelWithDeleteDialog : public SmartComponent, public IResultsPanel
{
public:
    // Being both a SmartComponent and an IResultsPanel lets one object be attached to the
    // controller and hold the dialog as a child.
    PanelWithDeleteDialog() : SmartComponent("PresetBrowser")
    {
        // release() gives up the unique_ptr's ownership, so nothing here deletes the dialog after
        // it has been handed to the panel. The playlists find it by this fixed name.
        AddSmartChild(
            std::make_unique<OkCancelDialog>(PlaylistComponent::kDeleteDialogName, "", nullptr, "", "").release());
    }
    // The tests look only at how elements are built, so both notifications of the interface are
    // accepted and dropped.
    void UpdateResults(bool) override {}
    void SelectResult(std::int32_t) override {}
};

// The browser's elements reach a controller on an empty database through
// the builder's preset manager; parameter 1 of the default model is
// discrete, with two steps.
class ElementTableTest : public BuilderTest
{
protected:
    // The order matters: parameter 1 is declared first, then the controller is given to the preset
    // manager, then the panel is attached to that controller, and only then is the builder made
    // over the manager. Elements can then find both the parameter and the controller while they
    // are built.
    ElementTableTest()
    {
        // Starts from an empty singleton, so that parameter 1 is the only one declared here and
        // nothing is left over from another test.
        CSingleton<BasicParametersDescriptors>::Kill();
        ParameterDescriptor descriptor;
        descriptor.mName = "p";
        descriptor.mIsDiscrete = true;
        descriptor.mTextArray = {"a", "b"};
        CSingleton<BasicParametersDescriptors>::GetInstance()->DeclareParameter(1, descriptor);
        // Holds back what is written to the standard output from here to the end of the
        // constructor, which covers the controller's creation.
        Quindel::Testing::CoutCapture out;
        mPresetManager.SetPresetBrowserController(std::make_unique<PresetBrowserController>(
            mDatabase.DatabasePath(), std::vector<std::string>{"Corrix"}, "Corrix", false, false));
        // The controller is handed a plain address, so the panel has to stay alive as long as the
        // controller may use it; the order of the members below sees to that.
        mPresetManager.GetPresetBrowserController().AttachBrowser(&mPanel);
        // Takes the place of the fixture's builder with one that knows the preset manager, the way
        // the browser's elements reach the controller.
        mBuilder = std::make_unique<TestBuilder>(mMidi, mRoot, &mPresetManager);
        mBuilder->mUsesDefaultModel = true;
    }
    // The components go before the controller they refer to.
    ~ElementTableTest() override
    {
        // This body runs before the members are destroyed. mRoot belongs to the base class and
        // would otherwise release its components only after mPresetManager, and the controller
        // with it, had gone.
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        // The singleton outlives the fixture, so the declared parameter is dropped here to keep it
        // out of later tests in the same process.
        CSingleton<BasicParametersDescriptors>::Kill();
    }

    // Members are destroyed in reverse order: the preset manager with its controller goes first,
    // then the panel it was attached to, then the database folder. Moving mPresetManager above the
    // other two would leave the controller with a destroyed panel and a removed folder.
    Quindel::Testing::DatabaseFolder mDatabase;
    PanelWithDeleteDialog mPanel;
    BasicPresetManager mPresetManager;
};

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
    // Each child names the same parameter, so an element gets the number of parameters it asks for
    // without more being declared. A count of 2 gives two tags in a row, and 0 gives an empty
    // text.
    std::string children;
    for (int child = 0; child < count; ++child)
        children += R"(<multiple_params param="1"/>)";
    return children;
}

// One "multiple_params" per note velocity.
std::string VelocityParameters()
{
    // MIDI velocities run from 0 to 127, hence 128 turns. The variable only counts: the tags are
    // identical and carry no velocity, so their position is all that tells them apart.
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
         // The lambda is called where it stands, once, while the map is being initialised; the map
         // stores the finished text of 130 tags, not the function.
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

// The named constants the browser's result components read.
const char* const kBrowserLook =
    R"(<constants><string name="BROWSER_FONT" value="DejaVu Sans"/><string name="BROWSER_GLOB_COLOR_1" value="FF000001"/>)"
    R"(<string name="BROWSER_GLOB_COLOR_2" value="FF000002"/><string name="BROWSER_GLOB_COLOR_3" value="FF000003"/>)"
    R"(<string name="BROWSER_GLOB_COLOR_6" value="FF000006"/><string name="BROWSER_SPEC_COLOR_2" value="FF000020"/>)"
    R"(<string name="BROWSER_SPEC_COLOR_3" value="FF000030"/><string name="BROWSER_SPEC_COLOR_4" value="FF000040"/>)"
    R"(<double name="BROWSER_LINE_HEIGHT" value="10"/><double name="BROWSER_FONTSIZE_TEXT" value="5"/>)"
    R"(<double name="BROWSER_FONTSIZE_TITLE_1" value="5"/><double name="BROWSER_FONTSIZE_TITLE_2" value="6"/>)"
    R"(<double name="BROWSER_SCROLLBAR_WIDTH" value="1"/></constants>)";

// Elements built in a browser panel of their own: the panel's children take
// the names the result header's children have too, and the playlists list
// needs the panel's delete dialog.
const std::set<std::string> kBuiltAlone = {"playlistcomponent", "presetbrowser"};
// Elements that need a second save popup, whose children's names the walk
// already gives to the first: jucequindellib_browsertoolbar_tests builds them.
// The modulation panel needs the shared caches: a test of its own below.
const std::set<std::string> kBuiltElsewhere = {"browser_toolbar_preset", "modulations-dest-panel"};

// Elements that centre themselves in their parent whenever they are laid out.
const std::set<std::string> kSelfCentred = {"dialog", "okcanceldialog"};
// Elements whose height follows their rows once the tree is built.
const std::set<std::string> kOwnHeight = {"editablesmartfilledcomponent", "filtercharacteristicsholder",
                                          "playlistcomponent", "smartfilledcomponent"};
// Elements placed in their parent by their parameters' values.
const std::set<std::string> kPlacedByValues = {"xyparameterpin"};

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

// Elements that look up a component of a fixed name beside them, built each
// in a tree of its own after that component.
const std::map<std::string, std::string> kOwnTrees = {
    {"presetmultiloader", "<preset-save-popup title=\"PresetSavePopup\" x=\"0\" y=\"0\" w=\"10\" h=\"10\">" +
                              kRequiredChildren.at("preset-save-popup") + "</preset-save-popup>"},
};

// Elements built in the one tree of every element.
bool InTheSharedTree(const std::string& name)
{
    // An element that none of the three tables lists lands in the shared tree, so a new entry of
    // the element table is built without any change here. If it needs more than a title and
    // bounds, the shared build fails until its attributes or children are added above.
    return kOwnTrees.count(name) == 0 && kBuiltAlone.count(name) == 0 && kBuiltElsewhere.count(name) == 0;
}

std::string ExtraAttributes(const std::string& elementName)
{
    // The leading space separates the extra attributes from the bounds written before them: "knob"
    // gives a space and param="1", while "label", which has no entry, gives an empty text.
    const auto found = kRequiredAttributes.find(elementName);
    return found == kRequiredAttributes.end() ? std::string() : " " + found->second;
}

std::string ElementEnd(const std::string& elementName)
{
    // ElementText leaves the start tag open, and this closes it. "label" has no required children
    // and ends with "/>"; "joystick" gets ">", its two parameters and "</joystick>".
    const auto found = kRequiredChildren.find(elementName);
    return found == kRequiredChildren.end() ? "/>" : ">" + found->second + "</" + elementName + ">";
}

std::string PrecedingComponents(const std::string& elementName)
{
    // These components are written as siblings in front of the element, not as its children,
    // because the element looks for them when it is built itself.
    const auto found = kPrecedingComponents.find(elementName);
    return found == kPrecedingComponents.end() ? std::string() : found->second;
}

std::string ElementText(const std::string& name)
{
    // The element's name serves as its title too, which is how the tests find the component again.
    // For "knob" the result is <knob title="knob" x="0" y="0" w="10" h="10" param="1"/>. Because
    // the titles share one tree, the titles in the children and preceding texts must not repeat an
    // element's name or each other.
    return PrecedingComponents(name) + "<" + name + " title=\"" + name + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"" +
           ExtraAttributes(name) + ElementEnd(name);
}

TEST_F(ElementTableTest, EveryElementBuildsNamedByItsTitle)
{
    const ElementRegistry table = MakeElementTable();
    // With an empty table the loops below would check nothing and the test would still pass.
    ASSERT_FALSE(table.Entries().empty());
    // The pop-up window's close button draws with the project's icon font.
    Quindel::Testing::WriteFile(mTemp / "fonts/Quindel.ttf",
                                Quindel::Testing::ReadFile(JuceQuindelLib::Testing::kProjectIconFontFile));
    // The keyboards' key images.
    Quindel::Testing::WriteFile(mTemp / "keys/info.txt", "");
    // The image that the attributes of "soft-keyboard" and "hoverable_knob" name; it has to be on
    // disk before the build.
    WritePng(mTemp / "soft/key.png", 2, 2, juce::Colours::white);
    // Set up before the build, because the text placed before "preset-viewer" contains a
    // "recordingpanel", which is not an entry the test takes from the table but one of these
    // custom panels.
    JuceQuindelLib::Testing::RecordingResultsPanel* panel = nullptr;
    mBuilder->mCustom = JuceQuindelLib::Testing::MakeRecordingPanels(panel);
    // One description holds all the shared elements, so a single build also shows up clashes
    // between them. The browser's constants go in with it, since several elements are browser
    // components.
    std::string body;
    for (const auto& [name, entry] : table.Entries())
        if (InTheSharedTree(name))
            body += ElementText(name);
    // An assertion rather than an expectation: after a failed build the lookups below would only
    // repeat the same failure for each element.
    ASSERT_TRUE(Build(Description(body, kBrowserLook))) << ErrorMessage();
    // Goes through the table again with the same filter as the loop that wrote the description, so
    // that exactly the elements written are looked up.
    for (const auto& [name, entry] : table.Entries())
    {
        if (!InTheSharedTree(name))
            continue;
        SmartComponent* component = mBuilder->GetComponent(name);
        // Stops here on null, since the lines below use the pointer; the streamed name tells which
        // element it was.
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->getName().toStdString(), name);
        // Each group drops only the part of the bounds that the element decides for itself.
        // withZeroOrigin ignores the position, so a dialog at (45, 30) passes if it is 10 by 10.
        // withHeight(10) ignores the height, so a list at (0, 0) that is 10 wide and 35 high
        // passes, but one 12 wide does not. The remaining elements must have the described bounds
        // exactly.
        if (kSelfCentred.count(name) != 0)
            EXPECT_EQ(component->getBounds().withZeroOrigin(), juce::Rectangle<int>(0, 0, 10, 10)) << name;
        else if (kOwnHeight.count(name) != 0)
            EXPECT_EQ(component->getBounds().withHeight(10), juce::Rectangle<int>(0, 0, 10, 10)) << name;
        else if (kPlacedByValues.count(name) != 0)
            EXPECT_EQ(component->getBounds().withZeroOrigin(), juce::Rectangle<int>(0, 0, 10, 10)) << name;
        else
            EXPECT_EQ(component->getBounds(), juce::Rectangle<int>(0, 0, 10, 10)) << name;
    }
}

TEST_F(ElementTableTest, ElementsOfTheirOwnTreeBuildNamedByTheirTitle)
{
    // The tree texts are put together from kRequiredChildren during static initialisation, so that
    // map has to stay defined above kOwnTrees; at() would throw for a name it does not hold.
    for (const auto& [name, tree] : kOwnTrees)
    {
        // Fails when an element was renamed or removed in the table but is still listed in
        // kOwnTrees.
        ASSERT_NE(MakeElementTable().Find(name), nullptr) << name;
        // A fresh builder and root for each tree.
        mBuilder = std::make_unique<TestBuilder>(mMidi, mRoot, &mPresetManager);
        // The constructor set this on the builder that was just replaced, so each new one needs it
        // again.
        mBuilder->mUsesDefaultModel = true;
        // The root is shared by the turns of the loop; emptying it takes away the components of
        // the turn before and leaves their names free.
        mRoot.ClearSmartChildren();
        // The tree text comes first, so that the component of a fixed name exists by the time the
        // element looks for it.
        ASSERT_TRUE(Build(Description(tree + ElementText(name)))) << name << ": " << ErrorMessage();
        SmartComponent* component = mBuilder->GetComponent(name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->getName().toStdString(), name);
        EXPECT_EQ(component->getBounds(), juce::Rectangle<int>(0, 0, 10, 10)) << name;
    }
}

TEST_F(ElementTableTest, ThePresetBrowserBuildsWithItsChildren)
{
    // The panel is the only top-level element here, so its children may use names that the shared
    // tree also has. The constants are needed because the result components among its children
    // read their fonts, colours and sizes from them.
    ASSERT_TRUE(Build(Description(R"(<presetbrowser title="presetbrowser" x="0" y="0" w="10" h="10">)" +
                                      JuceQuindelLib::Testing::CompactBrowserPanelChildren() + "</presetbrowser>",
                                  kBrowserLook)))
        << ErrorMessage();
    SmartComponent* browser = mBuilder->GetComponent("presetbrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->getBounds(), juce::Rectangle<int>(0, 0, 10, 10));
}

// Widgets that find the children the builder built into them by name.
TEST_F(ElementTableTest, ListsAndNavigatorsFindTheirChildren)
{
    // Holds the end of the tag as well as the bounds, so it can only follow an element without
    // children.
    const std::string bounds = " x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>";
    // The children's names are what the widgets search for: "file_selector" is a fixed name, while
    // the list's items carry the list's own title in front, as in "L_Item_1" for the list "L".
    ASSERT_TRUE(Build(Description("<file_navigator title=\"nav\" x=\"0\" y=\"0\" w=\"10\" h=\"10\">"
                                  "<label title=\"file_selector\"" +
                                  bounds +
                                  "</file_navigator>"
                                  "<sclist title=\"L\" x=\"0\" y=\"0\" w=\"10\" h=\"10\">"
                                  "<label title=\"L_Item_1\"" +
                                  bounds + "<label title=\"L_Item_2\"" + bounds + "</sclist>")))
        << ErrorMessage();
    // The cast gives null both when there is no such component and when it has another class, so
    // the assertion after it covers the two cases.
    auto* list = dynamic_cast<SCList*>(mBuilder->GetComponent("L"));
    ASSERT_NE(list, nullptr);
    // Both labels count, which shows that the list collected the children built into it.
    EXPECT_EQ(list->GetItemCount(), 2);
    auto* navigator = dynamic_cast<FileNavigator*>(mBuilder->GetComponent("nav"));
    ASSERT_NE(navigator, nullptr);
    navigator->SetFile("", false);
    // The text is read from the label the builder made, not from the navigator, which shows that
    // SetFile reached that very child.
    EXPECT_EQ(mBuilder->GetComponent("file_selector")->GetText(), "Click to choose a file");
}

TEST_F(ElementTableTest, PlainElementsBuildTheirChildren)
{
    // The flag is read from the builder's own registry rather than from a table made for the test,
    // so it is the value the build goes by.
    for (const char* name : {"label", "smartcomponent", "toolbar_preset"})
        EXPECT_TRUE(mBuilder->GetElementRegistry().Find(name)->mBuildsChildren) << name;
    // Names are matched with their case: "label" is found above, "Label" is not.
    EXPECT_EQ(mBuilder->GetElementRegistry().Find("Label"), nullptr);
}

// This element is listed in kBuiltElsewhere, which keeps it out of the shared tree; this is where
// it is built.
TEST_F(ElementTableTest, TheModulationPanelBuildsOverTheSharedCaches)
{
    ASSERT_NE(MakeElementTable().Find("modulations-dest-panel"), nullptr);
    // nb-src-max="1" asks for one source, so one pair of children is given, named after the
    // panel's title with "_Src1" and "_Amount1" added. A higher number would call for more pairs.
    // The second text declares the shared modulations, with one slot on parameter 1, that the
    // panel works over.
    ASSERT_TRUE(Build(Description(
        R"(<modulations-dest-panel title="modulations-dest-panel" x="0" y="0" w="10" h="10" nb-src-max="1">)"
        R"(<combobox title="modulations-dest-panel_Src1" param="1" x="0" y="0" w="5" h="5"/>)"
        R"(<knob title="modulations-dest-panel_Amount1" param="1" x="5" y="0" w="5" h="5"/></modulations-dest-panel>)",
        R"(<sharedcomponents><multimodulations><modulations nb-slots="1" param="1"/></multimodulations>)"
        R"(</sharedcomponents>)")))
        << ErrorMessage();
    SmartComponent* panel = mBuilder->GetComponent("modulations-dest-panel");
    ASSERT_NE(panel, nullptr);
    // The panel keeps the described bounds exactly, like the ordinary elements of the shared tree.
    EXPECT_EQ(panel->getBounds(), juce::Rectangle<int>(0, 0, 10, 10));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
