/*
 * Checks how a ViewLinked carries a change of one parameter over to the others in its "increasing"
 * and "notified" modes. The fixture declares three parameters, Make builds a link over them from
 * XML, and the tests then write single values and compare all three results. Other tests steer the
 * link through its slots or through the preset manager's busy answer, both of which can hold a
 * change back from the other parameters.
 */
#include "AnimationTestSupport.h"

#include "Preset/BasicPresetManager.h"
#include "actions/ParameterDrivers/ViewLinked.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// A preset manager whose busy query the test answers.
class BusyPresetManager : public BasicPresetManager
{
public:
    bool Hook3() override { return mBusy; }
    bool mBusy = false;
};

class ViewLinkedTest : public ::testing::Test
{
protected:
    ViewLinkedTest()
    {
        // The values rise from 1 to 3, so the order that "increasing" keeps already holds before a
        // test changes anything.
        mEnv.Declare(1, "a", 0, 0.2f);
        mEnv.Declare(2, "b", 0, 0.5f);
        mEnv.Declare(3, "c", 0, 0.7f);
    }

    std::unique_ptr<ViewLinked> Make(const std::string& mode)
    {
        const ParsedXml xml("<view_linked title=\"link\" mode=\"" + mode +
                            "\"><multiple_params param=\"a\"/><multiple_params param=\"b\"/>"
                            "<multiple_params param=\"c\"/></view_linked>");
        // The link gets the address of mPresets, so a test can flip mBusy after the link is built.
        return ViewLinked::Create(*xml.Root(), "link", &mPresets, mEnv.mContext);
    }
    std::vector<float> Values() const { return {mEnv.Value(1), mEnv.Value(2), mEnv.Value(3)}; }

    AnimationEnvironment mEnv;
    BusyPresetManager mPresets;
};

struct LinkCase
{
    const char* mName;
    const char* mMode;
    std::int32_t mChanged;
    float mValue;
    std::vector<float> mExpected;
};

class ViewLinkedModes : public ViewLinkedTest, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(ViewLinkedModes, ChangeOfOneParameterMovesTheOthers)
{
    auto link = Make(GetParam().mMode);
    // Building the link alone moves no value.
    EXPECT_EQ(Values(), (std::vector<float>{0.2f, 0.5f, 0.7f}));
    mEnv.SetValue(GetParam().mChanged, GetParam().mValue);
    EXPECT_EQ(Values(), GetParam().mExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ViewLinkedModes,
    ::testing::Values(LinkCase{"IncreasingFirstUp", "increasing", 1, 0.6f, {0.6f, 0.6f, 0.7f}},
                      LinkCase{"IncreasingFirstAboveAll", "increasing", 1, 0.9f, {0.9f, 0.9f, 0.9f}},
                      LinkCase{"IncreasingLastDown", "increasing", 3, 0.1f, {0.1f, 0.1f, 0.1f}},
                      LinkCase{"IncreasingMiddleDown", "increasing", 2, 0.1f, {0.1f, 0.1f, 0.7f}},
                      LinkCase{"IncreasingMiddleInside", "increasing", 2, 0.3f, {0.2f, 0.3f, 0.7f}},
                      LinkCase{"NotifiedFirst", "notified", 1, 0.4f, {0.4f, 0.4f, 0.4f}},
                      LinkCase{"NotifiedLast", "notified", 3, 0.1f, {0.1f, 0.1f, 0.1f}}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.mName); });

TEST_F(ViewLinkedTest, SwitchedOffParameterNeitherDrivesNorFollows)
{
    auto link = Make("notified");
    // The slot takes a zero-based index, so 2 means parameter 3; the last argument 0 switches it
    // off and 1 on.
    CallSlotOf(*link, "Parameter_NotifyIdx", 2, 0);
    mEnv.SetValue(1, 0.4f);
    EXPECT_EQ(Values(), (std::vector<float>{0.4f, 0.4f, 0.7f}));
    mEnv.SetValue(3, 0.9f);
    EXPECT_EQ(Values(), (std::vector<float>{0.4f, 0.4f, 0.9f}));
    CallSlotOf(*link, "Parameter_NotifyIdx", 2, 1);
    mEnv.SetValue(3, 0.3f);
    EXPECT_EQ(Values(), (std::vector<float>{0.3f, 0.3f, 0.3f}));
}

TEST_F(ViewLinkedTest, NothingPropagatesWhileThePresetManagerIsBusy)
{
    auto link = Make("notified");
    mPresets.mBusy = true;
    mEnv.SetValue(1, 0.4f);
    EXPECT_EQ(Values(), (std::vector<float>{0.4f, 0.5f, 0.7f}));
    mPresets.mBusy = false;
    // This change reaches all three again and also overwrites the 0.4 written during the busy
    // time.
    mEnv.SetValue(2, 0.6f);
    EXPECT_EQ(Values(), (std::vector<float>{0.6f, 0.6f, 0.6f}));
}

TEST_F(ViewLinkedTest, ToggleOffStopsTheLinkAndOnLinksFromTheFirst)
{
    auto link = Make("notified");
    CallSlotOf(*link, "ToggleLinkedViewActive", 0);
    EXPECT_FALSE(link->IsActive());
    mEnv.SetValue(2, 0.9f);
    EXPECT_EQ(Values(), (std::vector<float>{0.2f, 0.9f, 0.7f}));
    // Switching on copies parameter 1's 0.2 to the others, so the 0.9 is lost.
    CallSlotOf(*link, "ToggleLinkedViewActive", 1);
    EXPECT_TRUE(link->IsActive());
    EXPECT_EQ(Values(), (std::vector<float>{0.2f, 0.2f, 0.2f}));
    // Already on: nothing is linked again.
    mPresets.mBusy = true;
    // The busy flag lets parameter 2 drift to 0.9 while the link is on. If the slot call with 5
    // linked afresh, it would fall back to 0.2.
    mEnv.SetValue(2, 0.9f);
    mPresets.mBusy = false;
    CallSlotOf(*link, "ToggleLinkedViewActive", 5);
    EXPECT_EQ(Values(), (std::vector<float>{0.2f, 0.9f, 0.2f}));
}

TEST_F(ViewLinkedTest, LogsEveryUpdate)
{
    auto link = Make("increasing");
    mEnv.SetValue(2, 0.8f);
    EXPECT_EQ(Values(), (std::vector<float>{0.2f, 0.8f, 0.8f}));
    // The log shows the parameter's id and its zero-based place in the link.
    EXPECT_EQ(mEnv.mEnvironment.mLog.Matching({"Update view for param 2, (idx:1) on component link"}).size(), 1u);
    // The view's own writes come back while it is busy and are not logged.
    EXPECT_EQ(mEnv.mEnvironment.mLog.Matching({"Update view for param 3"}).size(), 0u);
}

TEST_F(ViewLinkedTest, UnknownModeFails)
{
    const std::string text = ThrownText([&] { Make("linked"); });
    EXPECT_TRUE(StartsWith(text, "Unknown mode linked for ViewLinked(")) << text;
    EXPECT_EQ(Make("increasing")->GetMode(), ViewLinked::Mode::kIncreasing);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
