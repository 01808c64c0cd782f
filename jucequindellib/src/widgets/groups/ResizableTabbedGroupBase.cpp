/*
 * Keeps a base component sized to its own base size plus the size of the current page.
 * SetBaseComponent or ReadAttributes supplies the base and its lengths, FitToPage applies them,
 * and the derived groups forward their resize and deletion callbacks to RefitWhenResized and
 * ForgetDeleted.
 */
#include "widgets/groups/ResizableTabbedGroupBase.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/TruncatedInt.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kBaseComponentAttribute = "base-component";
constexpr const char* kBaseWidthAttribute = "base-w";
constexpr const char* kBaseHeightAttribute = "base-h";
constexpr const char* kResizeFlagsAttribute = "resize-flags";

// One axis: the base length plus the page's when the axis is flagged, else
// the length the base has; the sum within the renderer's pixels.
int FittedLength(bool flagged, int base, int page, int current)
{
    // With a base of 40 and a page of 300 a flagged axis becomes 340. Adding as double keeps two
    // large ints from overflowing before the range is applied.
    return flagged ? Ground::TruncatedInt(static_cast<double>(base) + page, Ground::kPixelRange) : current;
}
} // namespace

void ResizableTabbedGroupBase::SetBaseComponent(juce::Component* component, int width, int height)
{
    mBaseComponent = component;
    if (component == nullptr)
        return;
    mBaseWidth = width > 0 ? width : component->getWidth();
    mBaseHeight = height > 0 ? height : component->getHeight();
}

void ResizableTabbedGroupBase::ReadAttributes(const Ground::XmlNode& node, const DeclarativeUI::UIBuildContext& context,
                                              const ComponentFinder& findComponent, const std::string& groupName)
{
    const DeclarativeUI::AttributeReader reader(node, context, groupName);
    if (reader.Has(kBaseComponentAttribute))
        mBaseComponent = findComponent(reader.ReplacedText(kBaseComponentAttribute));
    // An absent attribute keeps the current value. The named component's own size is not read
    // here, so a base length that was never set stays 0 and a flagged axis takes the page's length
    // alone.
    mBaseWidth = reader.TruncatedOr(kBaseWidthAttribute, mBaseWidth, Ground::kPixelRange);
    mBaseHeight = reader.TruncatedOr(kBaseHeightAttribute, mBaseHeight, Ground::kPixelRange);
    mResizeFlags = reader.TruncatedOr(kResizeFlagsAttribute, mResizeFlags);
}

void ResizableTabbedGroupBase::FitToPage(juce::Component* page)
{
    // Recorded before the early return, so the current page is known even without a base.
    mCurrentPage = page;
    juce::Component* base = mBaseComponent.getComponent();
    if (base == nullptr || mFitting)
        return;
    const int width = FittedLength((mResizeFlags & kResizeWidth) != 0, mBaseWidth,
                                   page == nullptr ? 0 : page->getWidth(), base->getWidth());
    const int height = FittedLength((mResizeFlags & kResizeHeight) != 0, mBaseHeight,
                                    page == nullptr ? 0 : page->getHeight(), base->getHeight());
    // setSize can call back synchronously through a page that resizes with the base; the flag
    // makes that nested call return before it sizes the base again.
    mFitting = true;
    base->setSize(width, height);
    mFitting = false;
}

void ResizableTabbedGroupBase::RefitWhenResized(DeclarativeUI::SmartComponent* resized,
                                                DeclarativeUI::SmartComponent* visiblePage)
{
    if (resized != nullptr && resized == visiblePage)
        FitToPage(resized);
}

bool ResizableTabbedGroupBase::ForgetDeleted(DeclarativeUI::SmartComponent* deleted)
{
    // The null test matters: without it a null argument would match a base that is already gone.
    if (deleted != nullptr && deleted == mBaseComponent.getComponent())
    {
        mBaseComponent = nullptr;
        return true;
    }
    mCurrentPage = nullptr;
    return false;
}
} // namespace Quindel::JuceQuindelLib
