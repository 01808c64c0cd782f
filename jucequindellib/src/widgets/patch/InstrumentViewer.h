#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// Shows one of its children ("attached_comp") inside a scrolling viewport
// that fills the viewer. With "fit-instrument" on, the viewed component
// takes the extent of its visible children whenever one of them is resized
// or about to be shown.
class InstrumentViewer : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    InstrumentViewer(const std::string& name, const std::string& attachedName, bool fitInstrument);
    ~InstrumentViewer() override;

    // The factory of "instrument-viewer".
    static std::unique_ptr<InstrumentViewer> Create(const Ground::XmlNode& node, const std::string& name,
                                                    const DeclarativeUI::UIBuildContext& context);

    // Sizes the viewed component to the right and bottom edges of its
    // children that are visible or are the candidate.
    void FitAttached(const DeclarativeUI::SmartComponent* candidate);

    juce::Viewport& GetViewport() { return *mViewport; }
    // Null until the children are loaded, and without a child of that name.
    DeclarativeUI::SmartComponent* GetAttached() const { return mAttached.get(); }

    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    bool canSmartComponentBeVisible(DeclarativeUI::SmartComponent* component, bool visible) override;

private:
    std::string mAttachedName;
    bool mFitInstrument;
    // Taken out of the registered children, so that the viewer's resizes
    // leave its size to the fit; the viewport only views it.
    std::unique_ptr<DeclarativeUI::SmartComponent> mAttached;
    std::unique_ptr<juce::Viewport> mViewport;
    // Sizing the component resizes its children, which asks for a fit again.
    bool mFitting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(InstrumentViewer)
};
} // namespace Quindel::JuceQuindelLib
