/*
 * Reads cable image paths and a slot distance from an XML node, makes one cable component for each
 * connection the chain can have, and shows those that match the current parameter steps. Child
 * loading sorts the children into pedals and effects, turns the slot distance into a fraction of
 * the width, creates the cables and sets mLoaded; until then parameter changes are ignored.
 * Afterwards a parameter change or a resize leads to Refresh, which rereads the steps, places the
 * effects and calls UpdateCables. Position 0 is the main pedal and position k + 1 is slot k, both
 * in the cable tables and in mActivePositions.
 */
#include "widgets/patch/EffectPedals.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"
#include "widgets/buttons/BoundButtonSupport.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::SmartComponent;

namespace
{
constexpr const char* kEffectPedalsPlace = "Quindel::JuceQuindelLib::EffectPedals";
constexpr const char* kNbSlotsAttribute = "nb-slots";
constexpr const char* kSlotWidthAttribute = "slot-width";
constexpr const char* kCableInAttribute = "cable-in-img-path";
constexpr const char* kCableOutAttribute = "cable-out-img-path";
constexpr const char* kCableDirectOutAttribute = "cable-direct-out-img-path";
constexpr const char* kCableLinkAttribute = "cable-link-img-path";
constexpr const char* kCableNoStompAttribute = "cable-nostomp-img-path";
constexpr const char* kCableNoStompDirectAttribute = "cable-nostomp-direct-img-path";
constexpr const char* kPedalMark = "Pedal";
constexpr const char* kEffectMark = "Effect";
constexpr const char* kImageSuffix = ".png";

// prefix + i + ".png" for i = 1 .. count, or nothing without the attribute.
std::vector<std::string> NumberedImages(const DeclarativeUI::AttributeReader& reader, const char* attribute, int count)
{
    std::vector<std::string> images;
    if (!reader.Has(attribute))
        return images;
    const std::string prefix = reader.ReplacedText(attribute);
    // Numbers start at 1 while list indexes start at 0: prefix "cables/out" with count 2 gives
    // cables/out1.png at index 0 and cables/out2.png at index 1. A zero or negative count leaves
    // the list empty.
    for (int i = 1; i <= count; ++i)
        images.push_back(prefix + std::to_string(i) + kImageSuffix);
    return images;
}

// A missing attribute gives an empty path, not the bare suffix, which would look like a file name.
std::string SuffixedImage(const DeclarativeUI::AttributeReader& reader, const char* attribute, const char* suffix)
{
    return reader.Has(attribute) ? reader.ReplacedText(attribute) + suffix : std::string();
}

bool Contains(const juce::Component& component, const char* mark)
{
    return component.getName().contains(mark);
}
} // namespace

EffectPedalsAttributes ReadEffectPedalsAttributes(const Ground::XmlNode& node,
                                                  const DeclarativeUI::UIBuildContext& context, int positionCount)
{
    const DeclarativeUI::AttributeReader reader(node, context, Ground::NameOf(node));
    reader.Require(kNbSlotsAttribute, kEffectPedalsPlace, __LINE__);
    reader.Require(kSlotWidthAttribute, kEffectPedalsPlace, __LINE__);
    // A count from the description: only as many images as can be used are made.
    const int nbSlots = std::min(ReadInt32(reader.ReplacedText(kNbSlotsAttribute)), positionCount);
    EffectPedalsAttributes attributes;
    attributes.mSlotWidth = reader.TruncatedOr(kSlotWidthAttribute, 0, Ground::kPixelRange);
    // The in cable has the same picture at every position, so its number is fixed at 1 instead of
    // coming from a numbered list.
    attributes.mCableInImage = SuffixedImage(reader, kCableInAttribute, "1.png");
    attributes.mCableOutImages = NumberedImages(reader, kCableOutAttribute, nbSlots);
    attributes.mCableDirectOutImages = NumberedImages(reader, kCableDirectOutAttribute, nbSlots);
    // A link image is chosen by how many positions the link spans, at most one less than there are
    // positions. With nb-slots 8 and four positions, nbSlots is 4 and three link images are
    // listed.
    if (nbSlots > 1)
        attributes.mCableLinkImages = NumberedImages(reader, kCableLinkAttribute, nbSlots - 1);
    attributes.mCableNoStompImage = SuffixedImage(reader, kCableNoStompAttribute, kImageSuffix);
    attributes.mCableNoStompDirectImage = SuffixedImage(reader, kCableNoStompDirectAttribute, kImageSuffix);
    return attributes;
}

EffectPedals::EffectPedals(const std::string& name, IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds, const EffectPedalsAttributes& attributes)
    : SmartComponent(name), IViewControlled(generator, paramIds, this),
      mSlotWidth(static_cast<float>(attributes.mSlotWidth)), mPositionCount(static_cast<int>(paramIds.size()) - 1),
      mAttributes(attributes)
{
    // The check must precede the indexed reads below. Five ids mean the switch, the main pedal and
    // three slots, so mPositionCount, which leaves out the switch, is 4.
    if (paramIds.size() < 2)
        throw CException("Effect Pedals - The parameters must name the direct switch and the main pedal",
                         kEffectPedalsPlace, __LINE__);
    mDirectParamId = paramIds[0];
    mPedalParamId = paramIds[1];
    mSlotParamIds.assign(paramIds.begin() + 2, paramIds.end());
}

std::unique_ptr<EffectPedals> EffectPedals::Create(const Ground::XmlNode& node, const std::string& name,
                                                   const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const std::vector<std::int32_t> ids = DeclarativeUI::ParameterList(parameters);
    // The position count leaves out the direct switch. An empty id list makes it -1, which gives
    // empty image lists, and the constructor then throws.
    return std::make_unique<EffectPedals>(name, context.mGenerator, ids,
                                          ReadEffectPedalsAttributes(node, context, static_cast<int>(ids.size()) - 1));
}

// Building the cables

void EffectPedals::UpdateAfterChildrenLoading()
{
    // This runs before CreateCables, so the cables, which become children too, are not sorted
    // here. The order of the children matters, because a parameter step is used as an index into
    // mPedals or mEffects. A name holding both marks counts as a pedal, and a child with neither
    // is hidden and put on top but kept in no list.
    for (unsigned index = 0; index < GetChildCount(); ++index)
    {
        SmartComponent* child = GetChildAt(index);
        if (Contains(*child, kPedalMark))
            mPedals.push_back(child);
        else if (Contains(*child, kEffectMark))
            mEffects.push_back(child);
        child->setVisible(false);
        child->setAlwaysOnTop(true);
    }
    const int width = getWidth();
    // From here on mSlotWidth is a fraction, so slot places follow the width: 100 pixels in a
    // width of 800 become 0.125. CreateCables and Refresh multiply it by the width, so the
    // division has to come before both. A zero width gives 0 instead of a division by zero.
    mSlotWidth = width > 0 ? mSlotWidth / static_cast<float>(width) : 0.0f;
    CreateCables();
    // Set after CreateCables, because UpdateCables uses the cable pointers without a null check,
    // and before Refresh, because UpdateCables returns early while this is false.
    mLoaded = true;
    // The cables are made visible: show only those of the current chain.
    Refresh();
}

// Returns a reference, so the fallback has to be a static string that outlives the call. An index
// past the list yields an empty path, and the cable is still created, which keeps the cable tables
// complete.
const std::string& EffectPedals::ImageAt(const std::vector<std::string>& images, int index)
{
    static const std::string kNone;
    return index >= 0 && static_cast<std::size_t>(index) < images.size() ? images[static_cast<std::size_t>(index)]
                                                                         : kNone;
}

SmartComponent* EffectPedals::AddCable(const std::string& name, const std::string& image, const Placement& place,
                                       bool atBack)
{
    auto cable = std::make_unique<SmartComponent>(name);
    // The image comes before the bounds, because the placement is worked out from the size the
    // component has once the image is set.
    cable->SetBackgroundImage(image);
    cable->setBounds(place(cable->getWidth(), cable->getHeight()));
    if (atBack)
    {
        addAndMakeVisible(*cable, 0);
        cable->toBack();
    }
    else
        addAndMakeVisible(*cable);
    // The raw pointer is kept for the cable tables, since release() below empties the unique_ptr.
    SmartComponent* added = cable.get();
    // Registered with its final bounds, so that resizes scale them.
    AddSmartChild(cable.release());
    return added;
}

void EffectPedals::CreateCables()
{
    const float width = static_cast<float>(getWidth());
    // Distance between slots in whole pixels at the current width. The offsets below are parts of
    // it: for 100 pixels, distance / 6 is 16, distance / 4 is 25 and distance / 3 is 33, as
    // integer division drops the rest.
    const int distance = static_cast<int>(width * mSlotWidth);
    // The first pedal anchors the cables: its right edge and top feed the offsets below. Without a
    // pedal both are 0.
    const SmartComponent* first = mPedals.empty() ? nullptr : mPedals.front();
    const int right = first != nullptr ? first->getRight() : 0;
    const int top = first != nullptr ? first->getY() : 0;
    const auto positions = static_cast<std::size_t>(std::max(mPositionCount, 0));
    mInCables.assign(positions, nullptr);
    mOutCables.assign(positions, nullptr);
    mDirectOutCables.assign(positions, nullptr);
    // The last position has no later one to link to, so the table is one entry shorter than the
    // others. With three positions, entry 0 holds the links to 1 and 2, entry 1 the link to 2, and
    // the inner loop below does not run for position 2, so entry 2 is not touched.
    mLinkCables.assign(positions > 0 ? positions - 1 : 0, {});
    const auto at = [](int x, int y) -> Placement
    { return [x, y](int w, int h) { return juce::Rectangle<int>(x, y, w, h); }; };
    // The out cables are a little larger than their images.
    const auto grownAt = [](int x, int y) -> Placement
    { return [x, y](int w, int h) { return juce::Rectangle<int>(x, y, w + 20, h + 10); }; };
    for (int i = 0; i < mPositionCount; ++i)
    {
        const std::string number = std::to_string(i);
        const auto slot = static_cast<std::size_t>(i);
        const float start = width * mSlotWidth * static_cast<float>(i);
        const int inX = static_cast<int>(start);
        // The placement subtracts the image height, so inY is the bottom edge of the cable: with a
        // distance of 100 it ends 16 pixels below the pedal's top, whatever the height of the
        // image.
        const int inY = distance / 6 + top;
        mInCables[slot] = AddCable(
            "In Cable " + number, mAttributes.mCableInImage,
            [inX, inY](int w, int h) { return juce::Rectangle<int>(inX, inY - h, w, h); }, false);
        // The image index j - i - 1 depends on the gap alone, so links of equal length share a
        // picture and differ in their start: 0 to 2 and 1 to 3 both use index 1.
        for (int j = i + 1; j < mPositionCount; ++j)
            mLinkCables[slot].push_back(AddCable(
                "Link Cable " + number + " to " + std::to_string(j), ImageAt(mAttributes.mCableLinkImages, j - i - 1),
                at(static_cast<int>(start + static_cast<float>(right - distance / 2)), top - distance / 4), false));
        // The place does not depend on i: the out cables of every position share one corner, and
        // the picture chosen by i makes the difference. The plain one goes to the front and the
        // direct one to the back.
        const int outX = right - distance / 2;
        const int outY = top - distance / 3 - 12;
        mOutCables[slot] =
            AddCable("Out Cable " + number, ImageAt(mAttributes.mCableOutImages, i), grownAt(outX, outY), false);
        mDirectOutCables[slot] =
            AddCable("Out Cable " + number, ImageAt(mAttributes.mCableDirectOutImages, i), grownAt(outX, outY), true);
    }
    // The cables for an empty chain have their own fixed offsets and do not use the first pedal.
    // At a distance of 100, y is 48 and the two x values are 361 and 358.
    const int y = 2 * distance / 5 + 8;
    mNoStompCable = AddCable(
        "No Stomp Cable", mAttributes.mCableNoStompImage,
        grownAt(static_cast<int>(width * mSlotWidth * 2.0f + static_cast<float>(distance / 3)) + 128, y), true);
    mNoStompDirectCable = AddCable("No Stomp Direct Cable", mAttributes.mCableNoStompDirectImage,
                                   grownAt(static_cast<int>(width * mSlotWidth * 2.0f + 30.0f) + 128, y), true);
}

// The parameters

int EffectPedals::StepOf(std::int32_t paramId)
{
    return StepIndexOfParameter(*this, paramId);
}

void EffectPedals::OnParameterChanged(std::int32_t paramId)
{
    // Before the children exist there is nothing to show or keep apart.
    if (!mLoaded)
        return;
    // Duplicates are cleared first, so that Refresh reads steps in which the changed slot alone
    // holds its effect.
    KeepEffectsExclusive(paramId);
    Refresh();
}

void EffectPedals::KeepEffectsExclusive(std::int32_t paramId)
{
    // The direct switch and the main pedal also report here, but their steps are not effect
    // indexes and must not clear a slot.
    if (std::find(mSlotParamIds.begin(), mSlotParamIds.end(), paramId) == mSlotParamIds.end())
        return;
    const int effect = StepOf(paramId);
    // The changed slot wins and the others holding the same effect drop to 0, the empty step. If
    // the changed slot itself became empty, the other empty slots are just set to 0 again.
    for (const std::int32_t other : mSlotParamIds)
        if (other != paramId && StepOf(other) == effect)
            SetParamValue(other, 0.0f, false);
}

void EffectPedals::Refresh()
{
    for (SmartComponent* pedal : mPedals)
        pedal->setVisible(false);
    if (!mPedals.empty())
    {
        // A negative step turns into a huge unsigned number, so the single comparison below
        // rejects both ends of the range. The slots further down rely on the same conversion.
        const auto pedal = static_cast<std::size_t>(StepOf(mPedalParamId));
        if (pedal < mPedals.size())
            mPedals[pedal]->setVisible(true);
    }
    for (SmartComponent* effect : mEffects)
        effect->setVisible(false);
    const float width = static_cast<float>(getWidth());
    for (std::size_t slot = 0; slot < mSlotParamIds.size(); ++slot)
    {
        const auto index = static_cast<std::size_t>(StepOf(mSlotParamIds[slot]));
        if (index >= mEffects.size())
            continue;
        SmartComponent* effect = mEffects[index];
        // Slot 0 stands one slot distance from the left, since the main pedal has position 0. With
        // a width of 800 and a fraction of 0.125, slot 1 is at 200 + 10 = 210. The vertical place
        // is kept.
        effect->setTopLeftPosition(static_cast<int>(width * mSlotWidth * static_cast<float>(slot + 1)) + 10,
                                   effect->getY());
        effect->setVisible(true);
    }
    UpdateCables();
    repaint();
}

void EffectPedals::UpdateCables()
{
    if (!mLoaded)
        return;
    // Filled in ascending order, main pedal first, so neighbours in this list are the members to
    // link and to - from - 1 below cannot be negative.
    mActivePositions.clear();
    if (StepOf(mPedalParamId) != 0)
        mActivePositions.push_back(0);
    for (std::size_t slot = 0; slot < mSlotParamIds.size(); ++slot)
        if (StepOf(mSlotParamIds[slot]) != 0)
            mActivePositions.push_back(static_cast<int>(slot) + 1);

    // One loop serves three tables, because CreateCables gives them the same length. Everything is
    // hidden first, so no cable of the former chain stays behind.
    for (std::size_t i = 0; i < mInCables.size(); ++i)
    {
        mInCables[i]->setVisible(false);
        mOutCables[i]->setVisible(false);
        mDirectOutCables[i]->setVisible(false);
    }
    for (const std::vector<SmartComponent*>& links : mLinkCables)
        for (SmartComponent* link : links)
            link->setVisible(false);
    mNoStompCable->setVisible(false);
    mNoStompDirectCable->setVisible(false);

    const bool direct = StepOf(mDirectParamId) != 0;
    // With no active member there is no front or back position to read, so a single cable stands
    // for the whole chain.
    if (mActivePositions.empty())
    {
        SmartComponent* cable = direct ? mNoStompCable : mNoStompDirectCable;
        cable->setVisible(true);
        cable->toBack();
        return;
    }
    const auto at = [](const std::vector<SmartComponent*>& cables, int position) -> SmartComponent* {
        return static_cast<std::size_t>(position) < cables.size() ? cables[static_cast<std::size_t>(position)]
                                                                  : nullptr;
    };
    if (SmartComponent* in = at(mInCables, mActivePositions.front()))
        in->setVisible(true);
    // With positions 0 and 2 active, the single pass shows mLinkCables[0][1], which skips the
    // empty slot 0. The in cable is then that of position 0 and the out cable that of position 2.
    for (std::size_t i = 0; i + 1 < mActivePositions.size(); ++i)
    {
        const int from = mActivePositions[i];
        const int to = mActivePositions[i + 1];
        if (static_cast<std::size_t>(from) < mLinkCables.size())
            if (SmartComponent* link = at(mLinkCables[static_cast<std::size_t>(from)], to - from - 1))
                link->setVisible(true);
    }
    if (SmartComponent* out = at(direct ? mOutCables : mDirectOutCables, mActivePositions.back()))
        out->setVisible(true);
}

void EffectPedals::ResizeChildren()
{
    // The base class goes first, so that the effects are placed last, from the new width and their
    // fixed 10 pixel offset.
    SmartComponent::ResizeChildren();
    if (!mEffects.empty() && !mPedals.empty())
        Refresh();
}
} // namespace Quindel::JuceQuindelLib
