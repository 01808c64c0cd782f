/*
 * Takes one named child out of the viewer's children and shows it in a viewport as large as the
 * viewer. The viewer listens to the children of that component, and their resize and visibility
 * events call FitAttached, which sizes it to their extent. UpdateAfterChildrenLoading makes the
 * connections and the destructor undoes them; without a child of that name, nothing is attached
 * and fitting does nothing.
 */
#include "widgets/patch/InstrumentViewer.h"

#include "DeclarativeUI/Reading/AttributeReader.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::SmartComponent;

namespace
{
constexpr const char* kAttachedAttribute = "attached_comp";
constexpr const char* kFitAttribute = "fit-instrument";
constexpr const char* kViewportName = "Viewport";
} // namespace

InstrumentViewer::InstrumentViewer(const std::string& name, const std::string& attachedName, bool fitInstrument)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mAttachedName(attachedName),
      mFitInstrument(fitInstrument), mViewport(std::make_unique<juce::Viewport>(kViewportName))
{
    setBufferedToImage(false);
}

InstrumentViewer::~InstrumentViewer()
{
    if (mAttached == nullptr)
        return;
    // The viewport lets go of the component and the listeners are removed while both objects still
    // exist. The component outlives this body, so its children must not keep a pointer to the
    // viewer.
    mViewport->setViewedComponent(nullptr, false);
    for (unsigned index = 0; index < mAttached->GetChildCount(); ++index)
        mAttached->GetChildAt(index)->RemoveListener(this);
}

std::unique_ptr<InstrumentViewer> InstrumentViewer::Create(const Ground::XmlNode& node, const std::string& name,
                                                           const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader own(node, context, name, DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    const DeclarativeUI::AttributeReader reader(node, context, name);
    return std::make_unique<InstrumentViewer>(name, own.Text(kAttachedAttribute), reader.BoolOr(kFitAttribute, true));
}

void InstrumentViewer::UpdateAfterChildrenLoading()
{
    const auto found =
        std::find_if(mChildren.begin(), mChildren.end(),
                     [this](const DeclarativeUI::SmartChildRecord& record) { return record.mName == mAttachedName; });
    if (found == mChildren.end())
        return;
    // Ownership moves out before the record is erased, as erasing it first would destroy the
    // component.
    mAttached = std::move(found->mComponent);
    mChildren.erase(found);
    removeChildComponent(mAttached.get());
    for (unsigned index = 0; index < mAttached->GetChildCount(); ++index)
        mAttached->GetChildAt(index)->AddListener(this);
    // Passing false leaves deletion to mAttached; otherwise the component would have two owners.
    mViewport->setViewedComponent(mAttached.get(), false);
    addAndMakeVisible(*mViewport);
    mViewport->toBack();
}

void InstrumentViewer::ResizeChildren()
{
    mViewport->setBounds(0, 0, getWidth(), getHeight());
    SmartComponent::ResizeChildren();
}

void InstrumentViewer::FitAttached(const SmartComponent* candidate)
{
    if (mAttached == nullptr || !mFitInstrument || mAttached->GetChildCount() == 0 || mFitting)
        return;
    int right = 0;
    int bottom = 0;
    for (unsigned index = 0; index < mAttached->GetChildCount(); ++index)
    {
        const SmartComponent* child = mAttached->GetChildAt(index);
        // The candidate is about to be shown but is not visible yet, so it is counted by name of
        // its pointer.
        if (!child->isVisible() && child != candidate)
            continue;
        // Edges are measured from the origin: children ending at (300, 200) and (450, 120) give
        // 450 by 200.
        right = std::max(right, child->getRight());
        bottom = std::max(bottom, child->getBottom());
    }
    if (right <= 0 || bottom <= 0)
        return;
    mFitting = true;
    mAttached->setSize(right, bottom);
    mFitting = false;
}

void InstrumentViewer::onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&) {}

void InstrumentViewer::onSmartComponentResized(SmartComponent*)
{
    FitAttached(nullptr);
}

bool InstrumentViewer::canSmartComponentBeVisible(SmartComponent* component, bool visible)
{
    FitAttached(visible ? component : nullptr);
    // The viewer uses the question as a notice and does not veto the change.
    return true;
}
} // namespace Quindel::JuceQuindelLib
