// What the combo box shows and announces for a value, and what it writes.
#include "ComboTestSupport.h"

#include "widgets/combos/Combobox.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using ComboValueTest = ComboTest;

// The limit counts bytes but never splits a character. In "Sägezahn" the ä takes bytes 2 and 3, so
// a limit of 2 falls back to "S" and a limit of 3 gives "Sä". The listeners still get the whole
// text, even where a default text is displayed instead.
TEST_F(ComboValueTest, TextsAreCutOnCharactersWhileTheSignalCarriesTheWholeText)
{
    struct Case
    {
        const char* mName;
        const char* mAttributes;
        std::string mText;
        std::string mShown;
    };
    const Case cases[] = {
        {"cut", "nb-char-max=\"3\"", "Square", "Squ"},
        {"longer than the text", "nb-char-max=\"30\"", "Square", "Square"},
        {"no limit", "", "Square", "Square"},
        // "Sägezahn": the cut at three bytes would fall inside the two-byte ä.
        {"inside a character", "nb-char-max=\"2\"", "S\xC3\xA4gezahn", "S"},
        {"after a character", "nb-char-max=\"3\"", "S\xC3\xA4gezahn", "S\xC3\xA4"},
        {"default text", "default-text=\"Wave\" nb-char-max=\"2\"", "Square", "Wave"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // Puts the tested text on step 1 of two, so value 1 selects it. The box starts on "Sine"
        // at value 0, and that change of step is what makes both signals fire.
        DeclareSteps({"Sine", test.mText});
        auto box = Build<Combobox>(std::string("<combobox param=\"1\" ") + test.mAttributes + "/>");
        SignalRecorder signals(*box);
        box->SetValue(1.0f, true);
        EXPECT_EQ(box->GetText(), test.mShown);
        EXPECT_EQ(signals.mLines, (std::vector<std::string>{"TextChanged " + test.mText, "SwitchIdx 1"}));
    }
}

TEST_F(ComboValueTest, ADefaultTextStaysWhateverTheValue)
{
    auto box = Build<Combobox>("<combobox param=\"1\" default-text=\"Wave\"/>");
    for (const float value : {0.0f, 0.5f, 1.0f})
    {
        box->SetValue(value, true);
        EXPECT_EQ(box->GetText(), "Wave");
    }
}

// The displayed step is clamped to the first or last one, while the model stores the raw number.
// Each bad value must log one error of its own, hence two lines in total.
TEST_F(ComboValueTest, ValuesOutsideTheRangeAreLoggedAndClamped)
{
    Combobox box("combo", &mModel, 1);
    TakeLog();
    box.SetValue(-0.5f, true);
    EXPECT_EQ(box.GetText(), "A");
    box.SetValue(1.5f, true);
    EXPECT_EQ(box.GetText(), "D");
    const std::vector<std::string> log = TakeLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(LinesMatching(log, {"| gui ", "| error ", "Combobox updated to a negative value",
                                  "\n[LOG] ## getName() = combo", "\n[LOG] ## param_value = -0.5"})
                  .size(),
              1u);
    EXPECT_EQ(
        LinesMatching(log, {"| gui ", "| error ", "Combobox updated to a > 1 value", "\n[LOG] ## param_value = 1.5"})
            .size(),
        1u);
    EXPECT_FLOAT_EQ(mModel.Value(1), 1.5f) << "the model keeps what was written";
}

TEST_F(ComboValueTest, AStepWithoutTextIsLoggedAndOnlyRepaints)
{
    // Built while the four steps still exist, because the constructor throws for a parameter
    // without steps. The texts are removed only afterwards.
    Combobox box("combo", &mModel, 1);
    mModel.Parameter(1).mTexts = {};
    mModel.Parameter(1).mNbSteps = 0;
    // The step count falls to zero with the texts: the tables empty, display 0.
    TakeLog();
    // Index 0 has no text in the empty table, so the box logs the failure and keeps the "A" it
    // already showed.
    box.OnParameterChanged(1);
    EXPECT_EQ(LinesMatching(TakeLog(),
                            {"| parameters ", "| error ", "Combobox::UpdateTextValue failed", "\n[LOG] ## paramIdx = 0",
                             "\n[LOG] ## GetParameterController().GetTextArray().size() = 0"})
                  .size(),
              1u);
    EXPECT_EQ(box.GetText(), "A");
}

// Menu id 3 is step 2 of four, so the value is 2 / 3. The second call with the same id finds the
// value unchanged: the edit is still opened and closed, but no set is written and neither the text
// nor the index is announced. Only the signal with the parameter id fires again.
TEST_F(ComboValueTest, UpdatingFromTheDisplayWritesInsideAnEditAndAlwaysSignals)
{
    Combobox box("combo", &mModel, 1);
    SignalRecorder signals(box);
    box.ApplyMenuResult(3);
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"begin 1", "set 1 0.666667 notify", "end 1"}));
    EXPECT_EQ(signals.mLines, (std::vector<std::string>{"TextChanged C", "SwitchIdx 2",
                                                        "ParameterValueChangedWithParamId 1 0.666667"}));
    mModel.ClearJournal();
    signals.mLines.clear();
    box.ApplyMenuResult(3);
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"begin 1", "end 1"})) << "unchanged: no write";
    EXPECT_EQ(signals.mLines, (std::vector<std::string>{"ParameterValueChangedWithParamId 1 0.666667"}));
}

// Step 0 is already current, yet switchTo(0) writes and announces it, unlike a repeated menu
// choice. No begin or end surrounds the writes. Indices 0 to 3 map to 0 / 3 to 3 / 3, so 4 and -1
// lie just outside the range and must each log an error without writing.
TEST_F(ComboValueTest, SwitchToIdxWritesWithoutEditAndWithoutComparing)
{
    Combobox box("combo", &mModel, 1);
    SignalRecorder signals(box);
    DeclarativeUI::SignalSlotEntry slot;
    ASSERT_TRUE(box.GetSlot("SwitchToIdx", slot));
    const auto switchTo = boost::any_cast<DeclarativeUI::Slot<void(int)>>(slot.mHandle);
    switchTo(0);
    switchTo(3);
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"set 1 0 notify", "set 1 1 notify"}));
    EXPECT_EQ(signals.mLines,
              (std::vector<std::string>{"TextChanged A", "SwitchIdx 0", "ParameterValueChangedWithParamId 1 0",
                                        "TextChanged D", "SwitchIdx 3", "ParameterValueChangedWithParamId 1 1"}));

    mModel.ClearJournal();
    TakeLog();
    switchTo(4);
    switchTo(-1);
    EXPECT_TRUE(mModel.Journal().empty()) << "a step out of range is ignored";
    EXPECT_EQ(LinesMatching(TakeLog(), {"| gui ", "| error ", "invalid index"}).size(), 2u);
}

// Scaling the index by the step count minus one would be 0 / 0 here, so the value has to be 0. The
// menu path compares first and leaves an empty edit, while SetSelectedIndex writes the 0 without
// an edit.
TEST_F(ComboValueTest, OneStepWritesZeroWhateverIsChosen)
{
    DeclareSteps({"Only"}, 0.0f);
    Combobox box("combo", &mModel, 1);
    box.ApplyMenuResult(1);
    box.SetSelectedIndex(0);
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"begin 1", "end 1", "set 1 0 notify"}));
}

TEST_F(ComboValueTest, AContinuousParameterIsRefused)
{
    // An empty text list declares no steps, which the constructor answers with an exception.
    DeclareSteps({});
    EXPECT_TRUE(StartsWith(ThrownText([&] { Combobox box("combo", &mModel, 1); }), "IViewControlled - The parameter "));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
