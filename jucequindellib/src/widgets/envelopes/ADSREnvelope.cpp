/*
 * Shows an envelope as five points and keeps it in step with the bound parameters. Parameter
 * changes enter through OnParameterChanged, which turns the value into pixels in mRoleValues, and
 * MovePointsFrom then places the points. Dragging goes the other way: OnPointDragged turns a
 * position into normalized values and writes them, without moving the point itself. The pixel
 * values depend on the component's size, so ResizeChildren computes them again for the bound
 * roles. Painting waits until UpdateAfterChildrenLoading has recorded a reference height.
 */
#include "widgets/envelopes/ADSREnvelope.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "core/CException.h"
#include "widgets/envelopes/EnvelopeEditing.h"

#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kIndexAttribute = "index";
constexpr const char* kStatusSlot = "adsrenvelope_status";
constexpr const char* kADSREnvelopePlace = "widgets/ADSREnvelope";

// By role number.
const char* const kRoleNames[ADSREnvelope::kRoleCount] = {"attack",
                                                          "peak",
                                                          "decay",
                                                          "sustain",
                                                          "release",
                                                          "delay",
                                                          "initial_peak",
                                                          "feedback_current_phase",
                                                          "feedback_phase_position"};
// The mandatory roles are the first ones of the enum, so a new optional role must come after them.
constexpr int kMandatoryRoles = 5;

constexpr int kConstructionSize = 26;
constexpr float kResizedSize = 64.0f;
constexpr float kADSREnvelopeSegmentShare = 0.25f;
constexpr float kMarkerDiameter = 32.0f;

float Clamped01(float value)
{
    return juce::jlimit(0.0f, 1.0f, value);
}

// The segment the marker walks in each phase 1..5, as point indexes.
bool PhaseSegment(int phase, int& from, int& to)
{
    // Phase 4 starts and ends on the sustain point, so the marker rests there whatever the phase
    // position is.
    static const int kSegments[5][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}, {3, 4}};
    if (phase < 1 || phase > 5)
        return false;
    from = kSegments[phase - 1][0];
    to = kSegments[phase - 1][1];
    return true;
}
} // namespace

ADSREnvelope::ADSREnvelope(const std::string& name, IParameterControllerGenerator* generator,
                           const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& names)
    : SmartComponent(name), IViewControlled(generator, paramIds, this)
{
    // The value -1 marks a role as unbound, which is what IsBound tests.
    mRoleParamIds.fill(-1);
    // Ids without a name and names without an id are ignored; when a name occurs twice, the later
    // id wins.
    const std::size_t pairs = std::min(paramIds.size(), names.size());
    for (std::size_t i = 0; i < pairs; ++i)
        for (int role = 0; role < kRoleCount; ++role)
            if (names[i] == kRoleNames[role])
                mRoleParamIds[static_cast<std::size_t>(role)] = paramIds[i];
    for (int role = 0; role < kMandatoryRoles; ++role)
        if (!IsBound(role))
            throw CException(
                "ADSR Envelope : unable to find mandatory parameter(s) : attack, peak, decay, sustain, release",
                kADSREnvelopePlace, __LINE__);
    RegisterSlot(kStatusSlot, DeclarativeUI::kSignalIntInt,
                 DeclarativeUI::Slot<void(int, int)>(
                     [this](int index, int status)
                     {
                         // The signal counts envelopes from 0 and mIndex counts from 1: an
                         // envelope with index 1 reacts to a signal carrying 0.
                         if (index == mIndex - 1)
                             SetStatus(status);
                     }));
    // The mapping of the attack parameter serves the decay, release and delay times as well, so
    // all four are expected to share one range.
    mTimeMapping = GetParameterController(mRoleParamIds[kAttack])->GetMapping();
    for (int i = 0; i < kPointCount; ++i)
    {
        auto point = std::make_unique<DraggablePoint>("Point " + std::to_string(i), this, i, 0, 0, kConstructionSize);
        point->SetVisibleOnHoverOnly(true);
        point->mShape = DraggablePoint::kSquare;
        addChildComponent(*point);
        mPoints[static_cast<std::size_t>(i)] = std::move(point);
    }
    // The points were added hidden. Point 0 stays so as the fixed start, and point 1 appears only
    // if a parameter can move it.
    for (int i = 2; i < kPointCount; ++i)
        mPoints[static_cast<std::size_t>(i)]->setVisible(true);
    mPoints[1]->setVisible(IsBound(kDelay) || IsBound(kInitialPeak));
}

ADSREnvelope::~ADSREnvelope()
{
    // The points belong to mPoints, so they are taken out of the component before that array
    // destroys them.
    for (auto& point : mPoints)
        removeChildComponent(point.get());
}

std::unique_ptr<ADSREnvelope> ADSREnvelope::Create(const Ground::XmlNode& node, const std::string& name,
                                                   const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, name,
                                                DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    const int index = reader.TruncatedOr(kIndexAttribute, -1);
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    auto envelope = std::make_unique<ADSREnvelope>(name, context.mGenerator, ids, parameters.mNames);
    envelope->SetIndex(index);
    return envelope;
}

void ADSREnvelope::SetStatus(int status)
{
    mStatus = status;
    // Status 0 sends the envelope behind its siblings and 1 to 3 bring it forward without taking
    // the keyboard focus; other values leave the order alone.
    if (status == 0)
        toBack();
    else if (status >= 1 && status <= 3)
        toFront(false);
    const bool editing = status == kEditingStatus;
    const juce::Colour colour =
        editing ? GetForegroundColour() : CSingleton<ALookAndFeel>::GetInstance()->GetDraggablePointColour();
    for (auto& point : mPoints)
    {
        point->SetVisibleOnHoverOnly(!editing);
        point->SetColour(colour);
        point->repaint();
    }
    repaint();
}

void ADSREnvelope::UpdateAfterChildrenLoading()
{
    // The height at this moment becomes scale 1: if it is 200, a later height of 300 gives a scale
    // of 1.5.
    mReferenceHeight = getHeight();
    ResizeChildren();
}

float ADSREnvelope::Scale() const
{
    return mReferenceHeight > 0 ? static_cast<float>(getHeight()) / static_cast<float>(mReferenceHeight) : 0.0f;
}

void ADSREnvelope::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    if (mPoints[0] == nullptr)
        return;
    // Without a reference height there is no scale: the points keep their size.
    if (mReferenceHeight > 0)
        for (auto& point : mPoints)
            point->SetPointSize(static_cast<int>(Scale() * kResizedSize));
    // These points sit on the base line; a bound initial peak lifts point 1 again in the loop
    // below.
    for (int i : {0, 1, 4})
        mPoints[static_cast<std::size_t>(i)]->SetCentreY(getHeight());
    // Early passes may place points with old pixel values of later roles, but each time role
    // places the points after it again, so the final layout is consistent.
    for (int role = 0; role < kRoleCount; ++role)
    {
        if (IsBound(role))
            OnParameterChanged(mRoleParamIds[static_cast<std::size_t>(role)]);
        else
            mRoleValues[static_cast<std::size_t>(role)] = 0.0f;
    }
    repaint();
}

int ADSREnvelope::RoleOf(std::int32_t paramId) const
{
    for (int role = 0; role < kRoleCount; ++role)
        if (mRoleParamIds[static_cast<std::size_t>(role)] == paramId)
            return role;
    return -1;
}

float ADSREnvelope::RoleValue(int role)
{
    return Clamped01(GetParameterController(mRoleParamIds[static_cast<std::size_t>(role)])->GetValue());
}

void ADSREnvelope::OnParameterChanged(std::int32_t paramId)
{
    const int role = RoleOf(paramId);
    // The constructor creates the points last, so a change arriving earlier is dropped;
    // ResizeChildren reads the bound values again anyway.
    if (role < 0 || mPoints[0] == nullptr)
        return;
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    float& value = mRoleValues[static_cast<std::size_t>(role)];
    switch (role)
    {
    case kAttack:
    case kDecay:
    case kRelease:
    case kDelay:
    {
        const float max = mTimeMapping.NormalizedToValue(1.0f);
        // Each time takes at most a quarter of the width, so all four fit side by side. With a
        // maximum of 10, a time of 5 and a width of 400, the result is 5 / 40 * 400 = 50 pixels. A
        // maximum of 0 would divide by zero and gives 0.
        value = max != 0.0f ? mTimeMapping.NormalizedToValue(RoleValue(role)) / (max * 4.0f) * width : 0.0f;
        break;
    }
    case kPeak:
    case kSustain:
    // Half a point is kept free at the top so that a full level stays in view: with a height of
    // 200 and points 20 wide, 1.0 gives 190, which puts the centre at y = 10.
    case kInitialPeak: value = RoleValue(role) * (height - static_cast<float>(mPoints[2]->getWidth() / 2)); break;
    case kCurrentPhase:
        // The phase is kept as a step number, not as pixels; it moves only the marker, so a
        // repaint is enough.
        value = static_cast<float>(GetParameterController(paramId)->GetStepIndex());
        repaint();
        return;
    default:
        value = RoleValue(role);
        repaint();
        return;
    }
    MovePointsFrom(role);
    repaint();
}

void ADSREnvelope::MovePointsFrom(int role)
{
    const int height = getHeight();
    auto pixels = [this](int role) { return static_cast<int>(mRoleValues[static_cast<std::size_t>(role)]); };
    switch (role)
    {
    // Times are distances from the previous point, so the cases fall through to push every later
    // point along. With point 1 at 20, an attack of 50 and a decay of 30, points 2 and 3 lie at 70
    // and 100; a delay of 40 moves them to 90 and 120.
    case kDelay: mPoints[1]->SetCentreX(pixels(kDelay)); [[fallthrough]];
    case kAttack: mPoints[2]->SetCentreX(mPoints[1]->GetCentreX() + pixels(kAttack)); [[fallthrough]];
    case kDecay: mPoints[3]->SetCentreX(mPoints[2]->GetCentreX() + pixels(kDecay)); [[fallthrough]];
    case kRelease: mPoints[4]->SetCentreX(mPoints[3]->GetCentreX() + pixels(kRelease)); break;
    case kPeak: mPoints[2]->SetCentreY(height - pixels(kPeak)); break;
    case kSustain: mPoints[3]->SetCentreY(height - pixels(kSustain)); break;
    case kInitialPeak: mPoints[1]->SetCentreY(height - pixels(kInitialPeak)); break;
    default: break;
    }
}

bool ADSREnvelope::hitTest(int x, int y)
{
    // Refusing the mouse in other states, and between the points, lets clicks reach an envelope
    // lying underneath.
    if (mStatus != kEditingStatus)
        return false;
    for (const auto& point : mPoints)
        if (point->getBounds().contains(x, y))
            return true;
    return false;
}

std::pair<int, int> ADSREnvelope::RolesOfPoint(int index)
{
    switch (index)
    {
    case 1: return {kDelay, kInitialPeak};
    case 2: return {kAttack, kPeak};
    case 3: return {kDecay, kSustain};
    case 4: return {kRelease, -1};
    default: return {-1, -1};
    }
}

void ADSREnvelope::BracketPoint(int index, bool begin)
{
    const auto [time, level] = RolesOfPoint(index);
    auto idOf = [this](int role) { return role < 0 ? -1 : mRoleParamIds[static_cast<std::size_t>(role)]; };
    // Press and release use the same role pair, so each edit begun is also ended. An unbound role
    // is passed as -1.
    BracketEdits(*this, {idOf(time), idOf(level)}, begin);
}

void ADSREnvelope::OnPointPressed(DraggablePoint*, int index, juce::Point<int>, const juce::MouseEvent&)
{
    BracketPoint(index, true);
}

void ADSREnvelope::OnPointReleased(DraggablePoint*, int index, juce::Point<int>)
{
    BracketPoint(index, false);
}

void ADSREnvelope::Write(int role, float value)
{
    // Lets a point with one bound role be dragged: its other direction simply has no effect.
    if (role < 0 || !IsBound(role))
        return;
    const std::int32_t paramId = mRoleParamIds[static_cast<std::size_t>(role)];
    SetParamValue(paramId, value, true);
    mParameterValueChangedWithParamId(paramId, value);
}

void ADSREnvelope::OnPointDragged(DraggablePoint* point, int index, juce::Point<int> position)
{
    const auto [timeRole, levelRole] = RolesOfPoint(index);
    // Point 0 edits nothing, and leaving here also keeps index - 1 below from becoming negative.
    if (timeRole < 0)
        return;
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const float segment = width * kADSREnvelopeSegmentShare;
    // The inverse of the pixel conversion in OnParameterChanged: with a width of 400, 50 pixels
    // beyond the previous point are 0.5 of a 100 pixel segment. A position left of the previous
    // point gives 0.
    const float dt =
        segment > 0.0f
            ? Clamped01(static_cast<float>(position.x - mPoints[static_cast<std::size_t>(index - 1)]->GetCentreX()) /
                        segment)
            : 0.0f;
    const float range = height - static_cast<float>(point->getHeight() / 2);
    // Y grows downwards, so the level is measured from the bottom, over the same reduced height
    // that OnParameterChanged uses.
    const float level = range > 0.0f ? Clamped01((height - static_cast<float>(position.y)) / range) : 0.0f;
    // The fraction applies to the real time, not to the normalized value, so it passes through the
    // mapping; with a curved mapping the two differ.
    const float time = mTimeMapping.ValueToNormalized(mTimeMapping.NormalizedToValue(1.0f) * dt);
    Write(timeRole, time);
    Write(levelRole, level);
}

void ADSREnvelope::PaintContent(juce::Graphics& g)
{
    if (mReferenceHeight <= 0)
        return;
    g.fillAll(GetBackgroundColour());
    std::array<juce::Point<float>, kPointCount> centres;
    for (int i = 0; i < kPointCount; ++i)
        centres[static_cast<std::size_t>(i)] = mPoints[static_cast<std::size_t>(i)]->GetCentre().toFloat();
    const float scale = Scale();
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    look.DrawAdsrEnvelope(g, centres, mStatus, GetForegroundColour(), scale);
    int from = 0;
    int to = 0;
    // A phase outside 1 to 5 draws no marker.
    if (mStatus != kEditingStatus || !PhaseSegment(static_cast<int>(mRoleValues[kCurrentPhase]), from, to))
        return;
    const juce::Point<int> a = mPoints[static_cast<std::size_t>(from)]->GetCentre();
    const juce::Point<int> b = mPoints[static_cast<std::size_t>(to)]->GetCentre();
    const float position = mRoleValues[kPhasePosition];
    // The phase position is the fraction of the way from a to b: from x = 100 to 200, 0.25 gives
    // 125.
    const juce::Point<int> centre(a.x + static_cast<int>(static_cast<float>(b.x - a.x) * position),
                                  a.y + static_cast<int>(static_cast<float>(b.y - a.y) * position));
    const int diameter = static_cast<int>(kMarkerDiameter * scale);
    look.DrawAdsrPhaseMarker(
        g, juce::Rectangle<int>(centre.x - diameter / 2, centre.y - diameter / 2, diameter, diameter).toFloat());
}
} // namespace Quindel::JuceQuindelLib
