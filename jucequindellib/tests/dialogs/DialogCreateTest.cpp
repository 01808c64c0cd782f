// The dialog elements of a description.
#include "dialogs/OkCancelDialog.h"

#include "TestSupport/LogCapture.h"
#include "TextEntryHarness.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
using DeclarativeUI::Testing::ParsedXml;

// Returns the text of the exception that Create throws, or an empty string if it succeeds. A
// caller that expects a message thus fails on the comparison when no error occurs.
template <typename Dialog>
std::string CreateError(const std::string& elementText)
{
    const ParsedXml xml(elementText);
    try
    {
        Dialog::Create(xml.Root(), "d", {});
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return {};
}

// Both dialog types must refuse the element. rfind with position 0 tests for a prefix, so the
// message may go on after the quoted part.
TEST(DialogCreate, WindowTitleIsRequired)
{
    for (const std::string& message : {CreateError<QuindelDialog>("<dialog padding-w=\"20\"/>"),
                                       CreateError<OkCancelDialog>("<okcanceldialog label=\"x\"/>")})
        EXPECT_EQ(message.rfind("Attribute (window-title) required not defined", 0), 0u) << message;
}

// mText is the raw attribute value, and mPadding is the x expected for a row of the dialog.
struct PaddingCase
{
    const char* mText;
    int mPadding;
};

class DialogCreatePadding : public ::testing::TestWithParam<PaddingCase>
{
};

// The inset is the number the text starts with, held to the pixels a
// component can have.
TEST_P(DialogCreatePadding, ReadsTheLeadingNumber)
{
    const ParsedXml xml(std::string(R"(<dialog window-title="T" padding-w=")") + GetParam().mText + "\"/>");
    auto dialog = QuindelDialog::Create(xml.Root(), "d", {});
    // A dialog from Create is still 0 by 0, so it gets a size before a row is added. The padding
    // is then read back as the left edge of that row.
    dialog->setSize(400, 200);
    dialog->AddToggleButton("t", "t", false, 20, nullptr);
    EXPECT_EQ(dialog->GetToggleButton(0)->getX(), GetParam().mPadding);
}

// Reading skips a leading blank and stops at the first character that is not a digit, so "12px"
// gives 12. Text without a leading number gives 0, and 99999999999, too large for an int, is held
// to 1 << 20, which is 1048576.
INSTANTIATE_TEST_SUITE_P(Table, DialogCreatePadding,
                         ::testing::Values(PaddingCase{"abc", 0}, PaddingCase{"20", 20}, PaddingCase{"12px", 12},
                                           PaddingCase{" 7", 7}, PaddingCase{"", 0},
                                           PaddingCase{"99999999999", 1 << 20}));

// The component name comes from the second argument of Create and the title from window-title, so
// the two can differ. The size stays 0 by 0, since the element gives none.
TEST(DialogCreate, TitleAndEditLength)
{
    const ParsedXml xml(R"(<dialog window-title="Save as" edit-length="5"/>)");
    DeclarativeUI::SmartComponent root("root");
    DeclarativeUI::UIBuildContext context;
    context.mRoot = &root;
    auto dialog = QuindelDialog::Create(xml.Root(), "save dialog", context);
    EXPECT_EQ(dialog->getName(), "save dialog");
    EXPECT_EQ(dialog->GetTitle(), "Save as");
    EXPECT_EQ(dialog->GetEditLength(), 5);
    EXPECT_EQ(dialog->getWidth(), 0);
    EXPECT_EQ(dialog->getHeight(), 0);
}

// Six letters against a limit of 5: CheckName returns false and puts the reason, with the limit in
// it, into the description.
TEST(DialogCreate, EditLengthIsTheNameLimit)
{
    const ParsedXml xml(R"(<okcanceldialog window-title="Name"/>)");
    auto dialog = OkCancelDialog::Create(xml.Root(), "d", {});
    dialog->SetEditLength(5);
    EXPECT_FALSE(dialog->CheckName("abcdef"));
    EXPECT_EQ(dialog->GetDescription().getText(), "The name's length cannot exceed 5 characters");
}

// Without a label the description stays empty and takes no room. "Ok" is the button at index 1, so
// code that wants it must not ask for index 0.
TEST(DialogCreate, OkCancelWithAndWithoutLabel)
{
    const ParsedXml bare(R"(<okcanceldialog window-title="Delete"/>)");
    auto withoutLabel = OkCancelDialog::Create(bare.Root(), "confirm", {});
    EXPECT_EQ(withoutLabel->GetTitle(), "Delete");
    EXPECT_EQ(withoutLabel->GetDescription().getText(), "");
    EXPECT_EQ(withoutLabel->GetDescription().getWidth(), 0);
    EXPECT_EQ(withoutLabel->GetDescription().getHeight(), 0);
    EXPECT_EQ(withoutLabel->GetButton(1).getButtonText(), "Ok");

    const ParsedXml labelled(R"(<okcanceldialog window-title="Delete" label="Are you sure?"/>)");
    auto withLabel = OkCancelDialog::Create(labelled.Root(), "confirm", {});
    EXPECT_EQ(withLabel->GetDescription().getText(), "Are you sure?");
    // The same rectangle that DialogLayoutTest.cpp expects for a text without a given height in a
    // dialog of 400 by 200.
    EXPECT_EQ(withLabel->GetDescription().getBounds(), juce::Rectangle<int>(10, 5, 380, 163));
}

// An unknown name is no exception: the caller gets an empty string, and the one error line in the
// log is what tells it from an attribute whose value is empty.
TEST(DialogAttribute, UnknownNameLogsAndGivesNothing)
{
    QuindelDialog dialog("velocity dialog", 300, 130, nullptr);
    // The capture has to exist before the lookup, or the line would be logged without being
    // recorded.
    Quindel::Testing::LogCapture log;
    EXPECT_EQ(dialog.GetDialogAttribute("velcurve"), "");
    EXPECT_EQ(Testing::GuiLogLines(log.mLines),
              std::vector<std::string>{"error | Attribute velcurve not found for dialog velocity dialog"});
}
} // namespace
} // namespace Quindel::JuceQuindelLib
