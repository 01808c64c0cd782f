/*
 * Keeps a root component and its items in step: it listens to all of them and answers a resize of
 * either side by adjusting the other. A root resize relays the items and then either records the
 * new fixed size or sets the root to the items' total; an item resize goes through ResizeItem. The
 * flags mRelayouting and mUpdatingSize keep the layout's own size changes from being taken for new
 * requests. InitAfterAllGUILoaded must run once the components have their sizes, since it takes
 * the starting lengths from them. When a component is deleted, the layout lets go of all of them.
 */
#include "DeclarativeUI/Layouts/Layout.h"

#include "DeclarativeUI/Components/BrowserLauncher.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Signals/SignalConnector.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "Log/CLog.h"
#include "core/CException.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kLayoutLocation = "DeclarativeUI/Layouts/Layout";
constexpr const char* kResizeLayoutSlot = "resizelayout";
constexpr const char* kResizeEndSlot = "resize-end";
constexpr const char* kChangeFinishedSignal = "ChangeFinishedForComponent";
} // namespace

using DeclarativeUI::SmartComponent;

Layout::Layout(const std::string& name, LayoutAttribute attribute)
    : ISmartComponentListener(name), mHorizontal(attribute.mHorizontal), mFixedHeight(attribute.mFixedHeight),
      mFixedWidth(attribute.mFixedWidth), mListenComponents(attribute.mListenComponents),
      mFitToScreen(attribute.mFitToScreen), mRoot(attribute.mRoot), mItems(std::move(attribute.mItems)),
      mTabbedGroup(attribute.mTabbedGroup)
{
    for (const LayoutItem& item : mItems)
    {
        // The layout places its items; the root's proportional resizing must leave them alone.
        item.mComponent->SetIsResizing(false);
        item.mComponent->AddListener(this);
    }
    if (mRoot != nullptr)
        mRoot->AddListener(this);
    using VoidSlot = DeclarativeUI::Slot<void()>;
    using IntSlot = DeclarativeUI::Slot<void(int)>;
    // The slots capture this and call the virtual method when they fire, so a derived layout's own
    // sizing is used.
    RegisterSlot(kResizeLayoutSlot, DeclarativeUI::kSignalVoid, VoidSlot([this] { UpdateSizeForComponent(mRoot); }));
    RegisterSlot(kResizeEndSlot, DeclarativeUI::kSignalInt, IntSlot([this](int index) { OnResizeEnd(index); }));
}

Layout::~Layout()
{
    ForgetComponents();
}

std::unique_ptr<Layout> Layout::Create(const Ground::XmlNode& node, const std::string& name,
                                       const DeclarativeUI::UIBuildContext& context)
{
    return std::make_unique<Layout>(name, GetLayoutAttribute(node, name, context));
}

// Unregisters before dropping the pointers, because the list is the only record of where the
// layout is registered. A second call finds nothing left, so the destructor may follow a deletion
// notice.
void Layout::ForgetComponents()
{
    for (const LayoutItem& item : mItems)
        item.mComponent->RemoveListener(this);
    if (mRoot != nullptr)
        mRoot->RemoveListener(this);
    mItems.clear();
    mRoot = nullptr;
}

void Layout::InitAfterAllGUILoaded()
{
    // Holds for the whole method and is restored on each way out, the exception below included.
    // AnimatedLayout reads it to place items without sliding.
    const juce::ScopedValueSetter<bool> initialising(mInitialising, true);
    if (mTabbedGroup != nullptr)
    {
        DeclarativeUI::SignalConnector connector(&mTabbedGroup->GetPageSignals(), this);
        if (!connector.Connect(kChangeFinishedSignal, kResizeEndSlot))
            throw CException(std::string("Cannot connect signal ") + kChangeFinishedSignal +
                                 " from TabbedGroup to slot " + kResizeEndSlot + " from Layout",
                             kLayoutLocation, __LINE__);
    }
    // Replaces the lengths taken while the XML was read with the components' current sizes; the
    // total below is built from these.
    for (LayoutItem& item : mItems)
        item.mLength = static_cast<float>(MainSize(*item.mComponent));
    if (mRoot == nullptr)
        return;
    const int main = static_cast<int>(GetTotalLength());
    if (mHorizontal)
        mRoot->setSize(main, mRoot->getHeight());
    else
        mRoot->setSize(mRoot->getWidth(), main);
    UpdateSizeForComponent(mRoot);
}

void Layout::OnResizeEnd(int index)
{
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= mItems.size())
    {
        // The tabbed group's page count need not match the items.
        CSingleton<CLog>::GetInstance()->LogError(Ground::kGuiLog, "Layout ", GetListenerName(), " has no item ", index,
                                                  " to resize, ignored");
        return;
    }
    UpdateSizeForComponent(mItems[static_cast<std::size_t>(index)].mComponent);
}

void Layout::onSmartComponentResized(SmartComponent* component)
{
    if (!mListenComponents || component == nullptr)
        return;
    // The root is handled before the guards for items, so its items are laid out again even when
    // the layout itself resized it.
    if (component == mRoot)
    {
        Relayout(true);
        // On a fixed axis the root's new size becomes the fixed size, and the root is not resized
        // to the items' total.
        if (mHorizontal && mFixedWidth >= 0)
        {
            mFixedWidth = mRoot->getWidth();
            return;
        }
        if (!mHorizontal && mFixedHeight >= 0)
        {
            mFixedHeight = mRoot->getHeight();
            return;
        }
        // setSize below can notify this method again. The nested call lays the items out and stops
        // here instead of resizing the root without end. The root is tested again because a
        // deletion during the relayout clears it.
        if (mUpdatingSize || mRoot == nullptr)
            return;
        const juce::ScopedValueSetter<bool> updating(mUpdatingSize, true);
        const int main = static_cast<int>(GetTotalLength());
        if (mHorizontal)
            mRoot->setSize(main, mRoot->getHeight());
        else
            mRoot->setSize(mRoot->getWidth(), main);
        return;
    }
    // While these flags are set, item sizes change by the layout's own doing; treating them as
    // requests would feed its results back into the lengths.
    if (mRelayouting || mUpdatingSize)
        return;
    const int index = FindItem(component);
    if (index >= 0)
        ResizeItem(mItems[static_cast<std::size_t>(index)]);
}

void Layout::ResizeItem(LayoutItem& item)
{
    SmartComponent* const component = item.mComponent;
    const auto newLength = static_cast<float>(MainSize(*component));
    // With a computed main axis the item just takes its new length and the root follows. With a
    // fixed one the total must stay, so the other items give or take the difference before all are
    // placed again.
    if (!IsMainAxisFixed())
    {
        item.mLength = newLength;
        UpdateSizeForComponent(component);
        return;
    }
    RedistributeFixedAxis(item, newLength);
    Relayout(false);
    UpdateSizeForComponent(component);
}

void Layout::RedistributeFixedAxis(LayoutItem& item, float newLength)
{
    float total = 0.0f;
    for (const LayoutItem& each : mItems)
        total += each.mLength;
    // The item can take at most the total less 1 and never goes below 0: of a total of 300, a
    // request for 400 becomes 299.
    newLength = std::max(std::min(newLength, total - 1.0f), 0.0f);
    const float oldLength = item.mLength;
    const float growth = newLength - oldLength;
    item.mLength += growth;
    const float others = total - oldLength;
    // With nothing left to the others there is nothing to take from them.
    if (others == 0.0f)
        return;
    // Growth and the others' sum are fixed before the loop, so the shares add up to the growth.
    // Example: lengths 100, 50 and 150, the first set to 160. The growth is 60 and the others sum
    // to 200, so they lose 15 and 45, giving 160, 35 and 105, again 300. A shrinking item has
    // negative growth and the others gain.
    for (LayoutItem& each : mItems)
        if (&each != &item)
            each.mLength -= each.mLength * growth / others;
}

// Treats a visibility request like a resize of that component, except with a tabbed group, where
// "resize-end" brings the layout up to date after a page change. The answer is true in both cases,
// so the layout never vetoes.
bool Layout::canSmartComponentBeVisible(SmartComponent* component, bool visible)
{
    if (mTabbedGroup == nullptr && mListenComponents)
        onSmartComponentResized(component);
    return true;
}

// Whichever component goes, root or item, the layout becomes inert: no root, no items and no
// registrations remain.
void Layout::onSmartComponentDeleted(SmartComponent* component)
{
    // Forgetting only the pointers would leave the survivors calling a
    // listener that may die before them.
    ForgetComponents();
}

// The point where derived layouts change how an item reaches its place; AnimatedLayout overrides
// it to slide.
void Layout::SetChildBounds(SmartComponent& component, int x, int y, int width, int height)
{
    component.setBounds(x, y, width, height);
}

void Layout::SetLayoutSize(int width, int height)
{
    if (mRoot != nullptr)
        mRoot->setSize(width, height);
}

int Layout::MainSize(const juce::Component& component) const
{
    return mHorizontal ? component.getWidth() : component.getHeight();
}

int Layout::CrossSize(const juce::Component& component) const
{
    return mHorizontal ? component.getHeight() : component.getWidth();
}

// 0 counts as fixed; only a negative value means that the size is computed from the items.
bool Layout::IsMainAxisFixed() const
{
    return mHorizontal ? mFixedWidth >= 0 : mFixedHeight >= 0;
}

int Layout::FindItem(const SmartComponent* component) const
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].mComponent == component)
            return static_cast<int>(i);
    return -1;
}

// With duplicate names the first item wins, so a later item of the same name gets the earlier
// one's index.
int Layout::FindItemByName(const juce::String& name) const
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].mComponent->getName() == name)
            return static_cast<int>(i);
    return -1;
}
} // namespace Quindel::JuceQuindelLib
