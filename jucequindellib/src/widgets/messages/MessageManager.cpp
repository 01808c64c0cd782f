/*
 * Puts texts into two members, a notification box and a message window, that become children of
 * the area's parent rather than of the area. Attach moves both to a new SmartComponent parent, and
 * the show methods do nothing without one. UpdateAfterChildrenLoading copies the area's style to
 * the box and records the font height as a share of the parent's width, from which
 * ShowInNotification rescales font and bounds at each text.
 */
#include "widgets/messages/MessageManager.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "core/CException.h"
#include "widgets/messages/MessageManagerControlled.h"

#include <algorithm>
#include <memory>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kLocation = "widgets/MessageManager";
constexpr const char* kTopLevelSuffix = "_TopLevel";
constexpr const char* kNotifSuffix = "_Notif";
constexpr int kWindowWidthPadding = 40;
constexpr int kWindowHeightPadding = 46;
} // namespace

MessageManager::MessageManager(const std::string& name)
    : SmartComponent(name), ISmartComponentListener(name), mName(name), mTopLevel(name + kTopLevelSuffix, true, false),
      mNotif(name + kNotifSuffix)
{
    using TextSlot = DeclarativeUI::Slot<void(const std::string&)>;
    RegisterSlot("show-msg-window", DeclarativeUI::kSignalString,
                 TextSlot([this](const std::string& text) { ShowMessageWindow(text); }));
    RegisterSlot("show-msg-notif", DeclarativeUI::kSignalString,
                 TextSlot([this](const std::string& text) { ShowMessage(text); }));
    // The area itself lets clicks through to what lies under it; children of its own could still
    // take them.
    setInterceptsMouseClicks(false, true);
}

MessageManager::~MessageManager()
{
    // Stopped here, while the members that the callback uses still exist.
    stopTimer();
}

std::unique_ptr<MessageManager> MessageManager::Create(const Ground::XmlNode& node, const std::string& name,
                                                       const DeclarativeUI::UIBuildContext& context)
{
    std::unique_ptr<MessageManager> area;
    if (node.first_node(DeclarativeUI::kMultipleParamsElement) != nullptr)
    {
        const DeclarativeUI::ParametersAttributes parameters =
            DeclarativeUI::GetParametersAttributes(node, name, context);
        area = std::make_unique<MessageManagerControlled>(name, context.mGenerator, parameters.mParamIds);
    }
    else
        area = std::make_unique<MessageManager>(name);
    SmartComponent::GetSmartComponentAttribute(node, *area, context);
    return area;
}

void MessageManager::parentHierarchyChanged()
{
    SmartComponent::parentHierarchyChanged();
    Attach();
}

void MessageManager::Attach()
{
    auto* parent = dynamic_cast<DeclarativeUI::SmartComponent*>(getParentComponent());
    // JUCE also reports changes further up the hierarchy, so the parent is often the same one. A
    // parent that is no SmartComponent leaves the last attachment in place.
    if (parent == nullptr || parent == mParentComponent)
        return;
    // Keeps the font's pixel height across the move: 0.02 of a width of 800 is 16, and under a
    // parent 400 wide the ratio becomes 0.04, again 16.
    if (mParentComponent != nullptr && parent->getWidth() != 0)
        mFontRatio =
            mFontRatio * static_cast<float>(mParentComponent->getWidth()) / static_cast<float>(parent->getWidth());
    mParentComponent = parent;
    parent->addAndMakeVisible(mTopLevel, -1);
    // Added without being made visible, so the box stays hidden until its first text.
    parent->addChildComponent(mNotif, -1);
    mTopLevel.UpdateAfterChildrenLoading();
}

void MessageManager::UpdateAfterChildrenLoading()
{
    Attach();
    if (mParentComponent == nullptr)
        throw CException("The parent component of toplevel " + mName + " should be a smartcomponent", kLocation,
                         __LINE__);
    mTopLevel.setAlwaysOnTop(true);
    mNotif.setAlwaysOnTop(true);
    mNotif.SetBackgroundColour(GetBackgroundColour());
    mNotif.SetTextColour(GetTextColour());
    mNotif.SetJustification(GetJustification());
    mNotif.SetFont(GetFont());
    const int parentWidth = mParentComponent->getWidth();
    // A font height of 16 in a parent 800 wide gives 0.02; a zero width gives 0 instead of a
    // division by zero.
    mFontRatio = parentWidth != 0 ? GetFont().getHeight() / static_cast<float>(parentWidth) : 0.0f;
}

void MessageManager::ShowInNotification(const std::string& text)
{
    if (mParentComponent == nullptr)
        return;
    mTopLevel.SetText(text);
    mNotif.SetText(text);
    juce::Font font = GetFont();
    const float height = static_cast<float>(mParentComponent->getWidth()) * mFontRatio;
    // With a ratio of 0.02 and a parent now 1200 wide, the height is 24; against an own font
    // height of 16 the bounds grow by 1.5, and an x of 100 becomes 150.
    const float ratio = font.getHeight() > 0.0f ? height / font.getHeight() : 1.0f;
    font.setHeight(height);
    mNotif.SetFont(font);
    mNotif.setBounds(static_cast<int>(static_cast<float>(getX()) * ratio),
                     static_cast<int>(static_cast<float>(getY()) * ratio),
                     static_cast<int>(static_cast<float>(getWidth()) * ratio),
                     static_cast<int>(static_cast<float>(getHeight()) * ratio));
    mNotif.setVisible(true);
    mNotif.repaint();
}

void MessageManager::ShowMessage(const std::string& text)
{
    if (mParentComponent == nullptr)
        return;
    ShowInNotification(text);
    // The timerCallback of this class hides the box, so a tick still pending would take the new
    // text away.
    stopTimer();
}

void MessageManager::ShowMessageWindow(const std::string& text)
{
    if (mParentComponent == nullptr)
        return;
    mTopLevel.SetText(text);
    mNotif.SetText(text);
    // Measured in the box's font: 200 pixels of text give a width of 240, capped at the parent's
    // width. A font height of 16 gives a window height of 62.
    const int textWidth = mNotif.GetFont().getStringWidth(juce::String(text));
    const int width = std::min(mParentComponent->getWidth(), textWidth + kWindowWidthPadding);
    const int height = static_cast<int>(GetFont().getHeight()) + kWindowHeightPadding;
    mTopLevel.centreWithSize(width, height);
    mTopLevel.SetBackgroundDimmed(true);
    mTopLevel.OpenComponent("");
}

void MessageManager::timerCallback()
{
    // JUCE timers repeat until stopped, and hiding needs a single tick.
    stopTimer();
    mNotif.setVisible(false);
}

void MessageManager::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    mTopLevel.onSmartComponentClicked(component, event);
}
} // namespace Quindel::JuceQuindelLib
