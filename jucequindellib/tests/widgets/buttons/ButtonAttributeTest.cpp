/*
 * Checks how Button turns the attributes of an XML element into settings, and what it builds from
 * them. The attribute tests parse a short element, pass its root to GetToggleAttribute or
 * GetIconAttribute with a context of constants and styles, and compare the returned struct. The
 * refusal tests run the same readers on bad elements and compare the exception texts. The creation
 * tests go through Button::Create, partly with real image files, or call the constructor directly.
 */
#include "ButtonTestSupport.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// mAttributes is pasted into a button element, and the four strings after it are the expected
// image paths. An empty one means that no image is named for that state.
struct ImageCase
{
    const char* mName;
    const char* mAttributes;
    const char* mOn;
    const char* mHoverOn;
    const char* mOff;
    const char* mHoverOff;
};

class ButtonImageAttributeTest : public ::testing::TestWithParam<ImageCase>
{
protected:
    // The constant is set before the case runs, so SKINDIR inside a path is replaced by
    // skins/dark.
    ButtonImageAttributeTest() { mEnvironment.mContext.mTextConstants["SKINDIR"] = "skins/dark"; }

    ButtonEnvironment mEnvironment;
};

TEST_P(ButtonImageAttributeTest, ImagesComeFromTheAttributes)
{
    const ImageCase& c = GetParam();
    const ParsedXml xml(std::string("<button title=\"b\" ") + c.mAttributes + "/>");
    const ToggleAttribute attribute = Button::GetToggleAttribute(*xml.Root(), mEnvironment.mContext);
    EXPECT_EQ(attribute.mOnImage, c.mOn);
    EXPECT_EQ(attribute.mHoverOnImage, c.mHoverOn);
    EXPECT_EQ(attribute.mOffImage, c.mOff);
    EXPECT_EQ(attribute.mHoverOffImage, c.mHoverOff);
}

INSTANTIATE_TEST_SUITE_P(
    Images, ButtonImageAttributeTest,
    ::testing::Values(ImageCase{"None", "", "", "", "", ""},
                      ImageCase{"Path", "img-path=\"SKINDIR/play\"", "skins/dark/playOn.png",
                                "skins/dark/playHoverOn.png", "skins/dark/playOff.png", "skins/dark/playHoverOff.png"},
                      ImageCase{"PathWithoutHover", "img-path=\"p/\" no-hover-img=\"1\"", "p/On.png", "p/On.png",
                                "p/Off.png", "p/Off.png"},
                      ImageCase{"PathWithHoverKept", "img-path=\"p/\" no-hover-img=\"0\"", "p/On.png", "p/HoverOn.png",
                                "p/Off.png", "p/HoverOff.png"},
                      ImageCase{"OnAlone", "img-on=\"a.png\"", "a.png", "a.png", "", ""},
                      ImageCase{"OnAndHoverOn", "img-on=\"a.png\" img-hover-on=\"h.png\"", "a.png", "h.png", "", ""},
                      ImageCase{"OffOverridesPath", "img-path=\"p/\" img-off=\"SKINDIR/x.png\"", "p/On.png",
                                "p/HoverOn.png", "skins/dark/x.png", "skins/dark/x.png"},
                      ImageCase{"HoverOffWins", "img-off=\"o.png\" img-hover-off=\"ho.png\"", "", "", "o.png",
                                "ho.png"}),
    [](const ::testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.mName); });

TEST(ButtonModeAttributeTest, MonostableAndTrigger)
{
    ButtonEnvironment environment;
    // Without istrigonmousedown the trigger follows monostable: a monostable button fires at the
    // press, a toggle does not. An explicit value overrides that default in both directions, as
    // the last two cases show.
    const struct
    {
        const char* mAttributes;
        bool mIsToggle;
        bool mTrigger;
    } cases[] = {{"", true, false},
                 {"monostable=\"1\"", false, true},
                 {"monostable=\"0\"", true, false},
                 {"monostable=\"1\" istrigonmousedown=\"0\"", false, false},
                 {"istrigonmousedown=\"1\"", true, true}};
    for (const auto& c : cases)
    {
        const ParsedXml xml(std::string("<button title=\"b\" ") + c.mAttributes + "/>");
        const ToggleAttribute attribute = Button::GetToggleAttribute(*xml.Root(), environment.mContext);
        EXPECT_EQ(attribute.mIsToggle, c.mIsToggle) << c.mAttributes;
        EXPECT_EQ(attribute.mTriggerOnMouseDown, c.mTrigger) << c.mAttributes;
    }
}

TEST(ButtonModeAttributeTest, StyleGivesWhatTheNodeLacks)
{
    ButtonEnvironment environment;
    // text-active stands in both the style and the node, so the expected "own" proves that the
    // node wins. monostable and img-path stand in the style alone and come through from there.
    const ParsedXml style("<style monostable=\"1\" text-active=\"from style\" img-path=\"s/\"/>");
    environment.mContext.mPredefinedStyles["push"] = style.Root();
    const ParsedXml xml("<button title=\"b\" predefined-style=\"push\" text-active=\"own\"/>");
    const ToggleAttribute attribute = Button::GetToggleAttribute(*xml.Root(), environment.mContext);
    EXPECT_FALSE(attribute.mIsToggle);
    EXPECT_EQ(attribute.mActiveText, "own");
    EXPECT_EQ(attribute.mOnImage, "s/On.png");
}

// mText is compared as a beginning, so a case may stop before the end of the thrown text.
struct RefusalCase
{
    const char* mElement;
    std::string mText;
};

// Each element fails the reader with a text that begins with the case's.
template <std::size_t Count, typename Read>
void ExpectRefusals(const RefusalCase (&cases)[Count], Read read)
{
    for (const RefusalCase& c : cases)
    {
        const ParsedXml xml(c.mElement);
        // The reader's result is dropped, since only the exception it throws matters here.
        const std::string text = ThrownText([&] { read(*xml.Root()); });
        EXPECT_TRUE(StartsWith(text, c.mText)) << text;
    }
}

TEST(ButtonRefusalTest, TextsByteForByte)
{
    ButtonEnvironment environment;
    // Joined words such as "transparentwhite" and "buttonas" belong to the thrown text and have to
    // stay as they are. The colour is refused because it equals the default value; the cases write
    // it in lower case, in upper case and with a 0x prefix.
    const RefusalCase cases[] = {
        {"<button title=\"b\" text-color-active=\"00ffffff\"/>",
         "Cannot use transparentwhite colour for attribute text-color-active on component buttonas it is the default "
         "value(Quindel::JuceQuindelLib::Button::GetToggleAttribute::Line 479)"},
        {"<icon-button title=\"b\" text-color-hover=\"00FFFFFF\"/>",
         "Cannot use transparentwhite colour for attribute text-color-hover on component icon-buttonas it is the "
         "default value(Quindel::JuceQuindelLib::Button::GetToggleAttribute::Line 490)"},
        {"<button title=\"b\" bg-active-color=\"0x00FFFFFF\"/>",
         "Cannot use transparentwhite colour for attribute bg-active-color on component buttonas it is the default "
         "value(Quindel::JuceQuindelLib::Button::GetToggleAttribute::Line 501)"},
        {"<button title=\"b\" monostable=\"yes\"/>",
         "Invalid argument for attribute monostable in node button: required 0 or 1"},
        {"<button title=\"b\" bg-active-color=\"zz\"/>", "invalid stoul argument"},
    };
    ExpectRefusals(cases, [&](const Ground::XmlNode& node) { Button::GetToggleAttribute(node, environment.mContext); });
}

TEST(ButtonRefusalTest, IconAttributeTexts)
{
    ButtonEnvironment environment;
    // The first two cases combine icon-margin with a one-sided margin in either order, so the
    // refusal must not depend on which attribute comes first. UNKNOWN is not a declared constant,
    // so the expression cannot be evaluated.
    const RefusalCase cases[] = {
        {"<icon-button title=\"b\" icon-margin=\"2\" icon-margin-after=\"3\"/>",
         "icon-button: Can't set icon-margin if icon-margin-before or icon-margin-after is "
         "set.(Quindel::JuceQuindelLib::Button::GetIconAttribute::Line 544)"},
        {"<icon-button title=\"b\" icon-margin-before=\"2\" icon-margin=\"3\"/>",
         "icon-button: Can't set icon-margin if icon-margin-before or icon-margin-after is "
         "set.(Quindel::JuceQuindelLib::Button::GetIconAttribute::Line 544)"},
        {"<icon-button title=\"b\" icon-fontsize=\"big\"/>",
         "Invalid number \"big\" for attribute icon-fontsize in node icon-button"},
        {"<icon-button title=\"b\" icon-margin=\"UNKNOWN\"/>", "Unknown character in expression"},
        {"<icon-button title=\"b\" vertical-icon=\"2\"/>",
         "Invalid argument for attribute vertical-icon in node icon-button"},
    };
    ExpectRefusals(cases, [&](const Ground::XmlNode& node) { Button::GetIconAttribute(node, environment.mContext); });
}

TEST(ButtonIconAttributeTest, ReadsTheIcon)
{
    ButtonEnvironment environment;
    environment.mContext.mNumericConstants["M"] = 4.0;
    environment.mContext.mTextConstants["FONT"] = "other.ttf";
    // The before margin is an expression over the constants: M is 4, so M*2 gives 8. The after
    // margin is not named and keeps kUnsetMargin. Reading does not scale the margins yet, hence
    // mMarginsAreRelative stays false.
    const ParsedXml xml("<icon-button title=\"b\" icon-font=\"FONT\" icon-fontsize=\"12.5\" icon-text=\"X\" "
                        "icon-margin-before=\"M*2\" vertical-icon=\"1\" text-before-icon=\"1\"/>");
    const IconAttribute icon = Button::GetIconAttribute(*xml.Root(), environment.mContext);
    EXPECT_TRUE(icon.mHasIcon);
    EXPECT_EQ(icon.mFontName, "other.ttf");
    EXPECT_FLOAT_EQ(icon.mFontSize, 12.5f);
    EXPECT_EQ(icon.mIconText, "X");
    EXPECT_FLOAT_EQ(icon.mMarginBefore, 8.0f);
    EXPECT_FLOAT_EQ(icon.mMarginAfter, IconAttribute::kUnsetMargin);
    EXPECT_TRUE(icon.mVerticalIcon);
    EXPECT_TRUE(icon.mTextBeforeIcon);
    EXPECT_FALSE(icon.mMarginsAreRelative);

    // A single icon-margin fills both sides with 3, and without icon-font the default font name is
    // used.
    const ParsedXml plain("<icon-button title=\"b\" icon-margin=\"3\"/>");
    const IconAttribute both = Button::GetIconAttribute(*plain.Root(), environment.mContext);
    EXPECT_EQ(both.mFontName, "fontawesome-webfont.ttf");
    EXPECT_FLOAT_EQ(both.mMarginBefore, 3.0f);
    EXPECT_FLOAT_EQ(both.mMarginAfter, 3.0f);
}

TEST(ButtonCreateTest, MissingImageFailsTheFactory)
{
    ButtonEnvironment environment;
    const ParsedXml xml("<button title=\"b\" img-path=\"missing/\"/>");
    // The text names the button by the "scan" passed to Create, not by the title "b" of the
    // element.
    EXPECT_EQ(ThrownText([&] { Button::Create(*xml.Root(), "scan", environment.mContext); }),
              "Can't find image for button scan(Quindel::JuceQuindelLib::Button::Create::Line 585)");
}

TEST(ButtonCreateTest, ImagesAreStoredAndSizeTheButton)
{
    ButtonEnvironment environment;
    // The four files share the prefix img/go and each has its own colour, so images stored under
    // the wrong key would show in the pixel check.
    WritePng(environment.ImagePath("img/goOn.png"), 30, 12, juce::Colours::red);
    WritePng(environment.ImagePath("img/goOff.png"), 30, 12, juce::Colours::blue);
    WritePng(environment.ImagePath("img/goHoverOn.png"), 30, 12, juce::Colours::green);
    WritePng(environment.ImagePath("img/goHoverOff.png"), 30, 12, juce::Colours::yellow);
    const ParsedXml xml("<button title=\"b\" img-path=\"img/go\" istrigonmousedown=\"1\"/>");
    const std::unique_ptr<Button> button(Button::Create(*xml.Root(), "go", environment.mContext));
    EXPECT_EQ(button->getName(), "go");
    // The element gives no w or h, so the 30 x 12 of the images becomes the size.
    EXPECT_EQ(button->getBounds(), juce::Rectangle<int>(0, 0, 30, 12));
    EXPECT_TRUE(button->IsClickOnMouseDown());
    for (const auto& [key, colour] :
         {std::pair{Button::kImageOn, juce::Colours::red}, std::pair{Button::kImageOff, juce::Colours::blue},
          std::pair{Button::kImageHoverOn, juce::Colours::green},
          std::pair{Button::kImageHoverOff, juce::Colours::yellow}})
    {
        const juce::Image* image = button->GetImage(key);
        // The ASSERT ends the test before a null image is read.
        ASSERT_NE(image, nullptr) << key;
        EXPECT_EQ(image->getPixelAt(2, 2), colour) << key;
    }
    EXPECT_TRUE(button->IsToggle());
}

TEST(ButtonCreateTest, CodeBuildsAToggleButtonByName)
{
    ButtonEnvironment environment;
    // Built without an element, the button starts off and has no images.
    Button checkbox("Checkbox_7", true);
    EXPECT_EQ(checkbox.getName(), "Checkbox_7");
    EXPECT_TRUE(checkbox.IsToggle());
    EXPECT_FALSE(checkbox.GetToggleState());
    EXPECT_EQ(checkbox.GetImage(Button::kImageOn), nullptr);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
