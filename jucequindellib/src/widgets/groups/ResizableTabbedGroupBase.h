#pragma once

#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

namespace Quindel::JuceQuindelLib
{
namespace DeclarativeUI
{
class SmartComponent;
struct UIBuildContext;
} // namespace DeclarativeUI

// What the resizable tabbed groups share: a base component that is resized
// to a base size plus the size of the page shown, on the axes the resize
// flags select (bit 0 the width, bit 1 the height).
class ResizableTabbedGroupBase
{
public:
    static constexpr int kResizeWidth = 1;
    static constexpr int kResizeHeight = 2;

    ResizableTabbedGroupBase() = default;
    virtual ~ResizableTabbedGroupBase() = default;
    ResizableTabbedGroupBase(const ResizableTabbedGroupBase&) = delete;
    ResizableTabbedGroupBase& operator=(const ResizableTabbedGroupBase&) = delete;

    // A width or height not above 0 takes the component's own.
    virtual void SetBaseComponent(juce::Component* component, int width, int height);
    // "base-component", "base-w", "base-h" and "resize-flags", each when
    // present; the base component named there (found by findComponent) is
    // not listened to. Throws CException for an expression that does not
    // evaluate.
    using ComponentFinder = std::function<DeclarativeUI::SmartComponent*(const std::string&)>;
    void ReadAttributes(const Ground::XmlNode& node, const DeclarativeUI::UIBuildContext& context,
                        const ComponentFinder& findComponent, const std::string& groupName);
    // Resizes the base, keeping its position; a null page adds nothing.
    void FitToPage(juce::Component* page);

    juce::Component* GetBaseComponent() const { return mBaseComponent.getComponent(); }
    int GetBaseWidth() const { return mBaseWidth; }
    int GetBaseHeight() const { return mBaseHeight; }
    int GetResizeFlags() const { return mResizeFlags; }
    juce::Component* GetCurrentPage() const { return mCurrentPage; }

protected:
    // Refits when the resized component is the page shown.
    void RefitWhenResized(DeclarativeUI::SmartComponent* resized, DeclarativeUI::SmartComponent* visiblePage);
    // True when the deleted component was the base, which is then forgotten;
    // otherwise the page fitted to may be going too.
    bool ForgetDeleted(DeclarativeUI::SmartComponent* deleted);

private:
    // The base may be given by name without being listened to, so it is
    // watched for its deletion.
    juce::Component::SafePointer<juce::Component> mBaseComponent;
    int mBaseWidth = 0;
    int mBaseHeight = 0;
    int mResizeFlags = kResizeHeight;
    juce::Component* mCurrentPage = nullptr;
    // Resizing the base may resize the page inside it: that must not refit.
    bool mFitting = false;
};
} // namespace Quindel::JuceQuindelLib
