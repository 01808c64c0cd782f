/*
 * Exercises the shared parameter table through the controllers, views and builder that use it:
 * values, step texts, data blocks, notifications, lookup by name and the printed list. The table
 * is a singleton that the fixture kills around each test, so nothing declared in one test reaches
 * the next. Writes made through a controller or a view end in the table's descriptor, and a
 * notifying write then calls the views registered for that id. Registration needs a declared id,
 * so tests that expect a call declare the parameter before they bind a view to it.
 */
#include "ParameterTestSupport.h"

#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include "Builder/BasicUIBuilder.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/BasicParameterController.h"

#include <cstring>
#include <functional>
#include <limits>
#include <memory>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::Testing;
using Quindel::Testing::LogCapture;
using Quindel::Testing::TempFolder;

namespace
{
using EmptyTable = ParameterTableTest;
using DeclaredParameters = ParameterTableTest;
using NameResolver = ParameterTableTest;

// A builder over its own root view.
struct BuilderWithView
{
    // The builder keeps to this order: the view is constructed before the builder that receives
    // its address, and destroyed after it.
    DeclarativeUI::SmartComponent mView{"View"};
    BasicUIBuilder mBuilder{&mView};
};
} // namespace

TEST_F(EmptyTable, ControllersAnswerTheFreshDescriptor)
{
    RecordingView view({12});
    // Id 12 was not declared, so the answers below are defaults and not errors; -1 stands for
    // "none" in the tag and the precision.
    BasicParameterController controller(12, &view);
    EXPECT_FLOAT_EQ(0.5f, controller.GetValue());
    EXPECT_FLOAT_EQ(0.5f, controller.GetDefaultValue());
    EXPECT_FALSE(controller.IsValid());
    EXPECT_FALSE(controller.IsDiscrete());
    EXPECT_TRUE(controller.IsResettable());
    EXPECT_FALSE(controller.IsData());
    EXPECT_EQ(0, controller.GetNbSteps());
    EXPECT_EQ(0, controller.GetStepIndex());
    EXPECT_EQ(-1, controller.GetTag());
    EXPECT_TRUE(controller.IsMidiAssignable());
    EXPECT_EQ("", controller.GetName());
    EXPECT_EQ("", controller.GetDisplayName());
    EXPECT_EQ("", controller.GetDataAsString());
    EXPECT_EQ(nullptr, controller.GetData().mData);
    EXPECT_FALSE(controller.HandleMouseDown(true));
    EXPECT_EQ(0.0f, controller.GetMapping().GetMin());
    EXPECT_EQ(1.0f, controller.GetMapping().GetMax());
    EXPECT_EQ(-1, controller.GetMapping().GetPrecision());

    // The view formats id 0, not the controller's own id.
    EXPECT_EQ("0.500000 ", controller.GetValueText());
    EXPECT_EQ(std::vector<std::int32_t>{0}, view.mFormatted);
    // A controller may have no view at all; its text is then empty.
    EXPECT_EQ("", BasicParameterController(12, nullptr).GetValueText());
}

TEST_F(EmptyTable, WritesAreDroppedAndNobodyIsNotified)
{
    RecordingView view({3});
    BasicParameterController controller(3, &view);
    controller.SetValue(0.7f, true);
    const char bytes[] = "xy";
    // The block is dropped like the value before it, so the parameter does not turn into data
    // either.
    controller.SetData({bytes, 2}, true);
    EXPECT_FLOAT_EQ(0.5f, controller.GetValue());
    EXPECT_FALSE(controller.IsData());
    EXPECT_TRUE(view.mChanged.empty());
    // A write must not declare the parameter as a side effect.
    EXPECT_TRUE(Table().GetAllParamIds().empty());
}

TEST_F(EmptyTable, PrintParametersLogsNothing)
{
    TempFolder folder;
    // Opens the log for these messages, so that an empty result means nothing was printed and not
    // that a threshold held it back.
    Quindel::Testing::SetLogThresholds(folder, "gui debug\n");
    LogCapture log;
    BuilderWithView().mBuilder.PrintParameters(0);
    EXPECT_TRUE(log.Matching({"Param: "}).empty());
}

TEST_F(DeclaredParameters, StepIndexAndValueTextFollowTheStepNames)
{
    Table().DeclareParameter(5, MakeDescriptor("Mode", -1, {"off", "on", "auto"}));
    RecordingView view({5});
    BasicParameterController controller(5, &view);
    struct Case
    {
        float mValue;
        int mStep;
        const char* mText;
    };
    // With three names 0.5 falls on index 1 and 0.99 already on index 2. 1.0 and 1.7 stay on index
    // 2, because an index of 3 would read past the last name.
    for (const Case& row : {Case{0.0f, 0, "off"}, Case{0.5f, 1, "on"}, Case{0.99f, 2, "auto"}, Case{1.0f, 2, "auto"},
                            Case{1.7f, 2, "auto"}})
    {
        controller.SetValue(row.mValue, false);
        // Values are stored as given, never clamped.
        EXPECT_FLOAT_EQ(row.mValue, controller.GetValue());
        EXPECT_EQ(row.mStep, controller.GetStepIndex()) << row.mValue;
        EXPECT_EQ(row.mText, controller.GetValueText()) << row.mValue;
    }
    EXPECT_EQ(3, controller.GetNbSteps());
    EXPECT_TRUE(controller.IsDiscrete());
    EXPECT_TRUE(controller.IsValid());
    // The step names supplied the texts of all five rows, so the view was not asked to format
    // once.
    EXPECT_TRUE(view.mFormatted.empty());

    // Below the first step the index is negative and no name applies.
    controller.SetValue(-0.5f, false);
    EXPECT_EQ("-0.500000 ", controller.GetValueText());
}

TEST_F(DeclaredParameters, ANotifyingWriteReachesEveryBoundViewTheWriterToo)
{
    ParameterDescriptor descriptor = MakeDescriptor("Mode", -1, {"off", "on", "auto"});
    // The unit must not appear beside a step name: the text expected below is "on" and not "on
    // Hz".
    descriptor.mUnit = "Hz";
    Table().DeclareParameter(7, descriptor);
    Table().DeclareParameter(8, MakeDescriptor("Other"));
    RecordingView writer({7});
    RecordingView reader({7});
    RecordingView elsewhere({8});

    writer.SetValue(0.5f, true);
    EXPECT_EQ(std::vector<std::int32_t>{7}, writer.mChanged);
    EXPECT_EQ(std::vector<std::int32_t>{7}, reader.mChanged);
    EXPECT_TRUE(elsewhere.mChanged.empty());
    EXPECT_FLOAT_EQ(0.5f, reader.GetParamValues().at(0));
    EXPECT_EQ("on", reader.GetParamValueText(7));

    // Preset loading writes without notification.
    reader.SetValue(0.0f, false);
    // The count is still 1 from the first write, while the text already follows the new value: a
    // silent write is stored but not announced.
    EXPECT_EQ(1u, writer.mChanged.size());
    EXPECT_EQ("off", writer.GetParamValueText(7));

    // Without step names the view's formatting and the unit are shown.
    Table().DeclareParameter(7, MakeDescriptor("Cutoff"));
    Table().SetValue(7, 0.25f, false);
    EXPECT_EQ("0.250000 ", reader.GetParamValueText(7));
}

// The one gate into the table: NaN and the infinities are refused with a
// line naming the parameter and the value, whichever way they come, and the
// parameter keeps its value and tells nobody; the values around stay as given.
TEST_F(DeclaredParameters, AValueThatIsNotFiniteIsRefusedByNameAndChangesNothing)
{
    Table().DeclareParameter(7, MakeDescriptor("Cutoff"));
    RecordingView view({7});
    BasicParameterController controller(7, &view);
    Table().SetValue(7, 0.25f, false);
    LogCapture log;
    // Four ways to the same descriptor: the table, a controller, the view's own parameter and the
    // view by id. Each is tried with each bad value, 16 writes in all, so a path that went round
    // the check is named by its index, 0 to 3.
    const std::vector<std::function<void(float)>> writers = {
        [&](float value) { Table().SetValue(7, value, true); }, [&](float value) { controller.SetValue(value, true); },
        [&](float value) { view.SetValue(value, true); }, [&](float value) { view.SetParamValue(7, value, true); }};
    const float quietNan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Negating a NaN changes only its sign, so "-nan" is a case of its own in the logged text.
    for (const auto& [value, shown] : std::vector<std::pair<float, std::string>>{
             {quietNan, "nan"}, {-quietNan, "-nan"}, {infinity, "inf"}, {-infinity, "-inf"}})
        for (std::size_t writer = 0; writer < writers.size(); ++writer)
        {
            // Cleared before each write, so that the count of 1 below belongs to this write alone
            // and a refusal logged twice fails as well.
            log.Clear();
            writers[writer](value);
            // Compared exactly, which is sound because 0.25 has an exact float representation and
            // must come back untouched.
            EXPECT_EQ(Table().GetDescriptor(7).mValue, 0.25f) << shown << " by writer " << writer;
            EXPECT_EQ(
                log.Matching({"parameters", "Parameter Cutoff (id 7) refused a value that is not finite : " + shown})
                    .size(),
                1u)
                << shown << " by writer " << writer;
        }
    EXPECT_TRUE(view.mChanged.empty());

    // The largest and smallest floats, and both zeros, are numbers like any.
    log.Clear();
    for (const float value : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::denorm_min(), -0.0f, 1.7f})
    {
        controller.SetValue(value, false);
        const float stored = Table().GetDescriptor(7).mValue;
        // The bytes are compared because -0.0f == 0.0f is true and would hide a lost sign, and a
        // tolerant comparison would accept a denormal flushed to zero.
        EXPECT_EQ(std::memcmp(&stored, &value, sizeof value), 0) << value;
    }
    EXPECT_TRUE(log.Matching({"refused"}).empty());
}

TEST_F(DeclaredParameters, ADestroyedViewHearsNothingMore)
{
    Table().DeclareParameter(7, MakeDescriptor("Cutoff"));
    RecordingView staying({7});
    {
        // Id 7 is given twice on purpose: the view must still hear a write only once.
        auto gone = std::make_unique<RecordingView>(std::vector<std::int32_t>{7, 7});
        {
            // A second controller of the same view keeps it registered.
            BasicParameterController extra(7, gone.get());
        }
        // The extra controller is already destroyed here. Its end must not unregister the view,
        // whose own bindings to id 7 are still alive.
        staying.SetValue(0.1f, true);
        EXPECT_EQ(1u, gone->mChanged.size());
    }
    // Under ASan a call into the freed view would be reported here.
    staying.SetValue(0.2f, true);
    EXPECT_EQ(2u, staying.mChanged.size());
    // Looks into the listener set itself: staying is in it and the size is 1, so the pointer to
    // the destroyed view has been removed and not just passed over.
    EXPECT_EQ(1u, Table().GetDescriptor(7).mListeners.count(&staying));
    EXPECT_EQ(1u, Table().GetDescriptor(7).mListeners.size());
}

TEST_F(DeclaredParameters, AViewRemovedDuringANotificationIsNotCalled)
{
    Table().DeclareParameter(7, MakeDescriptor("Cutoff"));
    // Bound to an undeclared id: registered below by hand only.
    RecordingView first({99});
    // Both views are declared before the callbacks that capture them, as each callback needs the
    // address of the other view.
    RecordingView second({99});
    // Whichever the set calls first removes the other.
    first.mOnChanged = [&](std::int32_t) { Table().RemoveListener(7, &second); };
    second.mOnChanged = [&](std::int32_t) { Table().RemoveListener(7, &first); };
    Table().AddListener(7, &first);
    Table().AddListener(7, &second);
    Table().SetValue(7, 0.3f, true);
    // Which view comes first is not fixed, so only the sum is checked. The first one called
    // removes the other, and the other stays silent although it was registered when the
    // notification began: 1 + 0 or 0 + 1.
    EXPECT_EQ(1u, first.mChanged.size() + second.mChanged.size());
}

TEST_F(DeclaredParameters, DataBlocksReadUpToTheirFirstZeroByte)
{
    Table().DeclareParameter(2, MakeDescriptor("Wave"));
    BasicParameterController controller(2, nullptr);
    const char withZero[] = {'a', 'b', '\0', 'c'};
    controller.SetData({withZero, 4}, false);
    EXPECT_TRUE(controller.IsData());
    EXPECT_EQ("ab", controller.GetDataAsString());
    // Only the reading as a string stops at the zero byte; the block keeps all four bytes.
    EXPECT_EQ(4u, controller.GetData().mSize);
    // Both strings are built with an explicit length, since a comparison as C strings would end
    // after "ab" and miss the 'c'.
    EXPECT_EQ(std::string(withZero, 4), std::string(controller.GetData().mData, 4));

    Table().SetDataFromString(2, "whole", false);
    EXPECT_EQ("whole", controller.GetDataAsString());
    // The size counts the five characters without a terminating zero.
    EXPECT_EQ(5u, controller.GetData().mSize);

    // No source gives zero bytes; size 0 gives no block, still data.
    Table().SetData(2, {nullptr, 3}, false);
    EXPECT_EQ(std::string(3, '\0'), std::string(controller.GetData().mData, 3));
    EXPECT_EQ("", controller.GetDataAsString());
    // The pointer is valid here, so it is the size alone that leads to no block.
    Table().SetData(2, {withZero, 0}, false);
    EXPECT_EQ(nullptr, controller.GetData().mData);
    EXPECT_TRUE(controller.IsData());
}

TEST_F(DeclaredParameters, ACopyKeepsItsBlockWhenTheTableReplacesIt)
{
    Table().DeclareParameter(2, MakeDescriptor("Wave"));
    Table().SetDataFromString(2, "first", false);
    // A copy by value, not a reference: replacing the block in the table must neither change nor
    // free the one this copy reads.
    const ParameterDescriptor copy = Table().GetDescriptor(2);
    Table().SetDataFromString(2, "second", false);
    EXPECT_EQ("first", copy.GetDataAsString());
    EXPECT_EQ("second", Table().GetDescriptor(2).GetDataAsString());
}

TEST_F(DeclaredParameters, IdsRunInUnsignedOrderAndRedeclaringKeepsTheViews)
{
    Table().DeclareParameter(-1, MakeDescriptor("Last"));
    Table().DeclareParameter(9, MakeDescriptor("Nine"));
    Table().DeclareParameter(3, MakeDescriptor("Three"));
    // As an unsigned number -1 is 4294967295, so it sorts last although it was declared first; a
    // signed order would give -1, 3, 9.
    EXPECT_EQ((std::vector<std::int32_t>{3, 9, -1}), Table().GetAllParamIds());

    RecordingView view({9});
    BasicParameterController controller(9, &view);
    Table().DeclareParameter(9, MakeDescriptor("Renamed"));
    controller.SetValue(0.4f, true);
    EXPECT_EQ("Renamed", controller.GetName());
    // The view was bound before the second declaration. Exactly one call shows that redeclaring
    // neither dropped the listener nor entered it twice.
    EXPECT_EQ(1u, view.mChanged.size());
}

TEST_F(NameResolver, LowestIdOfAnExactName)
{
    Table().DeclareParameter(9, MakeDescriptor("Cutoff"));
    // Declared after id 9, so that a lookup returning the first declared match would give 9 and
    // fail.
    Table().DeclareParameter(4, MakeDescriptor("Cutoff"));
    Table().DeclareParameter(6, MakeDescriptor("Reso"));
    BuilderWithView withView;
    BasicUIBuilder& builder = withView.mBuilder;
    bool internal = false;
    EXPECT_EQ(4, builder.GetParamIdFromName("Knob", "Cutoff", internal));
    EXPECT_EQ(6, builder.GetParamIdFromName("", "Reso", internal));
    // -1 means not found: the comparison is case-sensitive, and an empty name matches nothing.
    EXPECT_EQ(-1, builder.GetParamIdFromName("Knob", "cutoff", internal));
    EXPECT_EQ(-1, builder.GetParamIdFromName("Knob", "", internal));
    EXPECT_FALSE(internal);
}

TEST_F(NameResolver, GeneratorMakesRegisteredBasicControllers)
{
    Table().DeclareParameter(4, MakeDescriptor("Cutoff"));
    // Id 40 is not declared, so the view can hear of id 4 only through the controller created
    // below.
    RecordingView view({40});
    BuilderWithView withView;
    BasicUIBuilder& builder = withView.mBuilder;
    // The caller owns the controller. Declared last, it is destroyed before the view whose pointer
    // it was given.
    const std::unique_ptr<IParameterController> controller = builder.CreateParameterController(4, nullptr, &view);
    EXPECT_EQ(4, controller->mParamId);
    EXPECT_EQ("Cutoff", controller->GetName());
    controller->SetValue(0.9f, true);
    EXPECT_EQ(std::vector<std::int32_t>{4}, view.mChanged);
}

TEST_F(NameResolver, PrintParametersListsIdsFromZeroUpToTheCount)
{
    TempFolder folder;
    Quindel::Testing::SetLogThresholds(folder, "gui debug\n");
    ParameterDescriptor cutoff = MakeDescriptor("Cutoff");
    cutoff.mValue = 0.25f;
    Table().DeclareParameter(0, cutoff);
    // Id 5 lies outside the printed range: the count is 2, so Reso does not appear although it is
    // declared.
    Table().DeclareParameter(5, MakeDescriptor("Reso"));
    LogCapture log;
    BuilderWithView().mBuilder.PrintParameters(0);
    // Two descriptors: ids 0 and 1; id 1 has none and prints the fresh one.
    const auto lines = log.Matching({"| gui", "| notice", "Param: "});
    // An ASSERT, because the lines below index the vector and must not run when it is shorter.
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("Param:               Cutoff - Id:     0 - Val:   0.25\n"));
    EXPECT_NE(std::string::npos, lines[1].find("Param:                      - Id:     1 - Val:    0.5\n"));
}
