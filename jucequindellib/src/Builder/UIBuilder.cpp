/*
 * Turns an XML description into a live component tree. The constructor prepares the context that
 * the section readers share, BuildUI loads the file and hands its root to BuildSections, and the
 * readers then run in a fixed order, each relying on what earlier ones left in the context and the
 * component map. Once the tree is complete, the message manager is placed and the closing
 * initialization passes run over components and listeners. The map holds plain pointers, while the
 * parsed documents stay with the builder because predefined styles point into their text.
 */
#include "Builder/UIBuilder.h"

#include "Builder/ActionTable.h"
#include "Builder/ConstantsSection.h"
#include "Builder/ElementTable.h"
#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "Ground/LibraryLog.h"
#include "Ground/LocatedLog.h"
#include "Ground/TextConstants.h"
#include "Ground/XmlDocumentReading.h"
#include "Log/CTiming.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "Midi/IMidiAssignmentManager.h"
#include "Preferences/PreferencesManager.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"
#include "modulations/MultiModulationsCache.h"
#include "widgets/messages/ParamTooltipManager.h"
#include "widgets/messages/TextTooltipManager.h"
#include "widgets/messages/Tooltip.h"
#include "widgets/midi/ParamMidiAssignDialog.h"
#include "widgets/windows/ColorSelector.h"

#include <fstream>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kBuilderLocation = "DeclarativeUI/UIBuilder";
constexpr const char* kTimingLog = "timing";
constexpr int kMidiChannels = 16;
constexpr int kMidiControllersPerChannel = 130;

} // namespace

UIBuilder::UIBuilder(IPresetManager* presetManager, IMidiAssignmentManager* midiAssignmentManager, SmartComponent* root,
                     int value)
    : mRoot(root), mPresetManager(presetManager), mMidiAssignmentManager(midiAssignmentManager),
      mElements(MakeElementTable()), mActions(MakeActionTable())
{
    ResetLayoutMacros();
    mContext.mRoot = root;
    mContext.mBuilderValue = value;
    mContext.mGenerator = this;
    // The lambda keeps this, so the context's resolver must not be called once the builder is
    // gone. The call is virtual, so a derived builder's numbering is used. The result is cast to
    // unsigned: an id of -1 arrives as 4294967295.
    mContext.mParameterNameResolver =
        [this](const std::string& component, const std::string& parameter, bool& isInternal)
    { return static_cast<unsigned>(GetParamIdFromName(component, parameter, isInternal)); };
    mContext.mFlags.mStrictParameterNames = mOptions.test(kStrictParametersOption);
    // The manager is dereferenced without a null check, so the caller must pass one.
    if (!mMidiAssignmentManager->CheckConfigDimensions(kMidiChannels, kMidiControllersPerChannel))
        throw CException("MidiAssignmentConfig NbChannels/kNbControllersPerChannel not linked to values on VST3 side",
                         kBuilderLocation, __LINE__);
    // With the root in the map, lookups by name can find it and the final phases reach it as well.
    mComponents[kRootComponentName] = root;
}

UIBuilder::~UIBuilder()
{
    // The context holds listeners as raw pointers that the builder owns; null entries are harmless
    // to delete.
    for (const auto& [name, listener] : mContext.mListeners)
        delete listener;
    mContext.mListeners.clear();
    // Both style collections are emptied here because the documents, declared later in the class,
    // are destroyed before them.
    mContext.mPredefinedStyles.clear();
    mPredefinedStyles.clear();
    mColorSelector.reset();
    mMidiAssignDialog.reset();
    mContext.mModulationCache.reset();
    mModulationCache.reset();
    mPreferencesManager.reset();
    // The text tooltip manager goes before the bubble that displays its text. Declaration order
    // alone would destroy the bubble first.
    mTextTooltipManager.reset();
    mTooltipBubble.reset();
    mParamTooltipManager.reset();
    mContext.mParameterTooltipManager = nullptr;
    mMessageManagerParent.clear();
    mContext.mMessageManager = nullptr;
    mMessageManager.reset();
}

void UIBuilder::ResetLayoutMacros()
{
    // The qualification is needed: inside the class the plain name finds the member, which takes
    // no argument.
    DeclarativeUI::ResetLayoutMacros(mContext);
}

SmartComponent* UIBuilder::GetComponent(const std::string& name) const
{
    // Uses find because operator[] would add a null entry for an unknown name, and the final
    // phases call every entry unchecked.
    const auto found = mComponents.find(name);
    return found == mComponents.end() ? nullptr : found->second;
}

SmartComponent* UIBuilder::GetWidgetFromAttribute(const Ground::XmlAttribute* attribute,
                                                  const std::string& attributeName, const std::string& nodeDescription,
                                                  bool required) const
{
    if (required)
        RequireAttribute(attribute, kBuilderLocation, __LINE__, attributeName);
    // Only an optional attribute gets here as null. One that is present must name a registered
    // component even when it is optional.
    if (attribute == nullptr)
        return nullptr;
    const std::string name = Ground::ReplaceConstantsInName(*attribute, nodeDescription, mContext.mTextConstants);
    SmartComponent* widget = GetComponent(name);
    if (widget == nullptr)
        throw CException("Widget (" + name + ") not found on node " + nodeDescription, kBuilderLocation, __LINE__);
    return widget;
}

std::unique_ptr<SmartComponent> UIBuilder::CreateCustomComponent(const Ground::XmlNode&, const std::string&)
{
    // The base builder knows no extra elements; a derived class overrides this to supply them.
    return nullptr;
}

std::int32_t UIBuilder::GetParamIdFromName(const std::string&, const std::string& paramName, bool&)
{
    // The text "42" gives 42. The isInternal argument is left as the caller set it.
    return ReadInt32(paramName);
}

bool UIBuilder::InitLookAndFeel(const Ground::XmlNode* node)
{
    // The look and feel is a singleton, so its settings are not private to this builder. The node
    // is null when the description has no such section.
    return CSingleton<ALookAndFeel>::GetInstance()->InitFromXML(node, mContext.mTextConstants);
}

bool UIBuilder::BuildUI(const std::string& descriptionPath, const std::string& instrumentFolder)
{
    const CTiming timing("Quindel::JuceQuindelLib::DeclarativeUI::UIBuilder::BuildUI", true);
    mDescriptionPath = descriptionPath;
    // The temporary stream only tests that the file opens, and closes again at once.
    if (!std::ifstream(descriptionPath).is_open())
    {
        Ground::Log().LogError(Ground::kGuiLog, "[XML] File not existing ", descriptionPath);
        return false;
    }
    Ground::Log().LogNotice(Ground::kGuiLog, "[XML] Parse file ", descriptionPath);
    if (!AddResourceFolders(instrumentFolder))
        return false;
    // Exceptions thrown by the readers, such as for a missing required node, end here as a log
    // line and false.
    try
    {
        LoadedDescription& description = LoadDescription(descriptionPath);
        const Ground::XmlNode* root = description.mDocument.first_node("rootnode");
        RequireNode(root, kBuilderLocation, __LINE__, "rootnode");
        const bool result = BuildSections(*root);
        Ground::Log().LogNotice(kTimingLog, "[Images] Loading time : ",
                                CSingleton<QuindelImageManager>::GetInstance()->GetLoadingTime(), " ms.");
        Ground::Log().LogNotice(kTimingLog, "[XML] Parse file OK. (", mComponents.size(), " Components)");
        return result;
    }
    catch (const std::exception& exception)
    {
        Ground::Log().LogError(Ground::kGuiLog, "[XML] Error on parse file ", descriptionPath, " : ", exception.what());
    }
    catch (...)
    {
        Ground::Log().LogError(Ground::kGuiLog, "[XML] Error on parse file ", descriptionPath);
    }
    return false;
}

UIBuilder::LoadedDescription& UIBuilder::LoadDescription(const std::string& path)
{
    // Each description has its own heap allocation, so the returned reference stays valid when
    // later loads make the vector grow.
    mDescriptions.push_back(std::make_unique<LoadedDescription>());
    LoadedDescription& description = *mDescriptions.back();
    if (!std::ifstream(path).is_open())
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, " Error on opening XML document ", path);
    LoadXmlDocument(path, description.mDocument, description.mText);
    return description;
}

bool UIBuilder::BuildSections(const Ground::XmlNode& root)
{
    // The &= operator does not short-circuit: after one section returns false the following ones
    // are still read, and the result stays false. Only an exception stops the sequence.
    bool result = InitLookAndFeel(root.first_node("lookandfeel"));
    result &= BuildConstantsAndMacrosNode(root.first_node("constants"), ConstantsMode::kMainDocument);
    result &= BuildResolutionsNode(root.first_node("resolutions"));
    result &= BuildPredefinedStylesNode(root.first_node("predefined-styles"));
    result &= BuildSharedComponentsNode(root.first_node("sharedcomponents"));
    result &= BuildRootComponents(root.first_node("components"));
    if (const Ground::XmlNode* actions = root.first_node("actions"))
        result &= BuildActionsNode(*actions);
    PlaceMessageManager();
    RunFinalPhases();
    return result;
}

bool UIBuilder::BuildRootComponents(const Ground::XmlNode* components)
{
    const CTiming timing("BuildComponentsNode", true);
    RequireNode(components, kBuilderLocation, __LINE__, "components");
    SmartComponent::GetSmartComponentAttribute(*components, *mRoot, mContext);
    // An unnamed first resolution stands for the root's own size, so this must follow the reading
    // of the root's attributes. A root of 800 x 600 gives a record of 800 x 600.
    if (!mContext.mResolutions.empty() && mContext.mResolutions.front().mName.empty())
    {
        mContext.mResolutions.front().mWidth = mRoot->getWidth();
        mContext.mResolutions.front().mHeight = mRoot->getHeight();
    }
    return BuildComponentsNode(*components, *mRoot, 0);
}

void UIBuilder::PlaceMessageManager()
{
    if (mMessageManager == nullptr)
        return;
    if (!mMessageManagerParent.empty())
    {
        SmartComponent* parent = GetComponent(mMessageManagerParent);
        if (parent == nullptr)
            throw CException("Couldn't find component " + mMessageManagerParent + " (parent of messagemanager)",
                             kBuilderLocation, __LINE__);
        parent->addAndMakeVisible(*mMessageManager);
        // Registration happens before the final phases, so they include the message manager. An
        // entry already under this name would be kept, as emplace does not overwrite.
        mComponents.emplace(kMessageManagerName, mMessageManager.get());
    }
    mMessageManager->UpdateAfterChildrenLoading();
}

void UIBuilder::RunFinalPhases()
{
    {
        const CTiming timing("InitAfterAllGUILoaded", true);
        // Every component finishes this pass before any listener starts its own, so listeners can
        // count on initialized components. Components are visited in name order, not tree order.
        for (const auto& [name, component] : mComponents)
            component->InitAfterAllGUILoaded(mRoot);
        for (const auto& [name, listener] : mContext.mListeners)
            if (listener != nullptr)
                listener->InitAfterAllGUILoaded();
    }
    const CTiming timing("InitAsynchronouslyAtTheEnd (not asynchronous for now)", true);
    // Runs synchronously, after both earlier passes are complete.
    for (const auto& [name, component] : mComponents)
        component->InitAsynchronouslyAtTheEnd();
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
