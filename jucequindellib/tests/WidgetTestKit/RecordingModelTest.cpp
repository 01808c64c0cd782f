/*
 * Pins down how the recording parameter model behaves, since widget tests draw their conclusions
 * from it. Views bound to ids get controllers from the model; writes through a controller go to
 * the journal and, if notifying, to the views bound to that id. The tests cover who is told, what
 * is stored, the journal's wording, the answers of a declared parameter and the deletion of a view
 * during a notification.
 */
#include "RecordingParameterModel.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Strings = std::vector<std::string>;
using Ids = std::vector<std::int32_t>;

// Each test gets a fresh model. The views are locals of the test body, so they are destroyed
// before the model they are bound to.
class RecordingModel : public ::testing::Test
{
protected:
    RecordingParameterModel mModel;
};

TEST_F(RecordingModel, ANotifiedWriteTellsEveryBoundViewAtOnceTheWriterIncludedEvenUnchanged)
{
    RecordingModelView writer(mModel, {3});
    RecordingModelView other(mModel, {5, 3});
    RecordingModelView elsewhere(mModel, {5});
    writer.GetParameterController(3)->SetValue(0.0f, true); // unchanged: 0 is the default
    EXPECT_EQ(writer.mChanged, Ids{3});
    // This view is bound to 5 as well but hears only of the id that was written.
    EXPECT_EQ(other.mChanged, Ids{3});
    EXPECT_TRUE(elsewhere.mChanged.empty());
    writer.GetParameterController(3)->SetValue(0.5f, false);
    // The silent write adds no second entry, though the journal still lists it.
    EXPECT_EQ(writer.mChanged, Ids{3});
    EXPECT_EQ(mModel.Journal(), (Strings{"set 3 0 notify", "set 3 0.5 silent"}));
}

TEST_F(RecordingModel, ValuesAreKeptAsWrittenAndReadBackThroughEveryController)
{
    RecordingModelView first(mModel, {1});
    RecordingModelView second(mModel, {1});
    // Two of the values lie outside 0 to 1, which shows that the model does not clamp what it
    // stores.
    for (const float value : {-0.25f, 1.5f, 0.75f})
    {
        first.SetValue(value, true);
        EXPECT_EQ(second.GetParameterController(1)->GetValue(), value);
        EXPECT_EQ(mModel.Value(1), value);
    }
}

TEST_F(RecordingModel, OneJournalOfEditsValuesDataAndPresses)
{
    mModel.Declare(7).mHandlesMouseDown = true;
    RecordingModelView view(mModel, {7, 8});
    IParameterController& seven = *view.GetParameterController(7);
    seven.BeginEdit();
    seven.SetValue(0.25f, true);
    seven.EndEdit();
    const char bytes[] = {0x01, 0x02};
    view.GetParameterController(8)->SetData({bytes, 2}, false);
    EXPECT_TRUE(seven.HandleMouseDown(true));
    // Parameter 8 was not set to handle presses, so the answer is false, yet the press is still
    // journalled.
    EXPECT_FALSE(view.GetParameterController(8)->HandleMouseDown(false));
    // Edits, values, data and presses share one list, so their order across kinds can be checked
    // too. Data bytes appear in hexadecimal.
    EXPECT_EQ(mModel.Journal(), (Strings{"begin 7", "set 7 0.25 notify", "end 7", "data 8 [01 02] silent",
                                         "mousedown 7 right", "mousedown 8 left"}));
    EXPECT_EQ(view.GetParameterController(8)->GetDataAsString(), std::string("\x01\x02"));
    mModel.ClearJournal();
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(RecordingModel, TheTableAnswersEveryQuery)
{
    RecordedParameter parameter;
    parameter.mNbSteps = 3;
    parameter.mTexts = {"low", "mid", "high"};
    parameter.mValue = 0.5f;
    parameter.mDefault = 1.0f;
    parameter.mValid = false;
    parameter.mResettable = false;
    parameter.mName = "Cutoff";
    parameter.mDisplayName = "Filter cutoff";
    parameter.mUnit = "Hz";
    parameter.mTag = 12;
    parameter.mMidiAssignable = false;
    parameter.mMapping = MappingTools::Mapping(20.0f, 200.0f, "linear", 2);
    mModel.Declare(4, parameter);
    RecordingModelView view(mModel, {4});
    const IParameterController& controller = *view.GetParameterController(4);
    EXPECT_TRUE(controller.IsDiscrete());
    EXPECT_EQ(controller.GetNbSteps(), 3);
    // The value 0.5 falls on the middle of three steps, which is also why the text is "mid".
    EXPECT_EQ(controller.GetStepIndex(), 1);
    EXPECT_EQ(controller.GetValueText(), "mid");
    EXPECT_EQ(controller.GetTextArray(), (Strings{"low", "mid", "high"}));
    EXPECT_EQ(controller.GetDefaultValue(), 1.0f);
    EXPECT_FALSE(controller.IsValid());
    EXPECT_FALSE(controller.IsResettable());
    EXPECT_EQ(controller.GetName(), "Cutoff");
    EXPECT_EQ(controller.GetDisplayName(), "Filter cutoff");
    EXPECT_EQ(controller.GetUnit(), "Hz");
    EXPECT_EQ(controller.GetTag(), 12);
    EXPECT_FALSE(controller.IsMidiAssignable());
    // The linear range runs from 20 to 200, so half way is 20 + 0.5 * 180 = 110.
    EXPECT_EQ(controller.GetMapping().NormalizedToValue(0.5f), 110.0f);
}

TEST_F(RecordingModel, StepIndexRule)
{
    RecordingModelView view(mModel, {2});
    // Each row is the number of steps, the value and the expected index. At 1.0 and beyond, the
    // index stays at the last step, 3 of 0 to 3; with one step or none it is 0.
    for (const auto& [steps, value, index] : std::vector<std::tuple<int, float, int>>{
             {4, 0.0f, 0}, {4, 0.26f, 1}, {4, 1.0f, 3}, {4, 1.5f, 3}, {1, 0.9f, 0}, {0, 0.7f, 0}})
    {
        mModel.Parameter(2).mNbSteps = steps;
        mModel.Parameter(2).mValue = value;
        EXPECT_EQ(view.GetParameterController(2)->GetStepIndex(), index) << steps << " " << value;
    }
}

TEST_F(RecordingModel, AViewDeletedWhileAnotherIsToldIsNotToldAfterwards)
{
    struct Deleting : RecordingModelView
    {
        using RecordingModelView::RecordingModelView;
        void OnParameterChanged(std::int32_t paramId) override
        {
            RecordingModelView::OnParameterChanged(paramId);
            // Destroys the other view in the middle of the model's notification. The model must
            // therefore not go on to call a view that has gone since the round began.
            mVictim->reset();
        }
        // Points at the owning pointer, so reset() both deletes the view and leaves null to check.
        // It has to be set before the first notification, as the override uses it unchecked.
        std::unique_ptr<RecordingModelView>* mVictim = nullptr;
    };
    Deleting first(mModel, {6});
    auto second = std::make_unique<RecordingModelView>(mModel, Ids{6});
    first.mVictim = &second;
    mModel.WriteFromOutside(6, 0.5f);
    EXPECT_EQ(first.mChanged, Ids{6});
    EXPECT_EQ(second, nullptr);
    // The deleted view has also left the model's list; the remaining one is first.
    EXPECT_EQ(mModel.ViewsOf(6).size(), 1u);
    EXPECT_EQ(mModel.Value(6), 0.5f);
    // A write from outside is stored and announced but not journalled, which keeps the journal to
    // what came through the controllers.
    EXPECT_TRUE(mModel.Journal().empty());
}

} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
