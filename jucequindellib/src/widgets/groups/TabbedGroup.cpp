/*
 * Keeps a set of controller buttons and their pages in step. AddPage builds the entries and
 * listens to their components; clicks, mouse entries, slots and direct calls then lead to
 * SetActivePage or, while there is exactly one entry, to SetSingleToggleState. These set the
 * toggles, open and close the pages and send the signals last. The entries are plain pointers, so
 * mListened records which components still have this group as a listener, and the deletion of one
 * of them empties the whole group.
 */
#include "widgets/groups/TabbedGroup.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "Ground/LibraryLog.h"
#include "core/CException.h"
#include "widgets/buttons/Button.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kTabbedGroupLocation = "widgets/groups/TabbedGroup";

using DeclarativeUI::SmartComponent;
using VoidSlot = DeclarativeUI::Slot<void()>;
using IntSlot = DeclarativeUI::Slot<void(int)>;

// This helper and the three after it skip null, so an entry may lack its controller or its page,
// and the off component may be absent.
void SetToggle(Button* controller, bool on)
{
    if (controller != nullptr)
        controller->SetToggleState(on);
}

void Open(SmartComponent* component)
{
    if (component != nullptr)
        component->OpenComponent("");
}

void Close(SmartComponent* component)
{
    if (component != nullptr)
        component->CloseComponent("");
}

void OpenOrClose(SmartComponent* component, bool open)
{
    if (component != nullptr)
        component->OpenOrClose(open ? 1 : 0);
}
} // namespace

TabbedGroup::TabbedGroup(const std::string& name, bool selectOnMouseEntry)
    : ISmartComponentListener(name), mSelectOnMouseEntry(selectOnMouseEntry)
{
    using DeclarativeUI::kSignalInt;
    using DeclarativeUI::kSignalVoid;
    // The signals are registered by the address of members and the slots capture this, so both are
    // tied to this one object.
    RegisterSignal("SwitchVisible", kSignalInt, &mSwitchVisible);
    RegisterSignal("ChangeFinished", kSignalVoid, &mChangeFinished);
    RegisterSignal("ChangeFinishedForComponent", kSignalInt, &mChangeFinishedForComponent);
    RegisterSlot("AllVisible", kSignalVoid, VoidSlot([this] { ShowAll(); }));
    // The call inside the lambda is virtual, so a signal reaches the override of a derived group.
    RegisterSlot("SetActive", kSignalInt,
                 IntSlot([this](int index) { RunFromSignal([this, index] { SetActivePage(index); }); }));
}

TabbedGroup::~TabbedGroup()
{
    // The set must hold living components only. One that is being deleted has to leave it first,
    // through Forget or onSmartComponentDeleted, or this loop would call into a destroyed object.
    for (SmartComponent* component : mListened)
        component->RemoveListener(this);
}

// The component must not be null; AddPage tests each pointer before passing it on.
void TabbedGroup::Listen(SmartComponent* component)
{
    component->AddListener(this);
    mListened.insert(component);
}

SmartComponent* TabbedGroup::PageAt(int index) const
{
    // The bounds are compared as signed numbers, so -1 gives null instead of wrapping to a huge
    // index. A valid entry also gives null when it was added without a page.
    return index >= 0 && index < static_cast<int>(mPages.size()) ? mPages[static_cast<std::size_t>(index)].mPage
                                                                 : nullptr;
}

SmartComponent* TabbedGroup::VisiblePage() const
{
    if (mComponentOff != nullptr && mComponentOff->isVisible())
        return mComponentOff;
    for (const Page& page : mPages)
        if (page.mPage != nullptr && page.mPage->isVisible())
            return page.mPage;
    return nullptr;
}

void TabbedGroup::RegisterPageSlots(int index)
{
    const std::string number = std::to_string(index);
    // HidePage logs a wrong index itself and can be called directly, whereas SetActivePage throws
    // and therefore needs RunFromSignal around it.
    RegisterSlot("HidePage_" + number, DeclarativeUI::kSignalVoid, VoidSlot([this, index] { HidePage(index); }));
    RegisterSlot("SetActivePage_" + number, DeclarativeUI::kSignalVoid,
                 VoidSlot([this, index] { RunFromSignal([this, index] { SetActivePage(index); }); }));
}

void TabbedGroup::RunFromSignal(const std::function<void()>& change) const
{
    try
    {
        // Only a CException is caught here; other exception types pass through to the emitter.
        change();
    }
    catch (const CException& exception)
    {
        Ground::Log().LogError(Ground::kGuiLog, exception.what());
    }
}

void TabbedGroup::AddPage(Button* controller, SmartComponent* page, SmartComponent* off)
{
    mPages.push_back({controller, page});
    const int index = static_cast<int>(mPages.size()) - 1;
    RegisterPageSlots(index);
    if (controller != nullptr)
    {
        Listen(controller);
        controller->SetToggleState(index == 0);
    }
    if (page != nullptr)
    {
        Listen(page);
        page->OpenOrClose(index == 0 ? 1 : 0);
    }
    if (mComponentOff != nullptr)
        throw CException("Cannot add another connection when using a tabbed group controlled by one toggle for "
                         "component " +
                             GetListenerName(),
                         kTabbedGroupLocation, __LINE__);
    if (off != nullptr)
    {
        // The off component takes slot number 1 beside the page's 0. SetActivePage_1 thus switches
        // the page on and SetActivePage_0 switches it off. Its visibility is left as it is until
        // the first switch.
        mComponentOff = off;
        Listen(off);
        RegisterPageSlots(1);
    }
}

void TabbedGroup::SetActivePage(int index)
{
    if (IsSingleToggle())
    {
        // With a single entry no index is out of range: 1 and above switch on, while 0 and
        // negative values switch off.
        SetSingleToggleState(index > 0);
        return;
    }
    // Tested before anything changes, so a throwing call leaves the toggles and pages as they
    // were.
    if (index < 0 || index >= static_cast<int>(mPages.size()))
        throw CException("Idx " + std::to_string(index) + " not valid for tabbed button group " + GetListenerName(),
                         kTabbedGroupLocation, __LINE__);
    // The other entries are closed before the chosen one opens, so a page or controller shared by
    // two entries ends up shown or on.
    for (std::size_t other = 0; other < mPages.size(); ++other)
        if (static_cast<int>(other) != index)
        {
            SetToggle(mPages[other].mController, false);
            Close(mPages[other].mPage);
        }
    const Page& shown = mPages[static_cast<std::size_t>(index)];
    SetToggle(shown.mController, true);
    Open(shown.mPage);
    // Sent once the toggles and pages are set, so handlers see the finished change.
    mSwitchVisible(index);
    mChangeFinishedForComponent(index);
}

void TabbedGroup::SetActiveComponent(SmartComponent* page)
{
    if (IsSingleToggle())
    {
        // The single-entry switch is handled before mSetActiveOnShow is looked at, so that flag
        // affects only groups with several pages.
        SetSingleToggleState(page != mComponentOff);
        return;
    }
    if (!mSetActiveOnShow)
        return;
    for (std::size_t index = 0; index < mPages.size(); ++index)
        if (mPages[index].mPage == page)
            TabbedGroup::SetActivePage(static_cast<int>(index));
}

void TabbedGroup::OnControllerActivated(SmartComponent* component)
{
    // The group listens to pages as well as controllers, so mouse entry can report a component
    // that is no button; the cast filters those out.
    auto* button = dynamic_cast<Button*>(component);
    if (button == nullptr)
        return;
    if (IsSingleToggle())
    {
        // The switch follows the state the button reports and does not invert it here.
        SetSingleToggleState(button->GetToggleState());
        return;
    }
    for (std::size_t index = 0; index < mPages.size(); ++index)
        if (mPages[index].mController == button)
            TabbedGroup::SetActivePage(static_cast<int>(index));
}

// Sends mChangeFinished, which carries no index, in place of the two indexed signals of
// SetActivePage. An emptied group has no front entry, hence the test before it is used.
void TabbedGroup::SetSingleToggleState(bool on)
{
    OpenOrClose(mComponentOff, !on);
    if (!mPages.empty())
    {
        SetToggle(mPages.front().mController, on);
        OpenOrClose(mPages.front().mPage, on);
    }
    mChangeFinished();
}

void TabbedGroup::HidePage(int index)
{
    if (index < 0 || index >= static_cast<int>(mPages.size()))
    {
        Ground::Log().LogError(Ground::kGuiLog, "Inavlid index for TabbedGroup::HidePage ", "\n[LOG] ## ", "inIdx",
                               " = ", index, "\n[LOG] ## ", "mName", " = ", GetListenerName());
        return;
    }
    // The toggle state is kept and no signal is sent, so hiding the active page does not select
    // another.
    Close(mPages[static_cast<std::size_t>(index)].mController);
    Close(mPages[static_cast<std::size_t>(index)].mPage);
}

// The off component is not part of mPages and keeps its visibility.
void TabbedGroup::ShowAll()
{
    for (const Page& page : mPages)
    {
        Open(page.mController);
        Open(page.mPage);
    }
}

void TabbedGroup::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    // In mouse-entry mode the page was already chosen on entering, so clicks are ignored.
    if (mSelectOnMouseEntry)
        return;
    for (const Page& page : mPages)
        if (page.mController == component)
        {
            // OnControllerActivated searches the entries itself, so one call is enough even when
            // several entries share the controller.
            OnControllerActivated(component);
            return;
        }
}

void TabbedGroup::onSmartComponentMouseEnter(SmartComponent* component, const juce::MouseEvent&)
{
    if (mSelectOnMouseEntry)
        OnControllerActivated(component);
}

void TabbedGroup::onSmartComponentDeleted(SmartComponent* component)
{
    // The survivors must not keep a listener that no longer knows them.
    for (SmartComponent* listened : mListened)
        if (listened != component)
            listened->RemoveListener(this);
    // The whole group is dropped, not just the entry concerned. The slots stay registered; with no
    // entries left, a later SetActivePage_0 throws inside RunFromSignal and is logged.
    mListened.clear();
    mPages.clear();
    mComponentOff = nullptr;
}
} // namespace Quindel::JuceQuindelLib
