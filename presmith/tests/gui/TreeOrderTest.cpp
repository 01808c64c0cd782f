/*
 * Checks that sub-rows are kept in the byte order of their names, whatever the order of insertion,
 * and that the comparison behind it gives 0 when one item is of a foreign type.
 */
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

namespace Quindel::Testing
{
namespace
{
std::vector<std::string> SubRowNames(const TreeViewItem& row)
{
    std::vector<std::string> names;
    for (int index = 0; index < row.getNumSubItems(); ++index)
        names.push_back(row.getSubItem(index)->getUniqueName().toStdString());
    return names;
}

TEST(TreeOrder, SubRowsGoInByteOrderOfTheirNames)
{
    // Upper case B (0x42) comes before lower case b (0x62), and "Bank10" before "Bank2" because 1
    // is less than 2 at the fifth byte; numbers are not compared by value.
    const std::vector<std::vector<std::string>> insertions = {
        {"bank1", "Bank2", "Bank10"},
        {"Bank10", "bank1", "Bank2"},
        {"Bank2", "Bank10", "bank1"},
    };
    for (const auto& names : insertions)
    {
        TreeViewItem instrument("Instrument", nullptr);
        for (const std::string& name : names)
            instrument.AddSubItemSorted(std::make_unique<TreeViewItem>(name, nullptr));
        EXPECT_EQ(SubRowNames(instrument), (std::vector<std::string>{"Bank10", "Bank2", "bank1"}));
    }
}

TEST(TreeOrder, BytesCompareUnsignedAndPrefixesComeFirst)
{
    TreeViewItem bank("Bank", nullptr);
    // The accented letter is UTF-8 with a first byte of 0xc3: unsigned it is 195 and follows Z
    // (90), as a signed char it would be -61 and come before the space.
    for (const char* name : {"Pad\xc3\xa9", "Pad", "Pad ", "Pa", "PadZ"})
        bank.AddSubItemSorted(std::make_unique<TreeViewItem>(name, nullptr));
    EXPECT_EQ(SubRowNames(bank), (std::vector<std::string>{"Pa", "Pad", "Pad ", "PadZ", "Pad\xc3\xa9"}));
}

TEST(TreeOrder, ComparisonIsZeroWithAForeignItem)
{
    TreeViewItem row("a", nullptr);
    TreeViewItem other("b", nullptr);
    PlainItem plain;
    EXPECT_EQ(TreeViewItemOrder::compareElements(&row, &plain), 0);
    EXPECT_EQ(TreeViewItemOrder::compareElements(&plain, &row), 0);
    EXPECT_LT(TreeViewItemOrder::compareElements(&row, &other), 0);
    EXPECT_GT(TreeViewItemOrder::compareElements(&other, &row), 0);
    EXPECT_EQ(TreeViewItemOrder::compareElements(&row, &row), 0);
}

TEST(TreeOrder, EqualNamesStayTogether)
{
    TreeViewItem bank("Bank", nullptr);
    // "A" is inserted twice and both rows remain: a duplicate name is neither refused nor merged.
    for (const char* name : {"B", "A", "C", "A"})
        bank.AddSubItemSorted(std::make_unique<TreeViewItem>(name, nullptr));
    EXPECT_EQ(SubRowNames(bank), (std::vector<std::string>{"A", "A", "B", "C"}));
}
} // namespace
} // namespace Quindel::Testing
