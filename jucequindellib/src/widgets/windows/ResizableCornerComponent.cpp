/*
 * Turns drags on a corner handle into new bounds for its parent panel. Loading records the panel's
 * width as the reference for scaling and starts listening to the panel. A press must come before
 * the drags: it stores the panel's bounds and computes the limits that each drag then applies.
 * When the panel reports its new size, the handle moves back into the corner.
 */
#include "widgets/windows/ResizableCornerComponent.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TruncatedInt.h"
#include "Log/CTiming.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kMode = "mode";
constexpr const char* kUniformMode = "uniform";
constexpr const char* kVerticalMode = "vertical";
constexpr const char* kMinWidth = "min-width";
constexpr const char* kMinHeight = "min-height";
constexpr const char* kMaxHeight = "max-height";
constexpr const char* kResizableCornerComponentListenerSuffix = "_Listener";
} // namespace

ResizableCornerComponent::ResizableCornerComponent(const std::string& name, bool uniform, bool vertical, int minWidth,
                                                   int minHeight, std::optional<int> maxHeight)
    : SmartComponent(name), ISmartComponentListener(name + kResizableCornerComponentListenerSuffix), mUniform(uniform),
      mVertical(vertical), mMinWidth(minWidth), mMinHeight(minHeight), mMaxHeight(maxHeight)
{
    mLimits.mMinWidth = minWidth;
    mLimits.mMinHeight = minHeight;
    setMouseCursor(juce::MouseCursor::BottomRightCornerResizeCursor);
}

ResizableCornerComponent::~ResizableCornerComponent()
{
    // Null when the panel was deleted first, because onSmartComponentDeleted cleared it.
    if (mListenedPanel != nullptr)
        mListenedPanel->RemoveListener(this);
}

std::unique_ptr<ResizableCornerComponent> ResizableCornerComponent::Create(const Ground::XmlNode& node,
                                                                           const std::string& name,
                                                                           const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, node.name(),
                                                DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    const std::string mode = reader.Text(kMode);
    // Left unset when the attribute is absent: a maximum of 0 would be a real limit, while an
    // unset one leaves the space on the screen as the limit.
    std::optional<int> maxHeight;
    if (reader.Has(kMaxHeight))
        maxHeight = reader.TruncatedOr(kMaxHeight, 0, Ground::kPixelRange);
    return std::make_unique<ResizableCornerComponent>(
        name, mode == kUniformMode, mode == kVerticalMode, reader.TruncatedOr(kMinWidth, 0, Ground::kPixelRange),
        reader.TruncatedOr(kMinHeight, 0, Ground::kPixelRange), maxHeight);
}

DeclarativeUI::SmartComponent* ResizableCornerComponent::GetPanel() const
{
    // Null without a parent or when the parent is not a SmartComponent, so the callers check it.
    return dynamic_cast<DeclarativeUI::SmartComponent*>(getParentComponent());
}

int ResizableCornerComponent::GetScreenBottom() const
{
    if (mScreenBottom)
        return *mScreenBottom;
    return juce::Desktop::getInstance().getDisplays().getTotalBounds(true).getBottom();
}

void ResizableCornerComponent::UpdateAfterChildrenLoading()
{
    DeclarativeUI::SmartComponent* panel = GetPanel();
    if (panel == nullptr)
        return;
    mReferenceWidth = panel->getWidth();
    // A repeated load drops the earlier registration before adding a new one.
    if (mListenedPanel != nullptr)
        mListenedPanel->RemoveListener(this);
    mListenedPanel = panel;
    panel->AddListener(this);
}

void ResizableCornerComponent::onSmartComponentResized(DeclarativeUI::SmartComponent* component)
{
    // In the panel's coordinates: a 16 by 16 handle in a 300 by 200 panel goes to 284, 184.
    if (component != nullptr && component == GetPanel())
        setTopLeftPosition(component->getWidth() - getWidth(), component->getHeight() - getHeight());
}

void ResizableCornerComponent::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    if (component == mListenedPanel)
        mListenedPanel = nullptr;
}

void ResizableCornerComponent::BeginResize()
{
    using Ground::TruncatedInt;
    const DeclarativeUI::SmartComponent* panel = GetPanel();
    if (panel == nullptr)
        return;
    mRemembered = panel->getBounds();
    if (mUniform)
    {
        // The shape is taken at the press; a panel without height gives 0, which switches the
        // aspect ratio off.
        const double ratio = panel->getHeight() > 0 ? static_cast<double>(panel->getWidth()) / panel->getHeight() : 0.0;
        mLimits.mAspectRatio = ratio > 0.0 ? ratio : 0.0;
    }
    // The height left between the panel's top edge and the end of the user area.
    const int available = GetScreenBottom() - panel->getScreenY();
    // Without a width at load the limits stay as written.
    const float scale =
        mReferenceWidth > 0 ? static_cast<float>(panel->getWidth()) / static_cast<float>(mReferenceWidth) : 1.0f;
    // Limits scale with the panel's width: loaded at 400 and now 600 wide, the scale is 1.5 and a
    // minimum width of 200 becomes 300.
    mLimits.mMinWidth = TruncatedInt(mMinWidth * scale);
    // Capped as well, because a minimum larger than the maximum wins in ResizeLimits and would
    // push the panel past the screen's end.
    mLimits.mMinHeight = std::min(TruncatedInt(mMinHeight * scale), available);
    mLimits.mMaxHeight = mMaxHeight ? std::min(TruncatedInt(*mMaxHeight * scale), available) : available;
}

void ResizableCornerComponent::ResizeBy(int dx, int dy)
{
    DeclarativeUI::SmartComponent* panel = GetPanel();
    if (panel == nullptr)
        return;
    // A vertical handle ignores dx and keeps the width from the press.
    const int width = mVertical ? mRemembered.getWidth() : mRemembered.getWidth() + dx;
    // Built from the bounds at the press, since dx and dy are total distances; adding them to the
    // current bounds would count earlier movement again.
    const juce::Rectangle<int> proposed(mRemembered.getX(), mRemembered.getY(), width, mRemembered.getHeight() + dy);
    // The current bounds tell Constrain which side leads when the shape is kept.
    panel->setBounds(mLimits.Constrain(proposed, panel->getBounds()));
}

void ResizableCornerComponent::mouseDown(const juce::MouseEvent&)
{
    BeginResize();
}

void ResizableCornerComponent::mouseDrag(const juce::MouseEvent& event)
{
    ResizeBy(event.getDistanceFromDragStartX(), event.getDistanceFromDragStartY());
}

void ResizableCornerComponent::mouseUp(const juce::MouseEvent&)
{
    if (GetPanel() == nullptr)
        return;
    // One timing line in the log marks the end of each resize.
    const CTiming timing(kTimingLabel, true);
}

void ResizableCornerComponent::PaintContent(juce::Graphics& g)
{
    getLookAndFeel().drawCornerResizer(g, getWidth(), getHeight(), isMouseOverOrDragging(), isMouseButtonDown());
}
} // namespace Quindel::JuceQuindelLib
