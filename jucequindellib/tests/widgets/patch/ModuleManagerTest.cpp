// The module manager: modules placed side by side, one place per module,
// "ModuleChanged", and the steps that name no module.
#include "WidgetBuild.h"

#include "ProbeComponent.h"

#include "widgets/patch/ModuleManager.h"

#include <sstream>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Two places on parameters 30 and 31 of four steps ("empty", three
// modules), a 300 x 100 widget with modules "M0", "M1", "M2".
class ModuleManagerTest : public WidgetBuildTest
{
protected:
    ModuleManagerTest()
    {
        // A step is the index of the module it shows: step 1 shows "M1", step 2 "M2". Step 0 is
        // the empty step by default, and step 3 points past the three modules.
        for (const std::int32_t id : {30, 31})
            mModel.DeclareSteps(id, {"empty", "one", "two", "past"});
    }

    // The parameters, modules and attributes vary by test. Each parameter makes one place, and the
    // module names are split at spaces, their order giving the indices.
    bool BuildModules(const std::string& params = R"(<multiple_params param="30"/><multiple_params param="31"/>)",
                      const std::string& modules = "M0 M1 M2", const std::string& attributes = "")
    {
        std::string children = params;
        std::istringstream names(modules);
        for (std::string name; names >> name;)
            children += R"(<smartcomponent title=")" + name + R"(" x="5" y="7" w="50" h="40"/>)";
        // The probe records each "ModuleChanged" as "Record2(module,shown)", with 1 for a module
        // that shows and 0 for one that was hidden.
        return Build(R"(<probe title="probe" x="0" y="0" w="1" h="1"/>)"
                     R"(<modulemanager title="mm" x="0" y="0" w="300" h="100" check-bounds="0" )" +
                         attributes + ">" + children + "</modulemanager>",
                     ConnectToProbe("mm", "ModuleChanged", DeclarativeUI::kSignalIntInt));
    }

    DeclarativeUI::SmartComponent& Module(int index) const { return *Component("M" + std::to_string(index)); }
    // Valid only for the four steps declared in the constructor: step 2 is 2 / 3, step 3 is 1.
    static float Step(int step) { return static_cast<float>(step) / 3.0f; }
};

TEST_F(ModuleManagerTest, ChoosingAModuleShownElsewhereEmptiesThatPlace)
{
    // Set before the build, so the widget must pick up the value when it is made and show "M2"
    // without a change being reported.
    mModel.WriteFromOutside(31, Step(2), false);
    ASSERT_TRUE(BuildModules()) << ErrorMessage();
    // Place 1 of 2 stands at half the width.
    EXPECT_EQ(Module(2).getX(), 150);
    EXPECT_TRUE(Module(2).isVisible());
    EXPECT_FALSE(Module(1).isVisible());
    // The probe and the journal are emptied so that only the effects of the next write are
    // compared.
    Probe().mCalls.clear();
    mModel.ClearJournal();
    mModel.WriteFromOutside(30, Step(2));
    EXPECT_EQ(mModel.Value(31), 0.0f);
    EXPECT_EQ(mModel.Journal(), std::vector<std::string>{"set 31 0 silent"});
    EXPECT_EQ(Module(2).getX(), 0);
    // Placing a module replaces its x, described as 5, but keeps its y of 7.
    EXPECT_EQ(Module(2).getY(), 7);
    EXPECT_TRUE(Module(2).isVisible());
    // "M2" only moves from place 1 to place 0, so it is reported as shown and never as hidden.
    EXPECT_EQ(Probe().mCalls, std::vector<std::string>{"Record2(2,1)"});
}

TEST_F(ModuleManagerTest, EmptyingAPlaceHidesItsModuleAndTellsIt)
{
    mModel.WriteFromOutside(30, Step(1), false);
    mModel.WriteFromOutside(31, Step(2), false);
    ASSERT_TRUE(BuildModules()) << ErrorMessage();
    Probe().mCalls.clear();
    mModel.WriteFromOutside(30, Step(0));
    EXPECT_FALSE(Module(1).isVisible());
    EXPECT_TRUE(Module(2).isVisible());
    // The signal is sent for the other place too: "M2" is reported again although nothing changed
    // for it.
    EXPECT_EQ(Probe().mCalls, (std::vector<std::string>{"Record2(1,0)", "Record2(2,1)"}));
}

// After the move, place 1 has to forget that it held "M2". If it still remembered it, giving place
// 1 another module would hide "M2", which by now stands in place 0.
TEST_F(ModuleManagerTest, AMovedModuleIsNotHiddenWhenItsOldPlaceChangesAgain)
{
    mModel.WriteFromOutside(31, Step(2), false);
    ASSERT_TRUE(BuildModules()) << ErrorMessage();
    mModel.WriteFromOutside(30, Step(2));
    Probe().mCalls.clear();
    mModel.WriteFromOutside(31, Step(1));
    EXPECT_TRUE(Module(2).isVisible());
    EXPECT_TRUE(Module(1).isVisible());
    EXPECT_EQ(Module(1).getX(), 150);
    // The reports follow the order of the places, so "M2" in place 0 comes before the newly shown
    // "M1" in place 1.
    EXPECT_EQ(Probe().mCalls, (std::vector<std::string>{"Record2(2,1)", "Record2(1,1)"}));
}

TEST_F(ModuleManagerTest, AStepPastTheModulesIsLoggedAndChangesNothing)
{
    mModel.WriteFromOutside(30, Step(1), false);
    ASSERT_TRUE(BuildModules()) << ErrorMessage();
    Probe().mCalls.clear();
    // Index 3 with modules 0 to 2: the place keeps showing "M1", no signal is sent and one line is
    // logged.
    mModel.WriteFromOutside(30, Step(3));
    EXPECT_TRUE(Module(1).isVisible());
    EXPECT_EQ(Get<ModuleManager>("mm").GetShownModules()[0], 1);
    EXPECT_TRUE(Probe().mCalls.empty());
    EXPECT_EQ(
        Quindel::Testing::LinesMatching(mWidgets.mEnvironment.mLog.mLines, {"Module Manager - Incorrect index value"})
            .size(),
        1u);
}

TEST_F(ModuleManagerTest, APlaceIsEmptiedAtTheEmptyStepOfItsParameter)
{
    struct Case
    {
        const char* mModules;
        int mEmptyIndex;
        std::vector<std::string> mSteps;
    };
    // A single module, and more steps than modules.
    const Case cases[] = {
        {"M0", 1, {"m0", "empty"}},
        {"M0 M1", 2, {"m0", "m1", "empty", "spare"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mModules);
        // The fixture's four steps are replaced before the build, so the new widget works with the
        // step count of this case.
        for (const std::int32_t id : {30, 31})
            mModel.DeclareSteps(id, test.mSteps);
        StartOver();
        ASSERT_TRUE(BuildModules(R"(<multiple_params param="30"/><multiple_params param="31"/>)", test.mModules,
                                 "empty-index=\"" + std::to_string(test.mEmptyIndex) + "\""))
            << ErrorMessage();
        // Step 0 is "M0" here, which place 1 gives up. The value written to it is empty index /
        // (steps - 1): 1 / 1 = 1 in the first case and 2 / 3 in the second, where the last step is
        // a spare one and not the empty one.
        mModel.WriteFromOutside(30, 0.0f);
        EXPECT_EQ(mModel.Value(31), static_cast<float>(test.mEmptyIndex) / static_cast<float>(test.mSteps.size() - 1));
        EXPECT_EQ(Get<ModuleManager>("mm").GetEmptyIndex(), test.mEmptyIndex);
    }
}

// A continuous parameter has no empty step: its place is left as it is,
// never written the empty index's negative.
TEST_F(ModuleManagerTest, APlaceOnAContinuousParameterIsNotEmptied)
{
    // Declared anew without steps, in place of the four steps from the constructor.
    for (const std::int32_t id : {30, 31})
        mModel.Declare(id);
    mModel.WriteFromOutside(31, 0.3f, false);
    ASSERT_TRUE(
        BuildModules(R"(<multiple_params param="30"/><multiple_params param="31"/>)", "M0 M1 M2", "empty-index=\"7\""))
        << ErrorMessage();
    mModel.ClearJournal();
    // 0.6 changes place 0 only. Place 1 must keep its 0.3, and the empty journal shows that the
    // widget did not even write the same value again.
    mModel.WriteFromOutside(30, 0.6f);
    EXPECT_EQ(mModel.Value(31), 0.3f);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(ModuleManagerTest, OnePlaceIsRefused)
{
    // All three modules are in this description; what falls short is the number of places, since
    // there is one parameter.
    EXPECT_FALSE(BuildModules(R"(<multiple_params param="30"/>)"));
    EXPECT_EQ(ErrorMessage(), "Module Manager - This component must contain at least two modules");
}

TEST_F(ModuleManagerTest, ParameterChangesBeforeTheChildrenExistChangeNothing)
{
    // Built directly, without modules. Step 3 would be logged as an incorrect index once children
    // exist, so the empty log shows that the change was not looked at.
    ModuleManager manager("mm", &mModel, {30, 31}, 0);
    mModel.WriteFromOutside(30, Step(3));
    EXPECT_EQ(manager.GetShownModules(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(Quindel::Testing::LinesMatching(mWidgets.mEnvironment.mLog.mLines, {"Module Manager"}).empty());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
