#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Layouts/LayoutAttribute.h"
#include "DeclarativeUI/Layouts/ScreenBottom.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/Slots.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Places the items of a root component one after another along one axis,
// without gaps: free or missing room is shared among the flexible items in
// proportion to their lengths, fixed items keep their size and keep-ratio
// items follow the layout's cross size. It watches the root and the items and
// resizes the root to what the items need; the slots "resizelayout" and
// "resize-end" ask it to do so.
class Layout : public DeclarativeUI::ISmartComponentListener, public DeclarativeUI::Slots
{
public:
    Layout(const std::string& name, LayoutAttribute attribute);
    ~Layout() override;

    // The factory of "layout".
    static std::unique_ptr<Layout> Create(const Ground::XmlNode& node, const std::string& name,
                                          const DeclarativeUI::UIBuildContext& context);
    // Reads a layout element; every failure throws CException.
    static LayoutAttribute GetLayoutAttribute(const Ground::XmlNode& node, const std::string& name,
                                              const DeclarativeUI::UIBuildContext& context);

    // Recomputes the items' lengths from the root's size and places them.
    virtual void Relayout(bool fillCrossAxis);
    // Sizes the root from the items' current sizes.
    virtual void UpdateSizeForComponent(DeclarativeUI::SmartComponent* component);
    virtual void SetChildBounds(DeclarativeUI::SmartComponent& component, int x, int y, int width, int height);
    virtual void SetLayoutSize(int width, int height);
    virtual int GetLayoutHeight();
    virtual int GetLayoutWidth();

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override {}
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    bool canSmartComponentBeVisible(DeclarativeUI::SmartComponent* component, bool visible) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void InitAfterAllGUILoaded() override;

    DeclarativeUI::SmartComponent* GetRoot() const { return mRoot; }
    const std::vector<LayoutItem>& GetItems() const { return mItems; }
    // Where fit-to-screen finds the bottom of the screen.
    void SetScreenBottomSource(ScreenBottomSource source) { mScreenBottom = std::move(source); }

protected:
    // The sum of the visible items' lengths, limited by the screen when it fits to it.
    float GetTotalLength() const;
    int MainSize(const juce::Component& component) const;
    int CrossSize(const juce::Component& component) const;
    // Stores the bounds in the root as fractions, then applies them.
    void PlaceChild(DeclarativeUI::SmartComponent& component, int position, int mainSize, int crossSize);
    // The index of the item of that component, or -1.
    int FindItem(const DeclarativeUI::SmartComponent* component) const;
    // The index of the first item whose component has that name, or -1.
    int FindItemByName(const juce::String& name) const;
    bool IsMainAxisFixed() const;
    // The room below the root on screen; none without a display.
    std::optional<int> GetScreenRoom() const;
    void ForgetComponents();
    // "update width of layout " (or height) with the position reached by adding the item.
    void LogItemAdded(int level, int position, const DeclarativeUI::SmartComponent& item) const;

    bool mInitialising = false;
    bool mHorizontal;
    std::int32_t mFixedHeight;
    std::int32_t mFixedWidth;
    bool mListenComponents;
    bool mRelayouting = false;
    bool mUpdatingSize = false;
    bool mFitToScreen;
    DeclarativeUI::SmartComponent* mRoot;
    std::vector<LayoutItem> mItems;
    DeclarativeUI::ILayoutPageGroup* mTabbedGroup;

private:
    void ResizeItem(LayoutItem& item);
    // Takes an item's growth from the others in proportion to their lengths.
    void RedistributeFixedAxis(LayoutItem& item, float newLength);
    void OnResizeEnd(int index);

    ScreenBottomSource mScreenBottom = GetDisplaysUserAreaBottom;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Layout)
};
} // namespace Quindel::JuceQuindelLib
