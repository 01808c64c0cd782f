/*
 * Keeps the name in one of the two sort places, while clicks and header choices change the other
 * column or the order.
 */
#include "PresetBrowser/Components/BrowserSortState.h"

namespace Quindel::JuceQuindelLib
{
void BrowserSortState::SortClicked(std::int32_t column, bool ascending)
{
    const bool nameClicked = column == kNameColumn;
    // From 1 then 2, a descending click on 2 gives 2 descending, then 1 ascending.
    if (nameClicked != (mPrimaryColumn == kNameColumn))
    {
        mSecondaryColumn = mPrimaryColumn;
        mSecondaryDescending = mPrimaryDescending;
        mPrimaryColumn = nameClicked ? kNameColumn : column;
    }
    mPrimaryDescending = !ascending;
}

bool BrowserSortState::ColumnTypeChosen(std::int32_t type)
{
    if (mSecondaryColumn == kNameColumn)
    {
        mPrimaryColumn = type;
        return false;
    }
    mSecondaryColumn = type;
    return true;
}
} // namespace Quindel::JuceQuindelLib
