/*
 * Stacks smart components vertically and keeps track of which are shown. Items are either adopted
 * from loaded children by name or handed over through AddItem and AddItems, and Detach releases
 * both kinds. In fit mode a resized, shown or hidden item leads to ReorganizeToFit, which restacks
 * from that item down and sets the list's height; mReorganizing keeps the callbacks this causes
 * from starting another pass.
 */
#include "widgets/groups/SCList.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"

#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kListenerSuffix = "_Listener";
constexpr const char* kItemInfix = "_Item_";
constexpr const char* kCleanSuffix = "_Clean";

constexpr const char* kFitOnChildResize = "fit-on-child-resize";
constexpr const char* kAllowEmptySelection = "allow-empty-selection";
constexpr const char* kMultiSelectOrder = "multi-select-order";
constexpr const char* kActiveColour = "active-color";

using DeclarativeUI::SmartComponent;

int Bottom(const SmartComponent* component)
{
    return component == nullptr ? 0 : component->getBottom();
}
} // namespace

SCList::SCList(const std::string& name) : SmartComponent(name), ISmartComponentListener(name + kListenerSuffix)
{
    setWantsKeyboardFocus(true);
    RegisterSignal(kLastActiveSignal, DeclarativeUI::kSignalStringInt, &mLastActiveSignal);
    RegisterSignal(kCleanItemSignal, DeclarativeUI::kSignalStringInt, &mCleanItemSignal);
}

SCList::~SCList()
{
    for (SCListItem& item : mItems)
        Detach(item);
}

std::unique_ptr<SCList> SCList::Create(const Ground::XmlNode& element, const std::string& name,
                                       const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(element, context, element.name());
    auto list = std::make_unique<SCList>(name);
    if (reader.Has(kFitOnChildResize))
        list->SetFitOnChildResize(reader.Bool(kFitOnChildResize));
    if (reader.Has(kAllowEmptySelection))
        list->SetAllowEmptySelection(reader.Bool(kAllowEmptySelection));
    // True is stored as order 0 and false as order 1; without the attribute the default stays.
    if (reader.Has(kMultiSelectOrder))
        list->SetMultiSelectOrder(reader.Bool(kMultiSelectOrder) ? 0 : 1);
    if (reader.Has(kActiveColour))
        list->SetActiveColour(reader.Colour(kActiveColour));
    return list;
}

void SCList::UpdateAfterChildrenLoading()
{
    const std::string prefix = getName().toStdString() + kItemInfix;
    // Numbering starts at 1 and ends at the first gap: a list named L with L_Item_1, L_Item_2 and
    // L_Item_4 adopts two items.
    for (int k = 1;; ++k)
    {
        SmartComponent* child = GetChild(prefix + std::to_string(k), false);
        if (child == nullptr)
            break;
        // The empty last field marks an adopted item: the list points to it but does not own it.
        mItems.push_back(SCListItem{true, child, nullptr});
        ++mVisibleCount;
        Attach(*child);
    }
}

SmartComponent* SCList::GetCleanChild(SmartComponent* item)
{
    return item == nullptr ? nullptr : item->GetChild(item->getName().toStdString() + kCleanSuffix, false);
}

void SCList::Attach(SmartComponent& component)
{
    component.AddListener(this);
    if (SmartComponent* clean = GetCleanChild(&component))
        clean->AddListener(this);
}

void SCList::Detach(SCListItem& item)
{
    // Makes a second call on the same item harmless.
    if (item.mComponent == nullptr)
        return;
    item.mComponent->RemoveListener(this);
    if (SmartComponent* clean = GetCleanChild(item.mComponent))
        clean->RemoveListener(this);
    removeChildComponent(item.mComponent);
    // Destroys an owned component, so it has to follow the calls that still use the pointer. An
    // adopted one is only unhooked from the list.
    item.mOwned.reset();
    item.mComponent = nullptr;
}

int SCList::LastItemBottom() const
{
    return mItems.empty() ? 0 : Bottom(mItems.back().mComponent);
}

void SCList::AddItem(std::unique_ptr<SmartComponent> component, bool visible)
{
    if (component == nullptr)
    {
        CSingleton<CLog>::GetInstance()->LogWarning(Ground::kGuiLog, "Attemp to insert a nullptr in SCList ",
                                                    GetListenerName());
        return;
    }
    // The reference stays valid after the pointer moves into mItems, because the object itself
    // does not move.
    SmartComponent& added = *component;
    added.setBounds(0, LastItemBottom(), getWidth(), added.getHeight());
    added.setVisible(visible);
    addChildComponent(added, -1);
    mItems.push_back(SCListItem{visible, &added, std::move(component)});
    added.AddListener(this);
    // Only ever grows the list; a hidden item or one that already fits leaves the height alone.
    if (mFitOnChildResize && visible && added.getBottom() > getHeight())
        setSize(getWidth(), added.getBottom());
}

void SCList::AddItems(std::vector<std::unique_ptr<SmartComponent>>& components)
{
    // The pointers must not be null. Each item is placed under the one before it, and unlike
    // AddItem this leaves the list's own height to the caller.
    for (std::unique_ptr<SmartComponent>& component : components)
    {
        SmartComponent& added = *component;
        added.setBounds(0, LastItemBottom(), getWidth(), added.getHeight());
        addChildComponent(added, -1);
        added.setVisible(true);
        added.AddListener(this);
        mItems.push_back(SCListItem{true, &added, std::move(component)});
    }
    components.clear();
}

void SCList::RemoveLastItems(bool resize, int count)
{
    // A negative count removes everything, and a count above the size stops at the empty list.
    // Removing 2 of 5 items leaves the first 3.
    for (int removed = 0; (count < 0 || removed < count) && !mItems.empty(); ++removed)
    {
        Detach(mItems.back());
        mItems.pop_back();
    }
    if (resize)
        setSize(getWidth(), LastItemBottom());
}

void SCList::ClearItems()
{
    for (SCListItem& item : mItems)
        Detach(item);
    mItems.clear();
    mSelection.clear();
}

void SCList::SetItemShown(SmartComponent* component, bool shown)
{
    for (std::size_t index = 0; index < mItems.size(); ++index)
    {
        SCListItem& item = mItems[index];
        if (item.mComponent != component)
            continue;
        // Compared before the flag is overwritten, so setting the same state again causes no
        // restacking.
        const bool changed = item.mShown != shown;
        item.mShown = shown;
        component->setVisible(shown);
        if (mFitOnChildResize && changed)
            ReorganizeToFit(static_cast<int>(index));
    }
}

// Stacks the shown items from index on, starting at the bottom of the item before it. With heights
// 20, 30 and 40, hiding item 1 starts at y 20, skips it, moves item 2 from 50 to 20 and sets the
// list height to 60.
void SCList::ReorganizeToFit(int index)
{
    if (mReorganizing || index < 0)
        return;
    mReorganizing = true;
    mVisibleCount = 0;
    int y = 0;
    const int count = GetItemCount();
    if (index >= 1)
    {
        if (index - 1 >= count || mItems[static_cast<std::size_t>(index - 1)].mComponent == nullptr)
        {
            CSingleton<CLog>::GetInstance()->LogError(
                Ground::kGuiLog, "SCList: ReorganizeToFit called with invalid index ", index, " (size = ", count, ")");
            // The guard must be released on this path too, or no later call would do anything.
            mReorganizing = false;
            return;
        }
        y = mItems[static_cast<std::size_t>(index - 1)].mComponent->getBottom();
    }
    for (int i = index; i < count; ++i)
    {
        const SCListItem& item = mItems[static_cast<std::size_t>(i)];
        if (item.mComponent == nullptr || !item.mShown || !item.mComponent->isVisible())
            continue;
        ++mVisibleCount;
        if (item.mComponent->getY() != y)
            item.mComponent->setTopLeftPosition(item.mComponent->getX(), y);
        y = item.mComponent->getBottom();
    }
    setSize(getWidth(), y);
    mReorganizing = false;
}

void SCList::ResizeChildren()
{
    if (!mFitOnChildResize)
    {
        SmartComponent::ResizeChildren();
        return;
    }
    // Items take the list's width but keep their own height, as the heights decide the stacking.
    for (const SCListItem& item : mItems)
        if (item.mComponent != nullptr)
            item.mComponent->setSize(getWidth(), item.mComponent->getHeight());
    UpdateDrawablesBounds();
    mHeightChanged(getHeight());
    mWidthChanged(getWidth());
}

void SCList::onSmartComponentResized(SmartComponent* component)
{
    if (component == nullptr || !mFitOnChildResize || mReorganizing)
        return;
    // Clean children are listened to as well, but they match no item and so move nothing.
    for (std::size_t index = 0; index < mItems.size(); ++index)
        if (mItems[index].mComponent == component)
        {
            ReorganizeToFit(static_cast<int>(index));
            return;
        }
}

bool SCList::canSmartComponentBeVisible(SmartComponent* component, bool visible)
{
    // Asked before the change happens, so isVisible still gives the old state and only a real
    // change is counted. The list never refuses.
    if (component != nullptr && visible != component->isVisible())
        mVisibleCount += visible ? 1 : -1;
    return true;
}

SmartComponent* SCList::GetItemComponent(unsigned index) const
{
    if (index >= mItems.size())
        throw std::out_of_range("SCList item index " + std::to_string(index) + " of " + std::to_string(mItems.size()));
    return mItems[index].mComponent;
}

int SCList::GetNavigableCount() const
{
    // Removing items does not lower mVisibleCount, so the result is capped: a count of 5 with 3
    // items left gives 3.
    return std::min(mVisibleCount, GetItemCount());
}

bool SCList::IsItemShown(int index) const
{
    // The index test comes first, so a bad index yields false without touching the vector.
    return IsItemIndex(index) && mItems[static_cast<std::size_t>(index)].mShown;
}

bool SCList::IsItemIndex(int index) const
{
    return index >= 0 && index < GetItemCount();
}
} // namespace Quindel::JuceQuindelLib
