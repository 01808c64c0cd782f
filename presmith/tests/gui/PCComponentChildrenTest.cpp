// The panel's mandatory children: each one missing or of the wrong type
// stops the build with its own text, before anything else is set up.
#include "PanelHarness.h"

#include <gtest/gtest.h>

namespace Quindel::PanelTest
{
namespace
{
// One broken child: its name, what is wrong with it, and the exact text the build has to throw.
struct ChildCase
{
    const char* mChild;
    ChildKind mKind;
    const char* mError;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in ChildCase's namespace.
// Without it a failing case would be listed by the raw bytes of its pointers.
void PrintTo(const ChildCase& childCase, std::ostream* out)
{
    *out << childCase.mChild << (childCase.mKind == ChildKind::kMissing ? " missing" : " plain");
}

class PCComponentChildrenTest : public ::testing::TestWithParam<ChildCase>
{
protected:
    // Built before the test body creates its panel, and destroyed after that panel is gone.
    PanelFolders mFolders;
};

TEST_P(PCComponentChildrenTest, AMissingOrMistypedChildThrowsItsText)
{
    auto panel = PCComponent::Create(JuceQuindelLib::Ground::XmlNode(rapidxml::node_element), "pccomponent");
    // The list holds only the exception; the children it doesn't name are added in working form.
    AddChildren(*panel, {{GetParam().mChild, GetParam().mKind}});
    try
    {
        panel->UpdateAfterChildrenLoading();
        // FAIL returns from the test body, so a build that throws nothing can't pass by skipping
        // the catch block.
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), GetParam().mError);
    }
    // Nothing after the failing step was done.
    if (const SmartComponent* info = panel->GetChild(PCComponent::kInfoBoxName, true))
        EXPECT_EQ(info->GetText(), "");
    // No case below removes the version child, so it needs no null check, unlike the info box,
    // which one case leaves out.
    EXPECT_EQ(Text(*panel, PCComponent::kVersionName), "");
}

// The tree and the two buttons run in both kinds, because a child of the wrong type has to give
// the same text as a missing one. The three boxes are only tried as missing. The texts are written
// out since they don't follow from the child's name: "convert" is reported as "convert button",
// "infobox" as "info box".
INSTANTIATE_TEST_SUITE_P(
    Children, PCComponentChildrenTest,
    ::testing::Values(ChildCase{"treeview", ChildKind::kMissing, "Failed to load mandatory component treeview"},
                      ChildCase{"treeview", ChildKind::kPlain, "Failed to load mandatory component treeview"},
                      ChildCase{"convert", ChildKind::kMissing, "Failed to load mandatory component convert button"},
                      ChildCase{"convert", ChildKind::kPlain, "Failed to load mandatory component convert button"},
                      ChildCase{"scan", ChildKind::kMissing, "Failed to load mandatory component scan button"},
                      ChildCase{"scan", ChildKind::kPlain, "Failed to load mandatory component scan button"},
                      ChildCase{"infobox", ChildKind::kMissing, "Failed to load mandatory component info box"},
                      ChildCase{"warningbox", ChildKind::kMissing, "Failed to load mandatory component warningbox"},
                      ChildCase{"errorbox", ChildKind::kMissing, "Failed to load mandatory component errorbox"}));

// The version child is optional: the build reaches its last info text without it.
TEST(PCComponentVersionTest, WithoutTheVersionChildThePanelIsBuilt)
{
    PanelFolders folders;
    auto panel = PCComponent::Create(JuceQuindelLib::Ground::XmlNode(rapidxml::node_element), "pccomponent");
    AddChildren(*panel, {{PCComponent::kVersionName, ChildKind::kMissing}});
    panel->UpdateAfterChildrenLoading();
    EXPECT_EQ(Text(*panel, PCComponent::kInfoBoxName), "Click on scan to discover presets available for conversion");
    // Null shows that the child really was absent, and that the build put no replacement in its
    // place.
    EXPECT_EQ(panel->GetChild(PCComponent::kVersionName, true), nullptr);
}
} // namespace
} // namespace Quindel::PanelTest
