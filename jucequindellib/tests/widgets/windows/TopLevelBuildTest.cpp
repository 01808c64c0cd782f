// "toplevel" elements built by the real builder: their three attributes, the
// named slots that open them and the failures that stop a build.
#include "BuilderTestSupport.h"
#include "MouseEvents.h"

#include "DeclarativeUI/Signals/SignalSlotEntry.h"
#include "widgets/windows/ATopLevelComponent.h"

#include <boost/any.hpp>

#include <algorithm>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
class TopLevelBuildTest : public BuilderTest
{
protected:
    // Builds one "toplevel" of 80 x 40 with the attributes, beside a label.
    bool BuildPopup(const std::string& attributes)
    {
        return Build(Description("<label title=\"under\" x=\"0\" y=\"0\" w=\"200\" h=\"100\"/>"
                                 "<toplevel title=\"pop\" x=\"0\" y=\"0\" w=\"80\" h=\"40\" " +
                                 attributes +
                                 "><label title=\"inside\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/></toplevel>"));
    }
    // Valid only after a successful build: neither a missing component nor a failed cast is
    // checked before the dereference.
    ATopLevelComponent& Popup() const { return *dynamic_cast<ATopLevelComponent*>(mBuilder->GetComponent("pop")); }

    // Calls a void or a string slot of the pop-up by name.
    void CallSlot(const std::string& name)
    {
        // The type stored in the entry, not the slot's name, chooses the cast. The handle must be
        // cast to exactly the type it was stored with, or any_cast throws.
        SignalSlotEntry entry;
        ASSERT_TRUE(Popup().GetSlot(name, entry)) << name;
        if (entry.mType == kSignalVoid)
            boost::any_cast<Slot<void()>>(entry.mHandle)();
        else
            boost::any_cast<Slot<void(const std::string&)>>(entry.mHandle)("");
    }
};

TEST_F(TopLevelBuildTest, BuildsClosedInItsParentWithItsChildren)
{
    ASSERT_TRUE(BuildPopup("")) << ErrorMessage();
    ATopLevelComponent& popup = Popup();
    EXPECT_EQ(popup.getParentComponent(), &mRoot);
    // The transparent panel is a sibling of the pop-up in the same parent, not its child, which
    // lets it lie over the rest of the parent.
    EXPECT_EQ(popup.GetTransparentPanel().getParentComponent(), &mRoot);
    EXPECT_NE(popup.GetChild("inside", false), nullptr);
    EXPECT_FALSE(popup.GetTransparentPanel().isVisible());
}

TEST_F(TopLevelBuildTest, NamedSlotsOpenAndCloseIt)
{
    ASSERT_TRUE(BuildPopup("")) << ErrorMessage();
    // Both open slots must have the same effect. Closing at the end of each round makes the second
    // one start from a closed pop-up again.
    for (const char* open : {"OpenComponent", "OpenComponentVoid"})
    {
        CallSlot(open);
        EXPECT_TRUE(Popup().isVisible()) << open;
        // Centred over an area of 200 x 100, in spite of the x and y of 0 in the element: (200 -
        // 80) / 2 = 60 and (100 - 40) / 2 = 30.
        EXPECT_EQ(Popup().getPosition(), juce::Point<int>(60, 30)) << open;
        EXPECT_TRUE(Popup().GetTransparentPanel().isVisible()) << open;
        CallSlot("CloseComponent");
        EXPECT_FALSE(Popup().GetTransparentPanel().isVisible()) << open;
    }
}

// One set of attributes and what it must lead to. mName serves only as the ending of the test's
// name.
struct AttributeCase
{
    const char* mName;
    const char* mAttributes;
    bool mClosesOnClick;
    bool mClosesOnEscape;
    bool mDimmed;
};

class TopLevelAttributeTest : public TopLevelBuildTest, public ::testing::WithParamInterface<AttributeCase>
{
};

TEST_P(TopLevelAttributeTest, AttributesChooseTheClosingAndTheDimming)
{
    ASSERT_TRUE(BuildPopup(GetParam().mAttributes)) << ErrorMessage();
    ATopLevelComponent& popup = Popup();
    SmartComponent& panel = popup.GetTransparentPanel();
    // The colour is settled by the build, before the pop-up is first opened. Without dimming it is
    // white with an alpha of 0, so the panel is invisible but can still take the click.
    EXPECT_EQ(panel.GetBackgroundColour(),
              GetParam().mDimmed ? juce::Colours::black.withAlpha(0.5f) : juce::Colour(0x00FFFFFF));

    popup.OpenComponent("");
    panel.mouseDown(JuceQuindelLib::Testing::MouseAt(panel, 1, 1));
    EXPECT_EQ(popup.isVisible(), !GetParam().mClosesOnClick);

    // Opened again because the click may have closed it; the Escape check then starts from the
    // same state in every case.
    popup.OpenComponent("");
    // The return value tells JUCE whether the key was used. A pop-up that does not close on Escape
    // must return false, so that the key can travel on to other components.
    EXPECT_EQ(popup.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)), GetParam().mClosesOnEscape);
    EXPECT_EQ(popup.isVisible(), !GetParam().mClosesOnEscape);
}

// "None" and "AllOff" expect the same, so a missing attribute counts as "0". The three single rows
// show that no attribute switches another one on.
INSTANTIATE_TEST_SUITE_P(
    Attributes, TopLevelAttributeTest,
    ::testing::Values(
        AttributeCase{"None", "", false, false, false},
        AttributeCase{"AllOn", R"(close-on-click="1" close-on-escape="1" darkening-parent="1")", true, true, true},
        AttributeCase{"AllOff", R"(close-on-click="0" close-on-escape="0" darkening-parent="0")", false, false, false},
        AttributeCase{"ClickOnly", R"(close-on-click="1")", true, false, false},
        AttributeCase{"EscapeOnly", R"(close-on-escape="1")", false, true, false},
        AttributeCase{"DimmedOnly", R"(darkening-parent="1")", false, false, true}),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(TopLevelBuildTest, AttributesComeFromItsPredefinedStyle)
{
    // The element itself has no darkening-parent; the value can come only from the style it names.
    ASSERT_TRUE(Build(Description("<toplevel title=\"pop\" predefined-style=\"popups\" x=\"0\" y=\"0\" w=\"80\" "
                                  "h=\"40\"/>",
                                  "<predefined-styles><predefined-style title=\"popups\" darkening-parent=\"1\"/>"
                                  "</predefined-styles>")))
        << ErrorMessage();
    EXPECT_EQ(Popup().GetTransparentPanel().GetBackgroundColour(), juce::Colours::black.withAlpha(0.5f));
}

// The parameter is the name of the attribute that gets the bad value.
class TopLevelBadValueTest : public TopLevelBuildTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(TopLevelBadValueTest, ValueOtherThanZeroOrOneFailsTheBuild)
{
    EXPECT_FALSE(BuildPopup(std::string(GetParam()) + "=\"yes\""));
    const std::string expected = "Invalid argument for attribute " + std::string(GetParam()) + " in node toplevel";
    // A result of 0 means that the message starts with the expected text; more detail may follow
    // it.
    EXPECT_EQ(ErrorMessage().rfind(expected, 0), 0u) << ErrorMessage();
    // The failed build leaves no half-made pop-up to be found by name.
    EXPECT_EQ(mBuilder->GetComponent("pop"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Attributes, TopLevelBadValueTest,
                         ::testing::Values("close-on-click", "close-on-escape", "darkening-parent"),
                         [](const auto& info)
                         {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the hyphens go: "close-on-click" becomes "closeonclick".
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
