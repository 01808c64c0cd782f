#pragma once

#include <cstdint>

namespace Quindel::JuceQuindelLib
{
// The result list's two-level sort: one of the two columns is always the
// name; the other is the column-2 type the list shows beside the name.
// Column codes: 1 name, 2 type, 3 sound designer, 4 favourite,
// 5 instrument, 6 bank.
struct BrowserSortState
{
    static constexpr std::int32_t kNameColumn = 1;

    // A sort button: the clicked column becomes primary (the name then moves
    // to the secondary place with the old primary order, or the old primary
    // to it); the primary order follows the button.
    void SortClicked(std::int32_t column, bool ascending);
    // A column-2 type chosen in the header; true when it replaced the
    // secondary column, whose choice is kept as the preference.
    bool ColumnTypeChosen(std::int32_t type);
    // The column-2 type: whichever of the two columns is not the name.
    std::int32_t ColumnTwoType() const { return mSecondaryColumn == kNameColumn ? mPrimaryColumn : mSecondaryColumn; }

    bool mPrimaryDescending = false;
    std::int32_t mPrimaryColumn = kNameColumn;
    bool mSecondaryDescending = false;
    std::int32_t mSecondaryColumn = 2;
};
} // namespace Quindel::JuceQuindelLib
