// The ADSR envelope: its roles, where its points go, what drags write, its
// statuses and its phase marker.
#include "EnvelopeTestSupport.h"

#include "BindingTestSupport.h"
#include "ButtonTestSupport.h"
#include "Painting.h"

#include "DeclarativeUI/Signals/SignalConnector.h"
#include "widgets/envelopes/ADSREnvelope.h"

#include <algorithm>
#include <sstream>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;

// Parameter ids of the test's model. The enumerators of the same names in ADSREnvelope are roles,
// so the prefix matters: GetRoleParamId(ADSREnvelope::kRelease) gives the id kRelease.
constexpr int kAttack = 11;
constexpr int kPeak = 12;
constexpr int kDecay = 13;
constexpr int kSustain = 14;
constexpr int kRelease = 15;
constexpr int kDelay = 16;
constexpr int kInitialPeak = 17;
constexpr int kPhase = 18;
constexpr int kPosition = 19;

const std::vector<std::pair<int, std::string>> kMandatory = {
    {kAttack, "attack"}, {kPeak, "peak"}, {kDecay, "decay"}, {kSustain, "sustain"}, {kRelease, "release"}};
const std::vector<std::pair<int, std::string>> kOptional = {{kDelay, "delay"},
                                                            {kInitialPeak, "initial_peak"},
                                                            {kPhase, "feedback_current_phase"},
                                                            {kPosition, "feedback_phase_position"}};

// Takes the first list by value, so the shared constants stay unchanged. Entries of the second
// list come last, which matters where a title occurs twice.
std::vector<std::pair<int, std::string>> Joined(std::vector<std::pair<int, std::string>> first,
                                                const std::vector<std::pair<int, std::string>>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Records "ParameterValueChangedWithParamId" as "<id> <value>" lines.
class ValueSignals : public DeclarativeUI::Slots
{
public:
    // The slot is registered before Connect refers to it by name. It captures this, so the
    // recorder has to stay in place while the source can still send signals.
    explicit ValueSignals(DeclarativeUI::SmartComponent& source)
    {
        RegisterSlot("Record", DeclarativeUI::kSignalIntFloat,
                     DeclarativeUI::Slot<void(int, float)>(
                         [this](int id, float value)
                         {
                             // The stream writes at most six significant digits, so 0.70710678
                             // becomes 0.707107, the same form as in the model's journal.
                             // DragsWriteClampedTimesAndLevelsInsideEditBrackets compares the two
                             // texts.
                             std::ostringstream line;
                             line << id << " " << value;
                             mLines.push_back(line.str());
                         }));
        EXPECT_TRUE(
            DeclarativeUI::SignalConnector(&source, this).Connect("ParameterValueChangedWithParamId", "Record"));
    }
    Lines mLines;
};

// Attack, decay, release and delay run 0 ... 10 on a square curve; the
// envelope is 400 x 200 when its children are loaded, so its points are 64
// wide and the level's range is 200 - 32.
class ADSREnvelopeTest : public EnvelopeTest
{
protected:
    ADSREnvelopeTest()
    {
        for (int id : {kAttack, kDecay, kRelease, kDelay})
            mModel.Declare(id).mMapping = MappingTools::Mapping(0.0f, 10.0f, "X(2)", -1);
        mModel.DeclareSteps(kPhase, {"0", "1", "2", "3", "4", "5", "6"});
    }

    // Builds the envelope and takes it through loading. The size is set before
    // UpdateAfterChildrenLoading because that call takes the current height as the reference
    // height, from which the points get their size. Model values have to be written before Make if
    // the points are to start from them.
    std::unique_ptr<ADSREnvelope> Make(const std::vector<std::pair<int, std::string>>& parameters,
                                       const std::string& attributes = " index=\"3\"")
    {
        auto envelope =
            Build<ADSREnvelope>("<adsrenvelope" + attributes + ">" + MultipleParams(parameters) + "</adsrenvelope>");
        envelope->setSize(400, 200);
        envelope->UpdateAfterChildrenLoading();
        return envelope;
    }

    static std::vector<juce::Point<int>> Centres(const ADSREnvelope& envelope)
    {
        std::vector<juce::Point<int>> centres;
        for (int i = 0; i < ADSREnvelope::kPointCount; ++i)
            centres.push_back(envelope.GetPoint(i).GetCentre());
        return centres;
    }

    // Drags point i from its centre by (dx, dy).
    static void DragPoint(ADSREnvelope& envelope, int i, float dx, float dy)
    {
        // Drag takes positions relative to the point itself, so half its width is its centre: 32
        // for a point 64 wide.
        DraggablePoint& point = envelope.GetPoint(i);
        const float half = static_cast<float>(point.getWidth() / 2);
        Drag(point, {half, half}, {half + dx, half + dy});
    }
};

// The message names all five mandatory roles, whichever one is missing, so a single text serves
// each round. The optional roles are bound as well, to show that they do not make up for a
// mandatory one.
TEST_F(ADSREnvelopeTest, TheMandatoryRolesMustAllBeBound)
{
    const std::string message =
        "ADSR Envelope : unable to find mandatory parameter(s) : attack, peak, decay, sustain, release";
    for (std::size_t missing = 0; missing < kMandatory.size(); ++missing)
    {
        SCOPED_TRACE(kMandatory[missing].second);
        std::vector<std::pair<int, std::string>> parameters = Joined(kMandatory, kOptional);
        // Joined puts the mandatory entries first, so an index into kMandatory is also valid in
        // the joined list.
        parameters.erase(parameters.begin() + static_cast<long>(missing));
        EXPECT_EQ(ThrownMessage([&] { Make(parameters); }), message);
    }
    // A title that only resembles a role binds nothing.
    std::vector<std::pair<int, std::string>> parameters = kMandatory;
    // Titles are matched with their case, so "Peak" leaves the role peak unbound.
    parameters[1].second = "Peak";
    EXPECT_EQ(ThrownMessage([&] { Make(parameters); }), message);
}

TEST_F(ADSREnvelopeTest, RolesComeFromTheTitlesALaterDuplicateWinning)
{
    // The title attack is bound to 11 and then to 21, and the later one is kept. The index
    // attribute is evaluated as an expression, so 1+2 gives 3.
    auto envelope = Make(Joined(kMandatory, {{21, "attack"}, {kPhase, "feedback_current_phase"}}), " index=\"1+2\"");
    EXPECT_EQ(envelope->GetRoleParamId(ADSREnvelope::kAttack), 21);
    EXPECT_EQ(envelope->GetRoleParamId(ADSREnvelope::kRelease), kRelease);
    // An optional role that no title names has the id -1; an envelope without an index attribute
    // likewise has the index -1, as the last line checks.
    EXPECT_EQ(envelope->GetRoleParamId(ADSREnvelope::kDelay), -1);
    EXPECT_EQ(envelope->GetRoleParamId(ADSREnvelope::kCurrentPhase), kPhase);
    EXPECT_EQ(envelope->GetIndex(), 3);
    EXPECT_EQ(Make(kMandatory, "")->GetIndex(), -1);
}

TEST_F(ADSREnvelopeTest, PointsAreSized26ThenFromTheHeightOverTheReferenceHeight)
{
    // Calls Build and not Make, because the size of 26 can only be seen before
    // UpdateAfterChildrenLoading has set the reference height.
    auto envelope = Build<ADSREnvelope>("<adsrenvelope>" + MultipleParams(kMandatory) + "</adsrenvelope>");
    EXPECT_EQ(envelope->GetPoint(2).getWidth(), 26);
    envelope->setSize(400, 200);
    envelope->UpdateAfterChildrenLoading();
    EXPECT_EQ(envelope->GetPoint(2).getWidth(), 64);
    envelope->setSize(400, 150);
    // The reference height stays at 200 after loading, so the width becomes 64 * 150 / 200 = 48.
    // The release point follows the new bottom edge.
    EXPECT_EQ(envelope->GetPoint(0).getWidth(), 48);
    EXPECT_EQ(envelope->GetPoint(4).GetCentre().y, 150);
}

TEST_F(ADSREnvelopeTest, PointsFollowTheValuesThroughTheTimeMapping)
{
    struct Case
    {
        const char* mName;
        std::vector<std::pair<int, std::string>> mParameters;
        std::vector<std::pair<int, float>> mValues;
        std::vector<juce::Point<int>> mCentres;
        bool mPoint1Visible;
    };
    // X(2) over 0 ... 10: 0.5 is 2.5, a sixteenth of the 40 that four
    // segments span, so 25 pixels; levels run over 168 pixels.
    const Case cases[] = {
        {"without delay",
         kMandatory,
         {{kAttack, 0.5f}, {kPeak, 0.5f}, {kDecay, 1.0f}, {kSustain, 0.25f}, {kRelease, 0.5f}},
         {{0, 200}, {0, 200}, {25, 116}, {125, 158}, {150, 200}},
         false},
        {"with delay and initial peak",
         Joined(kMandatory, kOptional),
         {{kDelay, 1.0f},
          {kInitialPeak, 1.0f},
          {kAttack, 0.5f},
          {kPeak, 0.5f},
          {kDecay, 1.0f},
          {kSustain, 0.25f},
          {kRelease, 0.5f}},
         {{0, 200}, {100, 32}, {125, 116}, {225, 158}, {250, 200}},
         true},
        {"values outside 0 ... 1 are clamped",
         kMandatory,
         {{kAttack, -3.0f}, {kPeak, 7.0f}, {kDecay, 2.0f}, {kSustain, -1.0f}, {kRelease, 0.0f}},
         {{0, 200}, {0, 200}, {0, 32}, {100, 200}, {100, 200}},
         false},
    };
    // Without a delay, attack ends at x 25, decay 1 adds a full segment of 100 to give 125, and
    // release 0.5 adds 25 to give 150. Levels count up from the bottom: 0.5 is 200 - 84 = 116 and
    // 0.25 is 200 - 42 = 158. Level 1 stops at 32, half a point's width below the top edge.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // Written without notice, before the envelope exists, so the positions checked below come
        // from the values it reads while loading.
        for (const auto& [id, value] : test.mValues)
            mModel.WriteFromOutside(id, value, false);
        auto envelope = Make(test.mParameters);
        EXPECT_EQ(Centres(*envelope), test.mCentres);
        // Point 1 ends the delay. Without a delay role it lies on the start point and is hidden,
        // but it still serves as the start of the attack.
        EXPECT_EQ(envelope->GetPoint(1).isVisible(), test.mPoint1Visible);
        EXPECT_FALSE(envelope->GetPoint(0).isVisible());
        EXPECT_TRUE(envelope->GetPoint(4).isVisible());
    }
}

TEST_F(ADSREnvelopeTest, DragsWriteClampedTimesAndLevelsInsideEditBrackets)
{
    struct Case
    {
        const char* mName;
        int mPoint;
        float mDx;
        float mDy;
        Lines mJournal;
    };
    // Points start at attack 0.5 (x 25), peak 0.5 (y 116), decay 0.25 (x 31),
    // sustain 0.5 (y 116), release 0.25 (x 37).
    const Case cases[] = {
        {"point 2 left of point 1 and above the widget",
         2,
         -300,
         -300,
         {"begin 11", "begin 12", "set 11 0 notify", "set 12 1 notify", "end 11", "end 12"}},
        {"point 2 half a segment from point 1, on the bottom",
         2,
         25,
         84,
         {"begin 11", "begin 12", "set 11 0.707107 notify", "set 12 0 notify", "end 11", "end 12"}},
        {"point 3 to its right end, half up",
         3,
         94,
         0,
         {"begin 13", "begin 14", "set 13 1 notify", "set 14 0.5 notify", "end 13", "end 14"}},
        {"point 4 only changes the release", 4, 19, -100, {"begin 15", "set 15 0.5 notify", "end 15"}},
    };
    // A segment is 100 pixels and the curve is square, so a time is the root of its share of the
    // segment. Point 2 goes from x 25 to 50, half a segment, which gives 0.707107. Point 3 goes
    // from 31 to 125, a full segment after point 2, which gives 1. Point 4 goes from 37 to 56,
    // which is 25 past point 3, and the root of 0.25 is 0.5.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // Each round sets the values again, because the drag of the round before has changed them
        // in the shared model.
        for (const auto& [id, value] : std::vector<std::pair<int, float>>{
                 {kAttack, 0.5f}, {kPeak, 0.5f}, {kDecay, 0.25f}, {kSustain, 0.5f}, {kRelease, 0.25f}})
            mModel.WriteFromOutside(id, value, false);
        auto envelope = Make(kMandatory);
        ValueSignals signals(*envelope);
        // Cleared after the envelope is built, so that the journal holds only what the drag
        // writes.
        mModel.ClearJournal();
        DragPoint(*envelope, test.mPoint, test.mDx, test.mDy);
        // Both edits begin before the first value is set and end after the last, so a host sees
        // the time and the level as one gesture. Point 4 opens an edit for the release alone, as
        // its vertical movement is ignored.
        EXPECT_EQ(mModel.Journal(), test.mJournal);
        Lines sets;
        // Turns "set 11 0 notify" into "11 0", the form ValueSignals records. The envelope must
        // therefore signal the same values as it writes, in the same order.
        for (const std::string& line : test.mJournal)
            if (line.rfind("set ", 0) == 0)
                sets.push_back(line.substr(4, line.size() - 4 - std::string(" notify").size()));
        EXPECT_EQ(signals.mLines, sets);
    }
}

TEST_F(ADSREnvelopeTest, PointsMoveOnlyWhenTheModelNotifiesBack)
{
    mModel.WriteFromOutside(kAttack, 0.5f, false);
    auto envelope = Make(kMandatory);
    const juce::Point<int> before = envelope->GetPoint(2).GetCentre();
    // Calls the handler directly with a new centre one full segment to the right and at the top
    // edge. The point then lands at y 32 and not 0, which shows that it is placed from the model's
    // clamped value and not from the dragged position.
    envelope->OnPointDragged(&envelope->GetPoint(2), 2, {100, 0});
    EXPECT_EQ(mModel.Value(kAttack), 1.0f);
    EXPECT_EQ(envelope->GetPoint(2).GetCentre(), juce::Point<int>(100, 32));
    // A value written elsewhere without notice leaves the points alone.
    mModel.WriteFromOutside(kAttack, 0.0f, false);
    EXPECT_EQ(envelope->GetPoint(2).GetCentre(), juce::Point<int>(100, 32));
    mModel.WriteFromOutside(kAttack, 0.5f, true);
    // Only x is compared, because the drag wrote the peak too and that is not set back.
    EXPECT_EQ(envelope->GetPoint(2).GetCentre().x, before.x);
}

TEST_F(ADSREnvelopeTest, TheStatusSlotReachesTheEnvelopeOfIndexOneAboveItsFirstArgument)
{
    // The common parent makes the front to back order visible. It is declared first and so
    // destroyed last, after the envelopes have removed themselves from it.
    juce::Component parent;
    auto third = Make(kMandatory, " index=\"3\"");
    auto second = Make(kMandatory, " index=\"2\"");
    parent.addAndMakeVisible(*third);
    parent.addAndMakeVisible(*second);
    third->SetForegroundColour(juce::Colour(0xff102030));
    // Both envelopes get the same arguments, an index less one and a status. 2 + 1 matches only
    // the envelope of index 3, so the other keeps status 0.
    for (ADSREnvelope* envelope : {third.get(), second.get()})
        CallSlot(*envelope, "adsrenvelope_status", 2, 3);
    EXPECT_EQ(third->GetStatus(), 3);
    EXPECT_EQ(second->GetStatus(), 0);
    // Editing brings it to the front and shows its points in its colour.
    EXPECT_EQ(parent.getIndexOfChildComponent(third.get()), 1);
    EXPECT_FALSE(third->GetPoint(2).IsVisibleOnHoverOnly());
    EXPECT_EQ(third->GetPoint(2).GetColour(), juce::Colour(0xff102030));
    EXPECT_TRUE(second->GetPoint(2).IsVisibleOnHoverOnly());
    CallSlot(*third, "adsrenvelope_status", 2, 0);
    // Child 0 is the rearmost in JUCE and the last child is in front. Leaving the editing status
    // sends the envelope to the back and gives its points back their white colour and hover-only
    // display.
    EXPECT_EQ(parent.getIndexOfChildComponent(third.get()), 0);
    EXPECT_TRUE(third->GetPoint(2).IsVisibleOnHoverOnly());
    EXPECT_EQ(third->GetPoint(2).GetColour(), juce::Colour(0xffffffff));
}

TEST_F(ADSREnvelopeTest, OnlyTheEditingStatusCatchesClicksAndOnlyOnItsPoints)
{
    mModel.WriteFromOutside(kAttack, 0.5f, false);
    mModel.WriteFromOutside(kPeak, 0.5f, false);
    juce::Component parent;
    parent.setSize(400, 200);
    // getComponentAt finds nothing in a component that is not visible, and a component starts out
    // invisible, so the parent must be shown even though it has no window.
    parent.setVisible(true);
    juce::Component behind;
    behind.setBounds(0, 0, 400, 200);
    parent.addAndMakeVisible(behind);
    auto envelope = Make(kMandatory);
    parent.addAndMakeVisible(*envelope);
    const juce::Point<int> point2 = envelope->GetPoint(2).GetCentre();
    // The editing status comes last on purpose: the hit test after the loop needs the envelope to
    // be in it still.
    for (int status : {0, 1, 2, 3})
    {
        SCOPED_TRACE(status);
        envelope->SetStatus(status);
        // A change of status can move the envelope behind its sibling. Bringing it to the front
        // each time makes the result depend on its hit test and not on the order of the children.
        envelope->toFront(false);
        juce::Component* const hit = parent.getComponentAt(point2);
        EXPECT_EQ(hit, status == 3 ? static_cast<juce::Component*>(&envelope->GetPoint(2)) : &behind);
        // A place inside the envelope but far from its points lets the click through to the
        // component behind, even while editing.
        EXPECT_EQ(parent.getComponentAt(300, 20), &behind);
    }
    // The hidden start point still counts.
    EXPECT_TRUE(envelope->hitTest(0, 199));
}

TEST_F(ADSREnvelopeTest, ThePhaseMarkerWalksTheSegmentOfThePhaseInTheEditingStatus)
{
    struct Case
    {
        const char* mName;
        int mStatus;
        int mPhase;
        float mPosition;
        bool mDrawn;
        juce::Point<int> mCentre;
    };
    // Points: 0 (0, 200), 1 (0, 200), 2 (100, 32), 3 (200, 116), 4 (300, 200).
    const Case cases[] = {
        {"attack, half way", 3, 2, 0.5f, true, {50, 116}},
        {"sustain stays on point 3", 3, 4, 0.9f, true, {200, 116}},
        {"release, a quarter", 3, 5, 0.25f, true, {225, 137}},
        {"phase 0", 3, 0, 0.5f, false, {}},
        {"phase 6", 3, 6, 0.5f, false, {}},
        {"not editing", 2, 4, 0.5f, false, {}},
    };
    // The marker is interpolated between the two ends of its segment. Attack at 0.5 is half way
    // from (0, 200) to (100, 32), which is (50, 116). Release at 0.25 goes from (200, 116) to x
    // 225 and y 116 + 0.25 * 84 = 137. Sustain has no segment of its own, so its position of 0.9
    // has no effect.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // The phase parameter has seven steps, so each takes a seventh of the range. The added
        // 0.01 keeps the value just inside its step: phase 4 gives 0.581, and 7 * 0.581 is about
        // 4.07. Exactly 4 / 7 could round down into phase 3.
        for (const auto& [id, value] : std::vector<std::pair<int, float>>{{kAttack, 1.0f},
                                                                          {kPeak, 1.0f},
                                                                          {kDecay, 1.0f},
                                                                          {kSustain, 0.5f},
                                                                          {kRelease, 1.0f},
                                                                          {kPhase, test.mPhase / 7.0f + 0.01f},
                                                                          {kPosition, test.mPosition}})
            mModel.WriteFromOutside(id, value, false);
        auto envelope =
            Make(Joined(kMandatory, {{kPhase, "feedback_current_phase"}, {kPosition, "feedback_phase_position"}}));
        // A foreground unlike the marker's colour keeps the envelope's own drawing out of the
        // count below.
        envelope->SetForegroundColour(juce::Colour(0xff00ff00));
        envelope->SetStatus(test.mStatus);
        const juce::Image image = PaintContent(*envelope);
        // Counts exact matches only, so the blended pixels at the disc's edge are left out. A disc
        // of radius 16 covers about 804 pixels, and the limit of 600 leaves room for that edge.
        int marked = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                marked += ArgbAt(image, x, y) == 0xff6551d0 ? 1 : 0;
        if (!test.mDrawn)
        {
            EXPECT_EQ(marked, 0);
            continue;
        }
        // A disc of diameter 32 about the centre.
        EXPECT_GT(marked, 600);
        // 14 pixels from the centre is still inside the radius of 16 on each side, and 18 is
        // outside. Together they fix both the place and the size of the disc.
        for (const juce::Point<int> offset : {juce::Point<int>(0, 0), {14, 0}, {-14, 0}, {0, 14}, {0, -14}})
            EXPECT_EQ(ArgbAt(image, test.mCentre.x + offset.x, test.mCentre.y + offset.y), 0xff6551d0u)
                << offset.x << ", " << offset.y;
        EXPECT_NE(ArgbAt(image, test.mCentre.x + 18, test.mCentre.y), 0xff6551d0u);
    }
}

TEST_F(ADSREnvelopeTest, WithoutAReferenceHeightNothingIsDrawn)
{
    auto envelope = Build<ADSREnvelope>("<adsrenvelope>" + MultipleParams(kMandatory) + "</adsrenvelope>");
    envelope->SetBackgroundColour(juce::Colour(0xff808080));
    // Setting a size does not set the reference height; only UpdateAfterChildrenLoading does.
    // Until then even the background is left out and the pixel stays transparent. After the call
    // the same paint shows the background colour.
    envelope->setSize(100, 50);
    EXPECT_EQ(ArgbAt(PaintContent(*envelope), 50, 25), 0u);
    envelope->UpdateAfterChildrenLoading();
    EXPECT_EQ(ArgbAt(PaintContent(*envelope), 50, 25), 0xff808080u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
