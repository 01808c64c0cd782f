/*
 * Runs a popup together with a panel that lies between it and its parent. After loading, the popup
 * finds its parent, listens to it and places the hidden panel in it; opening then sizes and shows
 * the panel, centres the popup and raises it above. Clicks on the panel arrive through the
 * listener interface and escape through keyPressed, and both end in CloseComponent. The parent
 * pointer is not owned and is cleared when the parent reports its deletion.
 */
#include "widgets/windows/ATopLevelComponent.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Log/CLog.h"
#include "core/CException.h"

#include <memory>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kATopLevelComponentLocation = "widgets/ATopLevelComponent";
constexpr const char* kPanelSuffix = "_TransparentPanel";
constexpr const char* kCloseOnClick = "close-on-click";
constexpr const char* kCloseOnEscape = "close-on-escape";
constexpr const char* kDarkeningParent = "darkening-parent";
constexpr float kDimmedAlpha = 0.5f;

bool OptionalBool(const DeclarativeUI::AttributeReader& reader, const char* name)
{
    return reader.Has(name) && reader.Bool(name);
}
} // namespace

ATopLevelComponent::ATopLevelComponent(const juce::String& name, bool closeOnClick, bool closeOnEscape)
    : SmartComponent(name.toStdString()), ISmartComponentListener(name.toStdString()),
      mTransparentPanel(name.toStdString() + kPanelSuffix), mCloseOnClick(closeOnClick), mCloseOnEscape(closeOnEscape)
{
    mTransparentPanel.AddListener(this);
    mTransparentPanel.SetClickOnMouseDown(true);
}

ATopLevelComponent::~ATopLevelComponent()
{
    // The panel is a member and the parent may outlive the popup, so both are told to forget this
    // listener before it goes.
    mTransparentPanel.RemoveListener(this);
    if (mParentComponent != nullptr)
        mParentComponent->RemoveListener(this);
}

std::unique_ptr<ATopLevelComponent> ATopLevelComponent::Create(const Ground::XmlNode& node, const std::string& name,
                                                               const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, node.name());
    auto component = std::make_unique<ATopLevelComponent>(name, OptionalBool(reader, kCloseOnClick),
                                                          OptionalBool(reader, kCloseOnEscape));
    component->SetBackgroundDimmed(OptionalBool(reader, kDarkeningParent));
    return component;
}

void ATopLevelComponent::SetBackgroundDimmed(bool dimmed)
{
    mTransparentPanel.SetBackgroundColour(dimmed ? juce::Colours::black.withAlpha(kDimmedAlpha) : Ground::kNoColour);
}

void ATopLevelComponent::UpdateAfterChildrenLoading()
{
    auto* parent = dynamic_cast<DeclarativeUI::SmartComponent*>(getParentComponent());
    if (parent == nullptr)
        throw CException("The parent component of toplevel " + getName().toStdString() + " should be a smartcomponent",
                         kATopLevelComponentLocation, __LINE__);
    // A repeated call under a different parent drops the old one first, so that the old parent
    // does not keep a pointer to this popup.
    if (mParentComponent != nullptr && mParentComponent != parent)
        mParentComponent->RemoveListener(this);
    mParentComponent = parent;
    mParentComponent->AddListener(this);
    // Added hidden and, with -1, in front of the parent's present children. The parent shows the
    // panel but does not own it; it remains a member of the popup.
    if (mTransparentPanel.getParentComponent() != parent)
        parent->addChildComponent(mTransparentPanel, -1);
}

void ATopLevelComponent::OpenComponent(const std::string&)
{
    // Without a parent the popup still opens, but unplaced and without the panel being shown.
    if (mParentComponent != nullptr)
    {
        // Measured at each opening, so a parent resized while the popup was closed is covered in
        // full.
        mTransparentPanel.setBounds(0, 0, mParentComponent->getWidth(), mParentComponent->getHeight());
        mTransparentPanel.setVisible(true);
        // Both halves are rounded down separately: a parent 801 wide and a popup 300 wide give 400
        // - 150 = 250. A popup larger than its parent gets a negative position.
        setTopLeftPosition(mParentComponent->getWidth() / 2 - getWidth() / 2,
                           mParentComponent->getHeight() / 2 - getHeight() / 2);
    }
    SmartComponent::OpenComponent("");
    // The panel is raised first and the popup after it; the other way round the panel would cover
    // the popup and take its clicks.
    mTransparentPanel.toFront(false);
    setAlwaysOnTop(true);
    toFront(false);
    // Has to precede the grab, as JUCE gives the focus to a component that wants it. Without the
    // focus, escape might not reach keyPressed.
    setWantsKeyboardFocus(true);
    grabKeyboardFocus();
}

void ATopLevelComponent::CloseComponent(const std::string& text)
{
    // Hidden along with the popup, or it would go on catching the clicks meant for the parent.
    mTransparentPanel.setVisible(false);
    SmartComponent::CloseComponent(text);
}

bool ATopLevelComponent::keyPressed(const juce::KeyPress& key)
{
    const juce::ModifierKeys modifiers = key.getModifiers();
    const bool plainEscape = key.getKeyCode() == juce::KeyPress::escapeKey && !modifiers.isShiftDown() &&
                             !modifiers.isCtrlDown() && !modifiers.isAltDown();
    // False leaves the key unconsumed, so JUCE can offer it to other components. Shift, Ctrl or
    // Alt with escape counts as a different key.
    if (!plainEscape || !mCloseOnEscape)
        return false;
    CloseComponent("");
    return true;
}

void ATopLevelComponent::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    // The popup listens to its parent as well, and a click there must not close it.
    if (component != &mTransparentPanel)
        return;
    CSingleton<CLog>::GetInstance()->LogInfo("gui", "Click on transparent panel ",
                                             mTransparentPanel.getName().toStdString());
    if (mCloseOnClick)
        CloseComponent("");
}

void ATopLevelComponent::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // The destructor and OpenComponent use this pointer after a null check, so clearing it here
    // keeps them off a deleted parent.
    if (component == mParentComponent)
        mParentComponent = nullptr;
}
} // namespace Quindel::JuceQuindelLib
