/*
 * Paints rows into transparent images and reads pixels to check text colour, check box and
 * open/close image. PaintRow draws one row alone with a chosen current colour; the helpers then
 * look for the strongest text pixel or for an area that was left empty. Test images are written
 * before the tree that names them is made, and are told apart by their colours. The last tests
 * paint whole trees, including rows without record or style and items of a foreign type.
 */
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Quindel::Testing
{
namespace
{
constexpr int kWidth = 200;
constexpr int kHeight = TreeViewItem::kHeight;

// The image starts fully transparent, so anything painted shows as alpha. The current colour is
// set first because some rows draw their text in it; with the transparent default such text leaves
// no trace and the check box image can be looked at alone.
juce::Image PaintRow(TreeViewItem& row, juce::Colour current = juce::Colours::transparentBlack)
{
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
    juce::Graphics g(image);
    g.setColour(current);
    row.paintItem(g, kWidth, kHeight);
    return image;
}

// The most opaque pixel right of x: a stem of the text at full coverage.
juce::Colour StrongestPixel(const juce::Image& image, int fromX)
{
    // An image without any painted pixel gives transparent black, which IsTextColour then rejects
    // by its alpha.
    juce::Colour strongest = juce::Colours::transparentBlack;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = fromX; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() > strongest.getAlpha())
                strongest = image.getPixelAt(x, y);
    return strongest;
}

// Text is antialiased: its strongest pixel is the colour up to rounding.
::testing::AssertionResult IsTextColour(juce::Colour strongest, juce::Colour expected)
{
    // ARGB images store colours multiplied by their alpha, so reading one back can be off by a
    // little; a difference of up to 2 in each channel is accepted. The alpha must exceed 192,
    // since fainter edge pixels lose more.
    const auto near = [](juce::uint8 a, juce::uint8 b) { return std::abs(int(a) - int(b)) <= 2; };
    if (strongest.getAlpha() > 0xc0 && near(strongest.getRed(), expected.getRed()) &&
        near(strongest.getGreen(), expected.getGreen()) && near(strongest.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << strongest.toDisplayString(true) << " is not "
                                         << expected.toDisplayString(true);
}

bool IsClear(const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 0)
                return false;
    return true;
}

class TreePaintTest : public ::testing::Test
{
protected:
    TreeEnvironment mEnvironment;
};

TEST_F(TreePaintTest, WithoutSuccessColourConvertedRowsAreInvisible)
{
    ConvertedPreset record;
    record.mStatus = kStatusConverted;
    auto bare = MakeTreeView("<treeview text-color=\"white\"/>", mEnvironment);
    TreeViewItem row("Converted preset", &record, bare->GetStyle());
    // White is both the text colour and the current colour, yet nothing appears: a converted row
    // falls back to neither when the style has no success colour.
    EXPECT_TRUE(IsClear(PaintRow(row, juce::Colours::white), {0, 0, kWidth, kHeight}));

    auto coloured = MakeTreeView("<treeview success-color=\"ff00ff00\"/>", mEnvironment);
    TreeViewItem shown("Converted preset", &record, coloured->GetStyle());
    EXPECT_TRUE(IsTextColour(StrongestPixel(PaintRow(shown), 0), juce::Colour(0xff00ff00)));
}

TEST_F(TreePaintTest, StatusColoursOfTheStyleAndWithoutStyle)
{
    auto tree = MakeTreeView("<treeview text-color=\"ff000080\" success-color=\"ff008000\" warning-color=\"ff808000\" "
                             "error-color=\"ff800000\"/>",
                             mEnvironment);
    struct Case
    {
        std::int32_t mStatus;
        juce::Colour mStyled;
        juce::Colour mUnstyled;
    };
    const juce::Colour current = juce::Colours::white;
    // The styled colours differ from the built-in ones, so a mix-up would show: converted is
    // 008000 with the style and 00ff00 without. Status 7 is expected to look like a row that is
    // not converted, with the style and without.
    const Case cases[] = {
        {kStatusNotConverted, juce::Colour(0xff000080), current},
        {kStatusConverted, juce::Colour(0xff008000), juce::Colour(0xff00ff00)},
        {kStatusModified, juce::Colour(0xff808000), juce::Colour(0xffffaf80)},
        {kStatusFailed, juce::Colour(0xff800000), juce::Colour(0xffff0000)},
        {7, juce::Colour(0xff000080), current},
    };
    for (const Case& check : cases)
    {
        ConvertedPreset record;
        record.mStatus = check.mStatus;
        TreeViewItem styled("Preset", &record, tree->GetStyle());
        TreeViewItem unstyled("Preset", &record);
        EXPECT_TRUE(IsTextColour(StrongestPixel(PaintRow(styled, current), 0), check.mStyled))
            << "status " << check.mStatus;
        EXPECT_TRUE(IsTextColour(StrongestPixel(PaintRow(unstyled, current), 0), check.mUnstyled))
            << "status " << check.mStatus;
    }
    TreeViewItem noRecord("Bank", nullptr, tree->GetStyle());
    EXPECT_TRUE(IsTextColour(StrongestPixel(PaintRow(noRecord, current), 0), current))
        << "no record keeps the current colour";
}

TEST_F(TreePaintTest, TheNameStartsAtTwentyFive)
{
    ConvertedPreset record;
    TreeViewItem row("Name", &record);
    const juce::Image image = PaintRow(row, juce::Colours::white);
    EXPECT_TRUE(IsClear(image, {0, 0, TreeViewItem::kTextLeft, kHeight}));
    EXPECT_FALSE(IsClear(image, {TreeViewItem::kTextLeft, 0, 20, kHeight}));
}

TEST_F(TreePaintTest, TheCheckBoxShowsTheRowState)
{
    mEnvironment.WriteImages("tree/box");
    auto tree = MakeTreeView("<treeview img-path=\"tree/box\"/>", mEnvironment);
    InstrumentTree rows(*tree, {{false, true}, {false, false}});
    ASSERT_TRUE(rows.Instrument().IsPartial());
    // The check box is half a row high and wide and starts a quarter down. Its first and last
    // pixels are both sampled, so a box of the wrong size or place is noticed.
    const juce::Rectangle<int> square(TreeViewItem::kCheckBoxLeft, kHeight / 4, kHeight / 2, kHeight / 2);
    // A partial row shows the hover image of the on state, not a picture of its own; bank 0 with
    // {false, true} and the instrument above it are such rows.
    const std::pair<TreeViewItem*, juce::Colour> cases[] = {{&rows.Instrument(), kHoverOnColour},
                                                            {&rows.Bank(0), kHoverOnColour},
                                                            {&rows.Bank(1), kOffColour},
                                                            {&rows.Preset(0, 1), kOnColour},
                                                            {&rows.Preset(0, 0), kOffColour}};
    for (const auto& [row, colour] : cases)
    {
        const juce::Image image = PaintRow(*row);
        EXPECT_EQ(image.getPixelAt(square.getX(), square.getY()), colour) << row->GetName();
        EXPECT_EQ(image.getPixelAt(square.getRight() - 1, square.getBottom() - 1), colour) << row->GetName();
        EXPECT_TRUE(IsClear(image, {0, 0, kWidth, square.getY()})) << row->GetName() << ": the square only";
        EXPECT_TRUE(IsClear(image, {0, 0, square.getX(), kHeight})) << row->GetName() << ": the square only";
    }
}

TEST_F(TreePaintTest, OpenCloseButtonIsTheImageOnly)
{
    mEnvironment.WriteImages("tree/box");
    auto tree = MakeTreeView("<treeview img-opened=\"tree/opened.png\" img-closed=\"tree/closed.png\"/>", mEnvironment);
    auto bare = MakeTreeView("<treeview/>", mEnvironment);
    TreeViewItem row("Bank", nullptr, tree->GetStyle());
    TreeViewItem plain("Bank", nullptr, bare->GetStyle());
    // With x = 4 and a height of 20 the image begins at 4 + 10 = 14 across and 20 / 4 = 5 down and
    // is 10 wide, so its corner pixels are (14, 5) and (23, 14). The width of 24 plays no part.
    const juce::Rectangle<float> area(4.0f, 0.0f, 24.0f, 20.0f);
    for (const bool open : {false, true})
    {
        row.setOpen(open);
        plain.setOpen(open);
        juce::Image image(juce::Image::ARGB, 40, 20, true);
        {
            juce::Graphics g(image);
            row.paintOpenCloseButton(g, area, juce::Colours::white, false);
        }
        const juce::Colour expected = open ? kOpenedColour : kClosedColour;
        // The square at x + h/2, y h/4, side h/2.
        EXPECT_EQ(image.getPixelAt(14, 5), expected) << "open " << open;
        EXPECT_EQ(image.getPixelAt(23, 14), expected) << "open " << open;
        EXPECT_TRUE(IsClear(image, {0, 0, 14, 20})) << "open " << open;
        EXPECT_TRUE(IsClear(image, {24, 0, 16, 20})) << "open " << open;

        juce::Image none(juce::Image::ARGB, 40, 20, true);
        {
            juce::Graphics g(none);
            plain.paintOpenCloseButton(g, area, juce::Colours::white, true);
        }
        EXPECT_TRUE(IsClear(none, {0, 0, 40, 20})) << "no default arrow";
    }
}

TEST_F(TreePaintTest, APartialRowInTheWholeTree)
{
    mEnvironment.WriteImages("tree/box");
    auto tree = MakeTreeView("<treeview img-path=\"tree/box\"/>", mEnvironment);
    // The tree gets its size before the rows are added, and the pending messages then lay them
    // out; both steps come before the snapshot is taken and positions are read.
    tree->setSize(300, 100);
    tree->ResizeChildren();
    InstrumentTree rows(*tree, {{false, true}, {true, true}});
    DispatchMessages();
    const juce::Image snapshot = tree->createComponentSnapshot(tree->getLocalBounds(), true, 1.0f);
    const auto at = [&snapshot](TreeViewItem& row)
    {
        const juce::Rectangle<int> position = row.getItemPosition(true);
        // Two pixels inside the box's corner, so rounding at its edge does not matter.
        return snapshot.getPixelAt(position.getX() + TreeViewItem::kCheckBoxLeft + 2,
                                   position.getY() + kHeight / 4 + 2);
    };
    EXPECT_EQ(rows.Instrument().getItemPosition(true).getY(), 0) << "the root row is hidden";
    EXPECT_EQ(at(rows.Instrument()), kHoverOnColour);
    EXPECT_EQ(at(rows.Bank(0)), kHoverOnColour);
    EXPECT_EQ(at(rows.Bank(1)), kOnColour);
}

// Rows with neither record nor style, in a tree or alone, paint and click
// without failing.
TEST_F(TreePaintTest, RowsWithoutRecordOrStyleNeverFail)
{
    // This row belongs to no tree, so each call has to do without an owner view, a record and a
    // style.
    TreeViewItem alone("alone", nullptr);
    PaintRow(alone);
    alone.itemClicked(MakeClick(alone, 1, 1));
    alone.SetCheckedRecursive(true);
    alone.UpdateCheckStateUpwards();
    alone.RefreshCheckStates();
    EXPECT_FALSE(alone.IsChecked());

    auto tree = MakeTreeView("<treeview/>", mEnvironment);
    tree->setSize(200, 100);
    tree->ResizeChildren();
    auto root = std::make_unique<TreeViewItem>("root", nullptr);
    auto bank = std::make_unique<TreeViewItem>("bank", nullptr);
    ConvertedPreset record;
    // addSubItem takes ownership of the bare pointer. The foreign item goes in before the preset
    // and ends up as the bank's first sub-row.
    bank->addSubItem(new PlainItem());
    bank->AddSubItemSorted(std::make_unique<TreeViewItem>("preset", &record));
    TreeViewItem* bankRow = bank.get();
    root->AddSubItemSorted(std::move(bank));
    root->addSubItem(new PlainItem());
    tree->SetRootItem(std::move(root), true);
    bankRow->setOpen(true);
    DispatchMessages();
    // The picture is not looked at; painting the mixed rows to the end is the check.
    tree->createComponentSnapshot(tree->getLocalBounds(), true, 1.0f);
    bankRow->itemClicked(MakeClick(tree->GetInnerTree(), 40, 5));
    EXPECT_TRUE(record.mSelected) << "a row without record ticks nothing below it";
    // Unlike a click, the direct call reaches past the bank, which has no record, and past the
    // foreign item to the preset.
    bankRow->SetCheckedRecursive(false);
    EXPECT_FALSE(record.mSelected);
    EXPECT_FALSE(bankRow->IsPartial()) << "the walk stops at the foreign first sub-row";
}
} // namespace
} // namespace Quindel::Testing
