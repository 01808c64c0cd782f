#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// A popup shown centred above its parent over a full-parent panel that
// catches the clicks beside it and can dim the interface. A click on the
// panel and the escape key close it, each when its flag is set.
class ATopLevelComponent : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    ATopLevelComponent(const juce::String& name, bool closeOnClick, bool closeOnEscape);
    ~ATopLevelComponent() override;

    // The factory of "toplevel".
    static std::unique_ptr<ATopLevelComponent> Create(const Ground::XmlNode& node, const std::string& name,
                                                      const DeclarativeUI::UIBuildContext& context);

    // Black at half alpha, or fully transparent.
    void SetBackgroundDimmed(bool dimmed);

    // Keeps the parent, which must be a SmartComponent, listens to it and puts
    // the panel into it. Throws CException otherwise.
    void UpdateAfterChildrenLoading() override;
    void OpenComponent(const std::string& text) override;
    void CloseComponent(const std::string& text) override;
    bool keyPressed(const juce::KeyPress& key) override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    DeclarativeUI::SmartComponent& GetTransparentPanel() { return mTransparentPanel; }
    DeclarativeUI::SmartComponent* GetParentSmartComponent() const { return mParentComponent; }

private:
    DeclarativeUI::SmartComponent mTransparentPanel;
    DeclarativeUI::SmartComponent* mParentComponent = nullptr;
    bool mCloseOnClick;
    bool mCloseOnEscape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ATopLevelComponent)
};
} // namespace Quindel::JuceQuindelLib
