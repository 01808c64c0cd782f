// The display order: which step each menu position shows, and back.
#include "ComboTestSupport.h"

#include "widgets/combos/Combobox.h"

#include <stdexcept>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using ComboDisplayOrderTest = ComboTest;

// Both tables have one entry per step. mDisplayToParam gives the step shown at a position and
// mParamToDisplay the position of a step, with -1 where there is none.
struct OrderCase
{
    const char* mName;
    std::vector<std::string> mTexts;
    const char* mOrder; // null: no display order
    std::vector<int> mDisplayToParam;
    std::vector<int> mParamToDisplay;
    float mValue;
    int mDisplayValue;
    std::vector<std::string> mSignals; // of the value's notification
};

const std::vector<OrderCase> kOrderCases = {
    {"identity", {"A", "B", "C", "D"}, nullptr, {0, 1, 2, 3}, {0, 1, 2, 3}, 0.5f, 2, {"TextChanged C", "SwitchIdx 2"}},
    {"reordered",
     {"A", "B", "C", "D"},
     "3_1_0_2",
     {3, 1, 0, 2},
     {2, 1, 3, 0},
     1.0f,
     0,
     {"TextChanged D", "SwitchIdx 3"}},
    {"two of four", {"A", "B", "C", "D"}, "2_0", {2, 0, -1, -1}, {1, -1, 0, -1}, 0.25f, -1, {}},
    {"one step", {"Only"}, nullptr, {0}, {0}, 0.7f, 0, {"TextChanged Only", "SwitchIdx 0"}},
};

TEST_F(ComboDisplayOrderTest, OrderTablesAndTheValueShown)
{
    for (const OrderCase& test : kOrderCases)
    {
        SCOPED_TRACE(test.mName);
        // The steps must be declared before the box is built, as the identity case reads tables
        // that the constructor alone has filled.
        DeclareSteps(test.mTexts);
        Combobox box("combo", &mModel, 1);
        if (test.mOrder != nullptr)
            box.SetDisplayOrder(test.mOrder);
        EXPECT_EQ(box.GetDisplayToParam(), test.mDisplayToParam);
        EXPECT_EQ(box.GetParamToDisplay(), test.mParamToDisplay);
        const std::string textBefore = box.GetText();

        // Connected after the order is set, so it records the signals of SetValue and no earlier
        // ones.
        SignalRecorder signals(box);
        box.SetValue(test.mValue, true);
        EXPECT_EQ(box.GetDisplayValue(), test.mDisplayValue);
        EXPECT_EQ(signals.mLines, test.mSignals);
        if (test.mDisplayValue == -1)
            EXPECT_EQ(box.GetText(), textBefore) << "a step without position leaves the text";
    }
}

TEST_F(ComboDisplayOrderTest, MalformedOrdersThrowNamingTheComponent)
{
    // The parameter has four steps here, so five entries are too many, and 7 and -2 lie outside 0
    // to 3.
    Combobox box("combo", &mModel, 1);
    const std::string prefix = "display-order 0_1_2_3_4 attribute on component combo";
    EXPECT_TRUE(StartsWith(ThrownText([&] { box.SetDisplayOrder("0_1_2_3_4"); }),
                           prefix + " not well formed (idxVstX_idxVstY_...)("));
    EXPECT_TRUE(StartsWith(ThrownText([&] { box.SetDisplayOrder("0_7"); }),
                           "display-order 0_7 attribute on component combo out of order for indexParam 7("));
    EXPECT_TRUE(StartsWith(ThrownText([&] { box.SetDisplayOrder("1_-2"); }),
                           "display-order 1_-2 attribute on component combo out of order for indexParam -2("));
    // Tokens that are no number, or too large for an int, leave as the standard exceptions and not
    // as the worded message.
    EXPECT_THROW(box.SetDisplayOrder("1_x"), std::invalid_argument);
    EXPECT_THROW(box.SetDisplayOrder("99999999999"), std::out_of_range);
}

TEST_F(ComboDisplayOrderTest, AChangedStepCountRestoresTheIdentity)
{
    Combobox box("combo", &mModel, 1);
    box.SetDisplayOrder("3_1_0_2");
    // The old order names step 3, which no longer exists with three steps, so it cannot be kept.
    DeclareSteps({"A", "B", "C"});
    box.OnParameterChanged(1);
    EXPECT_EQ(box.GetDisplayToParam(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(box.GetText(), "A");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
