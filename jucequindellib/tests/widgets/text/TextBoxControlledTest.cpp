// A text box bound to a data parameter: what it writes and what it shows.
#include "widgets/text/TextBoxControlled.h"

#include "Builder/BasicUIBuilder.h"
#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "TextBoxFixtures.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr std::int32_t kParam = 7;

// Builds the string byte by byte because the data holds zeros, at which a string made from a plain
// literal would end.
std::string Bytes(std::initializer_list<int> bytes)
{
    std::string text;
    for (const int byte : bytes)
        text.push_back(static_cast<char>(byte));
    return text;
}

// The default parameter model with one data parameter, and the build
// context that binds boxes to it by name.
class BoundTextBox : public ::testing::Test
{
protected:
    BoundTextBox()
    {
        // The table is shared by the whole process. Dropping it first means the next access builds
        // a new one, without parameters left by another test.
        CSingleton<BasicParametersDescriptors>::Kill();
        ParameterDescriptor descriptor;
        descriptor.mName = "Label";
        descriptor.mIsData = true;
        // Declared before a box is made, since a box finds its parameter by looking up the name
        // "Label" while it is built.
        Table().DeclareParameter(kParam, descriptor);
        mContext.mGenerator = &mGenerator;
        // The context refers to this fixture's generator, through the pointer and through the
        // captured this, so a box made with it must not outlive the fixture.
        mContext.mParameterNameResolver = [this](const std::string& component, const std::string& name, bool& internal)
        { return static_cast<unsigned>(mGenerator.GetParamIdFromName(component, name, internal)); };
    }

    ~BoundTextBox() override { CSingleton<BasicParametersDescriptors>::Kill(); }

    static BasicParametersDescriptors& Table() { return *CSingleton<BasicParametersDescriptors>::GetInstance(); }

    std::unique_ptr<TextBoxControlled> Make(const std::string& dataType)
    {
        // The "param" attribute is what turns the element into a bound box; the cast below checks
        // that this class was built.
        auto box = Testing::MakeTextBox("<textbox param=\"Label\" data-type=\"" + dataType + "\"/>", mContext);
        auto* bound = dynamic_cast<TextBoxControlled*>(box.get());
        EXPECT_NE(bound, nullptr);
        // Ownership moves from the first pointer to the returned one. Without the release both
        // would destroy the same box.
        box.release();
        return std::unique_ptr<TextBoxControlled>(bound);
    }

    void WriteParameter(const std::string& bytes)
    {
        // The size is passed along with the pointer, so zeros inside the data are written as well.
        Table().SetData(kParam, {bytes.data(), static_cast<std::uint32_t>(bytes.size())}, true);
    }

    std::string Parameter() const
    {
        const DataBlock data = Table().GetDescriptor(kParam).GetData();
        // A parameter without data has a null pointer, which must not reach the string's
        // constructor.
        return data.mData == nullptr ? std::string() : std::string(data.mData, data.mSize);
    }

    // Declared before the generator, which takes its address; members are destroyed in reverse, so
    // the root is still there when the generator goes.
    DeclarativeUI::SmartComponent mRoot{"root"};
    BasicUIBuilder mGenerator{&mRoot};
    DeclarativeUI::UIBuildContext mContext;
};

TEST_F(BoundTextBox, DecimalShowsTheFourBytesLeastSignificantFirst)
{
    auto box = Make("dec");
    Testing::TextBoxJournal journal(*box);
    // 0x2A is 42. In the shorter write below, 0x01 + 0x02 * 256 is 513: bytes that are missing
    // count as zero.
    WriteParameter(Bytes({0x2A, 0, 0, 0}));
    EXPECT_EQ(box->GetText(), "42");
    EXPECT_EQ(journal.mEntries, (std::vector<std::string>{"TextChanged 42"}));
    WriteParameter(Bytes({0x01, 0x02}));
    EXPECT_EQ(box->GetText(), "513");
}

TEST_F(BoundTextBox, EnteredNumberIsWrittenAsFourBytes)
{
    auto box = Make("dec");
    box->SetText("300");
    // 300 is 0x2C + 0x01 * 256, filled up with zeros to four bytes.
    EXPECT_EQ(Parameter(), Bytes({0x2C, 0x01, 0, 0}));
    // Shown again from the parameter, the text is the same: nothing more is announced.
    EXPECT_EQ(box->GetText(), "300");
}

TEST_F(BoundTextBox, TextIsWrittenAsItsBytes)
{
    auto box = Make("string");
    box->SetText("Lead");
    EXPECT_EQ(Parameter(), "Lead");
    // Emptying the text writes a block of size 0; the parameter does not keep "Lead".
    box->SetText("");
    EXPECT_EQ(Parameter(), "");
    EXPECT_EQ(Table().GetDescriptor(kParam).GetData().mSize, 0u);
}

TEST_F(BoundTextBox, HexadecimalShowsTheValue)
{
    auto box = Make("hex");
    // Read least significant byte first, the first four bytes are 0xDEADBEEF. The fifth, 0x11, is
    // left out.
    WriteParameter(Bytes({0xEF, 0xBE, 0xAD, 0xDE, 0x11}));
    EXPECT_EQ(box->GetText(), "0xdeadbeef");
}

struct DataCase
{
    int mDataType;
    const char* mText;
    std::string mData;
};

class TextBoxData : public ::testing::TestWithParam<DataCase>
{
};

TEST_P(TextBoxData, TextToDataAndBack)
{
    const DataCase& c = GetParam();
    const std::vector<char> data = TextBoxControlled::TextToData(c.mText, c.mDataType);
    // The string is built from the whole range, so the zeros that fill up a number are compared
    // too.
    EXPECT_EQ(std::string(data.begin(), data.end()), c.mData);
}

// A number too large for 32 bits becomes the largest that fits, four bytes of FF. An empty decimal
// text gives no bytes at all, not the four zeros of the number 0. Texts pass as their UTF-8 bytes
// unchanged.
INSTANTIATE_TEST_SUITE_P(Table, TextBoxData,
                         ::testing::Values(DataCase{kTextBoxDecimal, "42", Bytes({0x2A, 0, 0, 0})},
                                           DataCase{kTextBoxDecimal, "300", Bytes({0x2C, 0x01, 0, 0})},
                                           DataCase{kTextBoxDecimal, "99999999999", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
                                           DataCase{kTextBoxDecimal, "", ""},
                                           DataCase{kTextBoxHexadecimal, "0x1a", Bytes({0x1A, 0, 0, 0})},
                                           DataCase{kTextBoxString, "a\xc3\xa9", "a\xc3\xa9"},
                                           DataCase{kTextBoxFilename, "", ""}));

TEST(TextBoxData, DataToTextReadsAtMostFourBytes)
{
    EXPECT_EQ(TextBoxControlled::DataToText(Bytes({0x2A, 0, 0, 0}), kTextBoxDecimal), "42");
    EXPECT_EQ(TextBoxControlled::DataToText(Bytes({0x01, 0x02}), kTextBoxDecimal), "513");
    // Not the reverse of the other direction: no data shows as "0", while an empty decimal text
    // becomes no data.
    EXPECT_EQ(TextBoxControlled::DataToText("", kTextBoxDecimal), "0");
    EXPECT_EQ(TextBoxControlled::DataToText(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x01}), kTextBoxHexadecimal), "0xffffffff");
    EXPECT_EQ(TextBoxControlled::DataToText("abc", kTextBoxLimitedString), "abc");
}
} // namespace
} // namespace Quindel::JuceQuindelLib
