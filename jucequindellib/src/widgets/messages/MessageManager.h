#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/windows/ATopLevelComponent.h"

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The window's message area: a notification box laid over its parent at the
// area's own bounds, and a message window centred in the parent over a dimmed
// panel. The tooltip managers show their texts in the notification box.
class MessageManager : public DeclarativeUI::SmartComponent,
                       public DeclarativeUI::ISmartComponentListener,
                       public juce::Timer
{
public:
    explicit MessageManager(const std::string& name);
    ~MessageManager() override;

    // The factory of the shared element "messagemanager": a bound area when
    // the element has "multiple_params" children.
    static std::unique_ptr<MessageManager> Create(const Ground::XmlNode& node, const std::string& name,
                                                  const DeclarativeUI::UIBuildContext& context);

    void parentHierarchyChanged() override;
    // Throws CException when the area has no SmartComponent parent.
    void UpdateAfterChildrenLoading() override;
    // Shows the text in the notification box (nothing before the area has a
    // parent) and stops the timer.
    virtual void ShowMessage(const std::string& text);
    void ShowMessageWindow(const std::string& text);
    // Hides the notification box at once.
    void HideNotification() { timerCallback(); }
    void timerCallback() override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    DeclarativeUI::SmartComponent& GetNotification() { return mNotif; }
    ATopLevelComponent& GetMessageWindow() { return mTopLevel; }

protected:
    // Sets both texts, scales the font with the parent and shows the box.
    void ShowInNotification(const std::string& text);

private:
    void Attach();

    std::string mName;
    float mFontRatio = 0.0f;
    ATopLevelComponent mTopLevel;
    DeclarativeUI::SmartComponent mNotif;
    // The parent may go before the area (the builder owns the area, the tree
    // the parent): once it is gone the area shows nothing.
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mParentComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MessageManager)
};
} // namespace Quindel::JuceQuindelLib
