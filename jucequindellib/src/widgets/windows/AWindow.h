#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/windows/ATopLevelComponent.h"

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
class Button;

// A popup with a title bar: a band across the top with the title centred in
// it, a separator line under it and a close button at its right end. The band
// keeps its share of the window's height when the window is resized.
class AWindow : public ATopLevelComponent
{
public:
    // The height of the title bar when the element gives none.
    static constexpr int kDefaultTitleHeight = 26;

    // Throws CException when the icon font of the close button is missing.
    AWindow(const juce::String& name, const std::string& title, int titleHeight);
    ~AWindow() override;

    // The factory of "window": "window-title" is required, "title-height" is
    // an expression over the build's constants.
    static std::unique_ptr<AWindow> Create(const Ground::XmlNode& node, const std::string& name,
                                           const DeclarativeUI::UIBuildContext& context);

    // Places the close button in the title bar and keeps the bar's share of
    // the window's height.
    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    // A close button deleted with the window's children is forgotten.
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    const std::string& GetTitle() const { return mTitle; }
    int GetTitleHeight() const { return mTitleHeight; }
    float GetTitleRatio() const { return mTitleRatio; }
    // Null once the button was deleted with the window's children.
    Button* GetCloseButton() const { return mCloseButton; }

private:
    std::string mTitle;
    int mTitleHeight;
    float mTitleRatio = 0.0f;
    // Held here until the window registers it as its smart child, which then
    // owns it.
    std::unique_ptr<Button> mUnregisteredCloseButton;
    Button* mCloseButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AWindow)
};
} // namespace Quindel::JuceQuindelLib
