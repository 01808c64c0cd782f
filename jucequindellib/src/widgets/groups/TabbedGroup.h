#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Layouts/ILayoutPageGroup.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "DeclarativeUI/Signals/Signals.h"
#include "DeclarativeUI/Signals/Slots.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace DeclarativeUI
{
class SmartComponent;
}
class Button;

// Links controller buttons to pages (any components) so that one page shows
// at a time and the controllers' toggle states follow it. With a single
// page it is a two-state switch: the controller on shows the page, off shows
// the optional off component. A behaviour object: it owns nothing it shows.
class TabbedGroup : public DeclarativeUI::ISmartComponentListener,
                    public DeclarativeUI::Signals,
                    public DeclarativeUI::Slots,
                    public DeclarativeUI::ILayoutPageGroup
{
public:
    TabbedGroup(const std::string& name, bool selectOnMouseEntry);
    // Stops listening to every component it still knows.
    ~TabbedGroup() override;

    DeclarativeUI::Signals& GetPageSignals() override { return *this; }

    // Appends a page; the first page starts shown with its controller on,
    // the others hidden and off. Throws CException once the group has an off
    // component (the entry stays added).
    void AddPage(Button* controller, DeclarativeUI::SmartComponent* page, DeclarativeUI::SmartComponent* off);
    void SetActiveOnShow(bool setActiveOnShow) { mSetActiveOnShow = setActiveOnShow; }
    bool GetActiveOnShow() const { return mSetActiveOnShow; }

    // Shows the page of that index; a single page opens for an index above 0.
    // Throws CException for an index outside. The variants override it (bound
    // groups show their parameter's page); clicks and SetActiveComponent call
    // this plain form, TabbedGroup::SetActivePage, whatever the group.
    virtual void SetActivePage(int index);
    // Shows the given page; a single-page group switches on unless it is the
    // off component.
    void SetActiveComponent(DeclarativeUI::SmartComponent* page);
    // A controller was clicked (or entered): its page shows.
    virtual void OnControllerActivated(DeclarativeUI::SmartComponent* component);
    // Nothing in plain groups; bound groups check their parameter.
    virtual void CheckParameter() {}
    // The two-state switch of a single-page group.
    virtual void SetSingleToggleState(bool on);
    // Hides the controller and the page of that index; logs another index.
    void HidePage(int index);
    // Shows every controller and page, leaving the toggle states.
    void ShowAll();

    std::size_t GetPageCount() const { return mPages.size(); }
    bool IsSelectOnMouseEntry() const { return mSelectOnMouseEntry; }

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    // Empties the group and stops listening to the components that remain.
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

protected:
    struct Page
    {
        Button* mController = nullptr;
        DeclarativeUI::SmartComponent* mPage = nullptr;
    };

    bool IsSingleToggle() const { return mPages.size() == 1; }
    const std::vector<Page>& Pages() const { return mPages; }
    // The page of that entry; null for an entry the group does not have.
    DeclarativeUI::SmartComponent* PageAt(int index) const;
    DeclarativeUI::SmartComponent* ComponentOff() const { return mComponentOff; }
    // The off component when it shows, else the first page that shows; null
    // when none does.
    DeclarativeUI::SmartComponent* VisiblePage() const;
    // Listens to the component until the group empties or dies.
    void Listen(DeclarativeUI::SmartComponent* component);
    // Stops knowing a listened component that is being deleted.
    void Forget(DeclarativeUI::SmartComponent* component) { mListened.erase(component); }
    // Runs a change that a signal asked for: an index the group does not
    // have is logged and ignored, as no signal's emitter could handle it.
    void RunFromSignal(const std::function<void()>& change) const;

    DeclarativeUI::Signal<void(int)> mSwitchVisible;
    DeclarativeUI::Signal<void()> mChangeFinished;
    DeclarativeUI::Signal<void(int)> mChangeFinishedForComponent;

private:
    void RegisterPageSlots(int index);

    std::vector<Page> mPages;
    DeclarativeUI::SmartComponent* mComponentOff = nullptr;
    bool mSelectOnMouseEntry;
    bool mSetActiveOnShow = true;
    std::set<DeclarativeUI::SmartComponent*> mListened;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TabbedGroup)
};
} // namespace Quindel::JuceQuindelLib
