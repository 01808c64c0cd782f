// The "sharedcomponents" section: the window-wide services the components use.
#include "Builder/UIBuilder.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Log/CTiming.h"
#include "Preferences/PreferencesManager.h"
#include "core/CException.h"
#include "modulations/MultiModulationsCache.h"
#include "widgets/messages/MessageManager.h"
#include "widgets/messages/ParamTooltipManager.h"
#include "widgets/messages/TextTooltipManager.h"
#include "widgets/messages/Tooltip.h"
#include "widgets/midi/ParamMidiAssignDialog.h"
#include "widgets/windows/ColorSelector.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kUIBuilderSharedLocation = "DeclarativeUI/UIBuilderShared";
constexpr const char* kTextTooltipElement = "text_tooltip";
constexpr const char* kPreferencesElement = "preferences";
constexpr const char* kMessageManagerElement = "messagemanager";
constexpr const char* kDebugToolbarElement = "debugtoolbar";
constexpr const char* kColorSelectorElement = "color_selector";
constexpr const char* kPredefinedStyleElement = "predefined-style";
constexpr const char* kMidiAssignDialogElement = "dialog_midi_assign";
constexpr const char* kMidiAssignDialogName = "Midi_Assignment_Dialog";
constexpr const char* kMultiModulationsElement = "multimodulations";
constexpr const char* kMultiModulationsName = "MultiModulations";
constexpr const char* kParentAttribute = "parent";
constexpr const char* kPreferencesName = "PreferencesManager";
constexpr const char* kColorSelectorEntry = "MyColor";
constexpr juce::uint32 kColorSelectorColour = 0xffff0000;
} // namespace

bool UIBuilder::BuildSharedComponentsNode(const Ground::XmlNode* node)
{
    const CTiming timing("Quindel::JuceQuindelLib::DeclarativeUI::UIBuilder::BuildSharedComponentsNode", true);
    // The reset comes before any reading, so that no manager, dialog or selector of an earlier
    // section outlives the objects it points to, and an element now absent leaves its service
    // empty.
    ResetSharedComponents();
    // A null node is valid input: the services stay reset, the styles are still published and the
    // result is true. Children that are not elements, such as XML comments, are passed over.
    if (node != nullptr)
        for (Ground::XmlNode* child = node->first_node(); child != nullptr; child = child->next_sibling())
            if (child->type() == rapidxml::node_element)
                BuildSharedComponent(*child);
    // The context gets the styles in one assignment after the last child has been read. An
    // exception from a child skips this step, so the context then keeps the styles it had.
    mContext.mPredefinedStyles = mPredefinedStyles;
    return true;
}

void UIBuilder::ResetSharedComponents()
{
    // This call has to come first: it compares the display of the text tooltip manager with the
    // message manager, so both must still exist.
    ResetMessageManager();
    // A manager that shows in the bubble holds a plain pointer to it, so the manager goes before
    // the bubble.
    mTextTooltipManager.reset();
    mTooltipBubble.reset();
    mColorSelector.reset();
    mMidiAssignDialog.reset();
    // A second build starts from its own caches, not from the last build's.
    mContext.mModulationCache.reset();
    mModulationCache.reset();
}

// The managers go first: they detach from the area they show in.
void UIBuilder::ResetMessageManager()
{
    // The parameter tooltip manager was built on a plain pointer to the message manager and must
    // not outlive it. The context's copy of the pointer is cleared with it.
    mParamTooltipManager.reset();
    mContext.mParameterTooltipManager = nullptr;
    // Text tooltips show either in the message manager or in the bubble. Only a manager tied to
    // the message manager is dropped here; one that uses the bubble stays.
    if (mTextTooltipManager != nullptr && mTextTooltipManager->GetDisplay() == mMessageManager.get())
        mTextTooltipManager.reset();
    // An area with a "parent" attribute was never registered, and the name may belong to another
    // component. Comparing the pointers keeps such an entry in place.
    const auto registered = mComponents.find(kMessageManagerName);
    if (registered != mComponents.end() && registered->second == mMessageManager.get())
        mComponents.erase(registered);
    mContext.mMessageManager = nullptr;
    mMessageManager.reset();
    mMessageManagerParent.clear();
}

// Elements are handled in document order. An unknown name throws, and nothing here catches it, so
// the elements after it are not read.
void UIBuilder::BuildSharedComponent(Ground::XmlNode& element)
{
    // The length is passed because rapidxml can be set to leave names without a terminating zero.
    const std::string name(element.name(), element.name_size());
    if (name == kTextTooltipElement)
        BuildTextTooltip();
    else if (name == kPreferencesElement)
        mPreferencesManager = PreferencesManager::Create(element, kPreferencesName, mContext);
    else if (name == kMessageManagerElement)
        BuildMessageManager(element);
    else if (name == kDebugToolbarElement)
        mContext.mDebugToolbar = true;
    else if (name == kColorSelectorElement)
        BuildColorSelector();
    else if (name == kPredefinedStyleElement)
        AddPredefinedStyle(element);
    else if (name == kMidiAssignDialogElement)
        BuildMidiAssignDialog(element);
    else if (name == kMultiModulationsElement)
        BuildMultiModulations(element);
    else
        throw CException("sharedcomponent - Node not existing " + name, kUIBuilderSharedLocation, __LINE__);
}

void UIBuilder::BuildTextTooltip()
{
    // Assigning the new bubble destroys the old one, so the manager pointing to the old one is
    // released beforehand.
    mTextTooltipManager.reset();
    mTooltipBubble = std::make_unique<Tooltip>();
    mTextTooltipManager = std::make_unique<TextTooltipManager>(mTooltipBubble.get());
}

void UIBuilder::BuildMessageManager(const Ground::XmlNode& element)
{
    // A manager with another display came from a text tooltip element, which excludes a message
    // manager. A second message manager element passes the test, since the manager then shows in
    // the earlier area, and replaces that area.
    if (mTextTooltipManager != nullptr && mTextTooltipManager->GetDisplay() != mMessageManager.get())
        throw CException(std::string("Can't have both \"") + kTextTooltipElement + "\" and \"" +
                             kMessageManagerElement + "\".",
                         kUIBuilderSharedLocation, __LINE__);
    ResetMessageManager();
    mMessageManager = MessageManager::Create(element, kMessageManagerName, mContext);
    mContext.mMessageManager = mMessageManager.get();
    const AttributeReader reader(element, mContext, Ground::NameOf(element), AttributeReader::OwnAttributesOnly{});
    // With a parent named, only the name is kept: the area is neither added to the root nor
    // registered here.
    if (reader.Has(kParentAttribute))
        mMessageManagerParent = reader.Text(kParentAttribute);
    else
    {
        mRoot->addAndMakeVisible(*mMessageManager);
        mComponents.emplace(kMessageManagerName, mMessageManager.get());
    }
    mParamTooltipManager = std::make_unique<ParamTooltipManager>(mMessageManager.get());
    mContext.mParameterTooltipManager = mParamTooltipManager.get();
    mTextTooltipManager = std::make_unique<TextTooltipManager>(mMessageManager.get());
}

void UIBuilder::BuildColorSelector()
{
    mColorSelector.reset();
    mColorSelector = std::make_unique<ColorSelector>(nullptr);
    mColorSelector->SetColours({ColorSelector::Entry{juce::Colour(kColorSelectorColour), kColorSelectorEntry}});
    mColorSelector->Show();
}
// One dialog per user interface: a later element replaces the earlier one.
void UIBuilder::BuildMidiAssignDialog(const Ground::XmlNode& element)
{
    mMidiAssignDialog.reset();
    mMidiAssignDialog = ParamMidiAssignDialog::Create(element, kMidiAssignDialogName, mMidiAssignmentManager, mContext);
    // The dialog joins the root without being made visible, unlike the message manager above.
    mRoot->addChildComponent(*mMidiAssignDialog);
}

// A later element replaces the caches; the old ones go only once the new
// ones are built, so that a failed element leaves the earlier ones published.
void UIBuilder::BuildMultiModulations(const Ground::XmlNode& element)
{
    std::shared_ptr<MultiModulationsCache> caches =
        MultiModulationsCache::Create(element, kMultiModulationsName, mPresetManager, mContext);
    // The context is served before the move, which leaves the local pointer empty.
    mContext.mModulationCache = caches;
    mModulationCache = std::move(caches);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
