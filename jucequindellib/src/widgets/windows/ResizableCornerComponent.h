#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/windows/ResizeLimits.h"

#include <memory>
#include <optional>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The handle in the bottom-right corner of a panel that resizes the panel
// (its parent) by dragging: freely, only vertically, or keeping the panel's
// shape, within limits that grow with the panel against its size at load and
// never below the bottom of the screens' user area. It stays in the panel's
// bottom-right corner.
class ResizableCornerComponent : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr const char* kTimingLabel = "Reload Cache after ResizableCornerComponent change";

    // The minimum and maximum sizes are in pixels of the panel at load; no
    // maximum height: only the screen limits it.
    ResizableCornerComponent(const std::string& name, bool uniform, bool vertical, int minWidth, int minHeight,
                             std::optional<int> maxHeight);
    ~ResizableCornerComponent() override;

    // The factory of "resizablecornercomponent"; it reads only the element's
    // own attributes.
    static std::unique_ptr<ResizableCornerComponent> Create(const Ground::XmlNode& node, const std::string& name,
                                                            const DeclarativeUI::UIBuildContext& context);

    // The press: remembers the panel's bounds and works out the limits.
    void BeginResize();
    // The drag, by the distances from the press.
    void ResizeBy(int dx, int dy);

    const ResizeLimits& GetLimits() const { return mLimits; }
    // The screen y where the screens' user area ends; unset: asked of the desktop.
    void SetScreenBottom(std::optional<int> bottom) { mScreenBottom = bottom; }

    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override {}
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

private:
    DeclarativeUI::SmartComponent* GetPanel() const;
    int GetScreenBottom() const;

    juce::Rectangle<int> mRemembered;
    bool mUniform;
    bool mVertical;
    int mMinWidth;
    int mMinHeight;
    std::optional<int> mMaxHeight;
    int mReferenceWidth = 0;
    ResizeLimits mLimits;
    std::optional<int> mScreenBottom;
    // The panel listened to since the load.
    DeclarativeUI::SmartComponent* mListenedPanel = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ResizableCornerComponent)
};
} // namespace Quindel::JuceQuindelLib
