/*
 * Checks how a tree view and its rows are built from XML attributes, predefined styles and image
 * files, and what happens to rows when the root is replaced. Settings travel from the element,
 * through the factory, into the TreeStyle of the view, and rows created with that style take their
 * images from it. Tests that look at pixels must write the image files before building anything,
 * while tests of names alone need no files. The rows are examined directly, without a window.
 */
#include "TreeTestSupport.h"

#include "LookAndFeel/Images/QuindelImageManager.h"

#include <gtest/gtest.h>

namespace Quindel::Testing
{
namespace
{
using JuceQuindelLib::Button;
using JuceQuindelLib::Testing::ParsedXml;
using JuceQuindelLib::Testing::ThrownText;

// GoogleTest makes a new fixture object for each test, so styles and constants put into the
// context do not reach the next one.
class TreeViewBuildTest : public ::testing::Test
{
protected:
    TreeEnvironment mEnvironment;
};

TEST_F(TreeViewBuildTest, ColoursComeFromTheElementOnly)
{
    // The style sets three colours, of which the element repeats only the success colour. Text and
    // error colour must stay at transparent black, which shows that colours are not looked up in
    // the style. The XML object stays in scope because the context is given only its root pointer.
    const ParsedXml style("<style text-color=\"ff112233\" success-color=\"ff445566\" error-color=\"red\"/>");
    mEnvironment.mContext.mPredefinedStyles["rows"] = style.Root();
    auto tree = MakeTreeView("<treeview predefined-style=\"rows\" success-color=\"ff00ff01\" warning-color=\"orange\" "
                             "unselected=\"ff000001\" partially-selected=\"ff000002\" fully-selected=\"ff000003\"/>",
                             mEnvironment);
    const TreeStyle& read = *tree->GetStyle();
    EXPECT_EQ(read.mSuccessColour, juce::Colour(0xff00ff01));
    EXPECT_EQ(read.mWarningColour, juce::Colours::orange);
    EXPECT_EQ(read.mUnselectedColour, juce::Colour(0xff000001));
    EXPECT_EQ(read.mPartiallySelectedColour, juce::Colour(0xff000002));
    EXPECT_EQ(read.mFullySelectedColour, juce::Colour(0xff000003));
    EXPECT_EQ(read.mTextColour, juce::Colours::transparentBlack) << "the style's text colour is not taken";
    EXPECT_EQ(read.mErrorColour, juce::Colours::transparentBlack);
}

TEST_F(TreeViewBuildTest, AnEmptyColourFailsTheBuild)
{
    // Compares with the text ThrownText gives when nothing was thrown, so the check asks for some
    // exception without fixing its message.
    EXPECT_NE(ThrownText([this] { MakeTreeView("<treeview error-color=\"\"/>", mEnvironment); }), "no exception");
}

TEST_F(TreeViewBuildTest, OpenCloseImagesFromElementOrStyleWithConstants)
{
    mEnvironment.WriteImages("tree/box");
    mEnvironment.mContext.mTextConstants["TREE"] = "tree";
    // The opened image is named by the style alone, the closed one by both. "TREE/opened.png"
    // becomes "tree/opened.png" through the constant, and the element's closed image wins over
    // "elsewhere.png", a file that is not written here.
    const ParsedXml style("<style img-opened=\"TREE/opened.png\" img-closed=\"elsewhere.png\"/>");
    mEnvironment.mContext.mPredefinedStyles["rows"] = style.Root();
    auto tree = MakeTreeView("<treeview predefined-style=\"rows\" img-closed=\"TREE/closed.png\"/>", mEnvironment);
    EXPECT_EQ(tree->GetStyle()->mOpenedImage, "tree/opened.png");
    EXPECT_EQ(tree->GetStyle()->mClosedImage, "tree/closed.png");
    ASSERT_NE(tree->GetImage(TreeView::kOpenedImage), nullptr);
    ASSERT_NE(tree->GetImage(TreeView::kClosedImage), nullptr);
    EXPECT_EQ(tree->GetImage(TreeView::kClosedImage)->getPixelAt(1, 1), kClosedColour);
}

TEST_F(TreeViewBuildTest, CheckBoxImagesFromTheToggleAttributes)
{
    // No image files are written in this test: the names are put together from the path prefix
    // even when nothing can be loaded.
    auto tree = MakeTreeView("<treeview img-path=\"tree/box\"/>", mEnvironment);
    EXPECT_EQ(tree->GetStyle()->mCheckBoxOnImage, "tree/boxOn.png");
    EXPECT_EQ(tree->GetStyle()->mCheckBoxOffImage, "tree/boxOff.png");
    EXPECT_EQ(tree->GetStyle()->mCheckBoxHoverOnImage, "tree/boxHoverOn.png");

    // Without a hover image the hover state falls back to the normal "on" image, so the name is
    // "boxOn.png" and not empty.
    auto plain = MakeTreeView("<treeview img-path=\"tree/box\" no-hover-img=\"1\"/>", mEnvironment);
    EXPECT_EQ(plain->GetStyle()->mCheckBoxHoverOnImage, "tree/boxOn.png");

    auto none = MakeTreeView("<treeview/>", mEnvironment);
    EXPECT_EQ(none->GetStyle()->mCheckBoxOnImage, "");
    EXPECT_EQ(none->GetStyle()->mOpenedImage, "");
    EXPECT_EQ(none->GetImage(TreeView::kOpenedImage), nullptr);
}

TEST_F(TreeViewBuildTest, RowsTakeTheStyleImages)
{
    mEnvironment.WriteImages("tree/box");
    auto tree =
        MakeTreeView("<treeview img-path=\"tree/box\" img-opened=\"tree/opened.png\" img-closed=\"tree/closed.png\"/>",
                     mEnvironment);
    TreeViewItem row("Bank", nullptr, tree->GetStyle());
    // There is no fourth check-box file: the hover image of the "off" state is expected to show
    // the plain "off" colour.
    const std::pair<const char*, juce::Colour> checkBox[] = {{Button::kImageOn, kOnColour},
                                                             {Button::kImageOff, kOffColour},
                                                             {Button::kImageHoverOn, kHoverOnColour},
                                                             {Button::kImageHoverOff, kOffColour}};
    for (const auto& [key, colour] : checkBox)
    {
        const juce::Image* image = row.GetCheckBox().GetImage(key);
        ASSERT_NE(image, nullptr) << key;
        EXPECT_EQ(image->getPixelAt(1, 1), colour) << key;
    }
    ASSERT_NE(row.GetImage(TreeView::kOpenedImage), nullptr);
    EXPECT_EQ(row.GetImage(TreeView::kOpenedImage)->getPixelAt(1, 1), kOpenedColour);
    EXPECT_EQ(row.GetImage(TreeView::kClosedImage)->getPixelAt(1, 1), kClosedColour);
    EXPECT_EQ(row.GetCheckBox().getName().toStdString(), "Checkbox_Bank");
    EXPECT_TRUE(row.GetCheckBox().IsToggle());
    EXPECT_EQ(row.GetCheckBox().getParentComponent(), nullptr) << "never on screen";

    // A row made without a style still has a check box, but neither it nor the row has images, so
    // callers must expect null here.
    TreeViewItem bare("Bare", nullptr);
    EXPECT_EQ(bare.GetCheckBox().GetImage(Button::kImageOn), nullptr);
    EXPECT_EQ(bare.GetImage(TreeView::kOpenedImage), nullptr);
}

TEST_F(TreeViewBuildTest, RowsOfJuceTreeAsTheConverterWantsThem)
{
    ConvertedPreset unselected;
    // The flag is set before the row is made, since the row reads its starting check state from
    // the record.
    unselected.mSelected = false;
    TreeViewItem row("Preset", &unselected);
    EXPECT_FALSE(row.IsChecked()) << "the check box starts as the record";
    EXPECT_EQ(row.getItemHeight(), 20);
    // JUCE takes a width of -1 as "use the full width of the tree".
    EXPECT_EQ(row.getItemWidth(), -1);
    EXPECT_FALSE(row.canBeSelected());
    // With no component for the row, JUCE has the item paint itself.
    EXPECT_EQ(row.createItemComponent(), nullptr);
    EXPECT_EQ(row.getUniqueName().toStdString(), "Preset");
    // Whether the row can be opened depends on its present sub-items: false while empty, true
    // after the first one is added.
    EXPECT_FALSE(row.mightContainSubItems());
    row.AddSubItemSorted(std::make_unique<TreeViewItem>("sub", nullptr));
    EXPECT_TRUE(row.mightContainSubItems());
    EXPECT_EQ(row.getName().toStdString(), "Preset") << "the SmartComponent part is named like the row";
}

TEST_F(TreeViewBuildTest, ResizeChildrenFillsTheComponent)
{
    auto tree = MakeTreeView("<treeview/>", mEnvironment);
    tree->setSize(300, 200);
    // Hidden on purpose, so that the visibility seen afterwards can only come from the direct
    // ResizeChildren call and not from the earlier setSize.
    tree->GetInnerTree().setVisible(false);
    tree->ResizeChildren();
    EXPECT_TRUE(tree->GetInnerTree().isVisible());
    EXPECT_EQ(tree->GetInnerTree().getBounds(), juce::Rectangle<int>(0, 0, 300, 200));
    EXPECT_EQ(tree->GetInnerTree().getParentComponent(), tree.get());
}

// Records the rows deleted while a new root replaces the old one.
class DeletionListener : public JuceQuindelLib::DeclarativeUI::ISmartComponentListener
{
public:
    DeletionListener() : ISmartComponentListener("deletions") {}
    void onSmartComponentClicked(JuceQuindelLib::DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}
    // Copies the name at once, because the component is being destroyed and its pointer must not
    // be kept.
    void onSmartComponentDeleted(JuceQuindelLib::DeclarativeUI::SmartComponent* component) override
    {
        mDeleted.push_back(component->getName().toStdString());
    }
    std::vector<std::string> mDeleted;
};

TEST_F(TreeViewBuildTest, SetRootItemReplacesEveryRow)
{
    auto tree = MakeTreeView("<treeview/>", mEnvironment);
    // Declared after the tree and so destroyed before it. The rows that know this listener have to
    // be gone by then, which the second SetRootItem sees to; the new root gets no listener.
    DeletionListener listener;
    auto root = std::make_unique<TreeViewItem>("old root", nullptr);
    auto bank = std::make_unique<TreeViewItem>("old bank", nullptr);
    root->AddListener(&listener);
    bank->AddListener(&listener);
    root->AddSubItemSorted(std::move(bank));
    tree->SetRootItem(std::move(root), true);
    EXPECT_TRUE(tree->GetInnerTree().isRootItemVisible());
    EXPECT_EQ(tree->GetInnerTree().getRootItem(), tree->GetRootItem());

    tree->SetRootItem(std::make_unique<TreeViewItem>("new root", nullptr), false);
    // The order matters as well: the root reports its deletion before the bank below it does.
    EXPECT_EQ(listener.mDeleted, (std::vector<std::string>{"old root", "old bank"}));
    EXPECT_FALSE(tree->GetInnerTree().isRootItemVisible());
    EXPECT_EQ(tree->GetRootItem()->GetName(), "new root");

    // A null root is allowed and empties both the view and the inner JUCE tree.
    tree->SetRootItem(nullptr, false);
    EXPECT_EQ(tree->GetRootItem(), nullptr);
    EXPECT_EQ(tree->GetInnerTree().getRootItem(), nullptr);
}
} // namespace
} // namespace Quindel::Testing
