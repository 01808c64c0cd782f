#pragma once

#include "Builder/ActionRegistry.h"
#include "Builder/ElementRegistry.h"
#include "DeclarativeUI/Parameters/IParameterControllerGenerator.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_graphics/juce_graphics.h>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class ColorSelector;
class ParamMidiAssignDialog;
class IMidiAssignmentManager;
class IPresetManager;
class Layout;
class MultiModulationsCache;
class ParamTooltipManager;
class PreferencesManager;
class TextTooltipManager;
class Tooltip;
class TabbedGroup;
} // namespace Quindel::JuceQuindelLib

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
class Signals;
class Slots;
class SmartComponent;

// The name under which the root component is registered.
constexpr const char* kRootComponentName = "View Component";
// The name under which the message manager is registered.
constexpr const char* kMessageManagerName = "Message Manager";

// Builds the component tree of one description file below a root that the
// caller owns, and keeps what the tree refers to (the context, the shared
// objects, the behaviour objects) for as long as it lives. One builder serves
// one root and one BuildUI.
class UIBuilder : public JuceQuindelLib::IParameterControllerGenerator
{
public:
    // How the constants of a description are read: the main document's
    // section resets the layout macros first; an included file's adds to
    // the same maps.
    enum class ConstantsMode
    {
        kMainDocument,
        kIncludedFile
    };

    // Neither manager is owned; the MIDI assignment manager must be given.
    // Throws CException when it does not use the 16 x 130 table layout.
    UIBuilder(IPresetManager* presetManager, IMidiAssignmentManager* midiAssignmentManager, SmartComponent* root,
              int value);
    ~UIBuilder() override;

    // Reads the description and builds everything; true only when every
    // section succeeded. Failures are logged; what was built stays.
    bool BuildUI(const std::string& descriptionPath, const std::string& instrumentFolder);

    // Sets the seven layout macros to -1 in the build context.
    void ResetLayoutMacros();
    // The component registered under exactly that name, or null.
    SmartComponent* GetComponent(const std::string& name) const;
    // The component that the attribute names (text constants replaced); null
    // when the attribute is absent and not required. Throws CException for a
    // missing required attribute or a name not registered.
    SmartComponent* GetWidgetFromAttribute(const Ground::XmlAttribute* attribute, const std::string& attributeName,
                                           const std::string& nodeDescription, bool required) const;

    // Builds every child element of node into parent; every failure throws.
    bool BuildComponentsNode(const Ground::XmlNode& node, SmartComponent& parent, int depth);

    // The readers of the description's other sections. An absent section is
    // passed as null and only resets what its reader owns.
    bool BuildConstantsAndMacrosNode(const Ground::XmlNode* node, ConstantsMode mode);
    bool BuildResolutionsNode(const Ground::XmlNode* node);
    bool BuildPredefinedStylesNode(const Ground::XmlNode* node);
    bool BuildSharedComponentsNode(const Ground::XmlNode* node);
    // Reads an actions section child by child through the action table;
    // false when a child's element is unknown or a connection set failed.
    bool BuildActionsNode(const Ground::XmlNode& node);
    // Reads each duplicate's "actions" child as an actions section.
    bool BuildActionsArrayNode(const Ground::XmlNode& node);
    // A "connect" element; a non-null source is used instead of "src".
    bool BuildConnectNode(const Ground::XmlNode& node, Signals* source);
    bool BuildMultiConnectNode(const Ground::XmlNode& node);
    // Makes the tabbed group of a "tabbed_group" element and its variants.
    std::unique_ptr<JuceQuindelLib::TabbedGroup> BuildTabbedGroupNode(const Ground::XmlNode& node,
                                                                      const std::string& title);
    // The behaviour object stored under exactly that name, or null.
    ISmartComponentListener* GetComponentListener(const std::string& name) const;
    // Repeats the array's elements into parent.
    void BuildArrayNode(const Ground::XmlNode& node, SmartComponent& parent, int depth);
    // Registers the style under its "title". Throws CException without title
    // or for a title already registered (by any file of the build).
    void AddPredefinedStyle(Ground::XmlNode& element);

    // Switches to the resolution of that name: the size parameter, the image
    // folder, the default font and the root's size follow. A name the list
    // does not hold is logged and sizes the root to the last resolution.
    void SetResolution(const ResolutionRecord& resolution);
    std::vector<ResolutionRecord> GetResolutionNames() const { return mContext.mResolutions; }
    const std::string& GetCurrentResolution() const { return mContext.mCurrentResolution; }

    // The builder's own extension points.
    // Makes the component of an element that the element table does not list.
    virtual std::unique_ptr<SmartComponent> CreateCustomComponent(const Ground::XmlNode& element,
                                                                  const std::string& title);
    // The parameter name as a decimal number; the other arguments are not read.
    virtual std::int32_t GetParamIdFromName(const std::string& componentName, const std::string& paramName,
                                            bool& isInternal);
    // Hands the element to the look and feel.
    virtual bool InitLookAndFeel(const Ground::XmlNode* node);

    UIBuildContext& GetContext() { return mContext; }
    const UIBuildContext& GetContext() const { return mContext; }
    ElementRegistry& GetElementRegistry() { return mElements; }
    ActionRegistry& GetActionRegistry() { return mActions; }
    // The layouts of the actions section read last.
    const std::vector<JuceQuindelLib::Layout*>& GetLayouts() const { return mLayouts; }
    IPresetManager* GetPresetManager() const { return mPresetManager; }
    IMidiAssignmentManager* GetMidiAssignmentManager() const { return mMidiAssignmentManager; }
    SmartComponent* GetRoot() const { return mRoot; }
    const std::map<std::string, SmartComponent*>& GetComponents() const { return mComponents; }
    const std::string& GetDescriptionPath() const { return mDescriptionPath; }
    SmartComponent* GetMessageManager() const { return mMessageManager.get(); }
    ParamTooltipManager* GetParamTooltipManager() const { return mParamTooltipManager.get(); }
    TextTooltipManager* GetTextTooltipManager() const { return mTextTooltipManager.get(); }
    PreferencesManager* GetPreferencesManager() const { return mPreferencesManager.get(); }
    ColorSelector* GetColorSelector() const { return mColorSelector.get(); }
    // The MIDI assignment dialog of "dialog_midi_assign", a hidden child of the root.
    ParamMidiAssignDialog* GetMidiAssignDialog() const { return mMidiAssignDialog.get(); }
    // The modulation caches of "multimodulations", published in the context.
    MultiModulationsCache* GetModulationCache() const { return mModulationCache.get(); }

    // Bit 1: strict parameter names (copied into the context at
    // construction) and the tabbed groups' consistency check.
    static constexpr std::size_t kStrictParametersOption = 1;
    std::bitset<2> mOptions;

protected:
    // A parsed description file; its elements point into the text.
    struct LoadedDescription
    {
        std::string mText;
        Ground::XmlDocument mDocument;
    };

    // The window-wide message area and the name of the component it goes
    // into (empty: the root); made by the shared components.
    std::unique_ptr<SmartComponent> mMessageManager;
    std::string mMessageManagerParent;

    // The display of the screen that holds the root's top-left corner.
    struct RootDisplay
    {
        juce::Rectangle<int> mUserArea;
        double mScale = 1.0;
    };
    virtual RootDisplay FindRootDisplay() const;
    // The height the window's frame takes around a root that has a parent.
    virtual int GetWindowFrameHeight() const;

private:
    bool BuildSections(const Ground::XmlNode& root);
    bool BuildRootComponents(const Ground::XmlNode* components);
    void PlaceMessageManager();
    // The shared components' reset and their elements.
    void ResetSharedComponents();
    void ResetMessageManager();
    void BuildSharedComponent(Ground::XmlNode& element);
    void BuildTextTooltip();
    void BuildMessageManager(const Ground::XmlNode& element);
    void BuildColorSelector();
    void BuildMidiAssignDialog(const Ground::XmlNode& element);
    void BuildMultiModulations(const Ground::XmlNode& element);
    void CheckResolutionsAgainstSizeParameter();
    void WriteSizeParameter(std::size_t index);
    void RunFinalPhases();
    // False, with a log line, for an instrument folder name that is refused.
    bool AddResourceFolders(const std::string& instrumentFolder) const;

    // One element of a components section; returns the sub-file's actions
    // element when it was an included file.
    const Ground::XmlNode* BuildElement(const Ground::XmlNode& element, SmartComponent& parent, int depth, int index);
    std::unique_ptr<SmartComponent> MakeComponent(const Ground::XmlNode& element, const std::string& title, int depth,
                                                  bool& buildsChildren);
    // Places, reads, registers the component and builds its children.
    void PlaceComponent(std::unique_ptr<SmartComponent> component, const Ground::XmlNode& element,
                        const Ground::XmlNode& childrenNode, SmartComponent& parent, int depth, bool buildsChildren);
    const Ground::XmlNode* BuildIncludedFile(const Ground::XmlNode& element, const std::string& title,
                                             SmartComponent& parent, int depth);
    LoadedDescription& LoadDescription(const std::string& path);
    // Makes what one child of an actions section describes and stores it
    // under its title; returns the child's result.
    bool BuildAction(const Ground::XmlNode& element);
    // A name as a component's signals, else as a listener's; null when neither.
    Signals* FindSource(const std::string& name) const;
    Slots* FindDestination(const std::string& name) const;

    std::string mDescriptionPath;
    SmartComponent* mRoot;
    std::map<std::string, SmartComponent*> mComponents;
    std::vector<JuceQuindelLib::Layout*> mLayouts;
    UIBuildContext mContext;
    IPresetManager* mPresetManager;
    IMidiAssignmentManager* mMidiAssignmentManager;
    ElementRegistry mElements;
    // The shared objects; the bubble is the display of a "text_tooltip".
    std::unique_ptr<ParamTooltipManager> mParamTooltipManager;
    std::unique_ptr<TextTooltipManager> mTextTooltipManager;
    std::unique_ptr<Tooltip> mTooltipBubble;
    std::unique_ptr<PreferencesManager> mPreferencesManager;
    std::unique_ptr<ColorSelector> mColorSelector;
    std::unique_ptr<ParamMidiAssignDialog> mMidiAssignDialog;
    // Shared so that the panels built on them can tell when they are gone.
    std::shared_ptr<MultiModulationsCache> mModulationCache;
    Ground::PredefinedStyles mPredefinedStyles;
    ActionRegistry mActions;
    // Kept with the builder: the predefined styles point into them.
    std::vector<std::unique_ptr<LoadedDescription>> mDescriptions;
    // The components sections being built inside one another (sub-files and
    // arrays included), bounded as the XML reader bounds nesting.
    std::size_t mComponentsNesting = 0;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
