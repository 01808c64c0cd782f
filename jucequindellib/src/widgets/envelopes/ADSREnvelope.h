#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "math/mapping/Mapping.h"
#include "widgets/envelopes/DraggablePoint.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;

// A delay-attack-decay-sustain-release envelope over five draggable points.
// Envelopes lying over each other are switched between four looks by the
// slot "adsrenvelope_status"; only the one in status 3 takes the mouse, and
// shows where the engine is in the envelope.
class ADSREnvelope : public DeclarativeUI::SmartComponent,
                     public DeclarativeUI::IViewControlled,
                     public DraggablePoint::Owner
{
public:
    // The roles, numbered as the parameter names below select them.
    enum Role
    {
        kAttack,
        kPeak,
        kDecay,
        kSustain,
        kRelease,
        kDelay,
        kInitialPeak,
        kCurrentPhase,
        kPhasePosition,
        kRoleCount
    };
    static constexpr int kPointCount = 5;
    static constexpr int kEditingStatus = 3;

    // Throws CException when a mandatory role (attack, peak, decay, sustain,
    // release) has no parameter.
    ADSREnvelope(const std::string& name, IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds, const std::vector<std::string>& names);
    ~ADSREnvelope() override;

    // The factory of "adsrenvelope": the roles from the names of the
    // "multiple_params" children, the number from "index".
    static std::unique_ptr<ADSREnvelope> Create(const Ground::XmlNode& node, const std::string& name,
                                                const DeclarativeUI::UIBuildContext& context);

    void SetStatus(int status);
    int GetStatus() const { return mStatus; }
    void SetIndex(int index) { mIndex = index; }
    int GetIndex() const { return mIndex; }
    std::int32_t GetRoleParamId(Role role) const { return mRoleParamIds[role]; }
    DraggablePoint& GetPoint(int index) const { return *mPoints[static_cast<std::size_t>(index)]; }

    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    bool hitTest(int x, int y) override;
    void PaintContent(juce::Graphics& g) override;
    void OnParameterChanged(std::int32_t paramId) override;
    void OnPointPressed(DraggablePoint* point, int index, juce::Point<int> position,
                        const juce::MouseEvent& event) override;
    void OnPointDragged(DraggablePoint* point, int index, juce::Point<int> position) override;
    void OnPointReleased(DraggablePoint* point, int index, juce::Point<int> position) override;

private:
    bool IsBound(int role) const { return mRoleParamIds[static_cast<std::size_t>(role)] != -1; }
    int RoleOf(std::int32_t paramId) const;
    float RoleValue(int role);
    // The (time, level) roles a point edits; -1 where it edits none.
    static std::pair<int, int> RolesOfPoint(int index);
    void MovePointsFrom(int role);
    void Write(int role, float value);
    // Begins or ends the edit of a point's bound parameters.
    void BracketPoint(int index, bool begin);
    float Scale() const;

    int mStatus = 0;
    int mIndex = -1;
    int mReferenceHeight = 0;
    std::array<std::int32_t, kRoleCount> mRoleParamIds;
    std::array<float, kRoleCount> mRoleValues{};
    std::array<std::unique_ptr<DraggablePoint>, kPointCount> mPoints;
    MappingTools::Mapping mTimeMapping{0.0f, 1.0f, "linear", -1};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ADSREnvelope)
};
} // namespace Quindel::JuceQuindelLib
