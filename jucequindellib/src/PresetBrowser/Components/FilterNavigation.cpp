/*
 * Treats several filter lists as one run of items and walks a single hover through it. A position
 * is the item counts of the lists before it plus an index, and subtracting those counts leads back
 * to the list. The hover is kept in the lists, so each call reads it afresh.
 */
#include "PresetBrowser/Components/FilterNavigation.h"

#include "PresetBrowser/Components/SmartFilledComponent.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
std::int32_t ItemCount(const SmartFilledComponent* list)
{
    return list != nullptr ? static_cast<std::int32_t>(list->GetItemCount()) : 0;
}
} // namespace

std::int32_t CountFilterItems(const std::vector<SmartFilledComponent*>& lists, std::int32_t start)
{
    for (const SmartFilledComponent* list : lists)
        start += ItemCount(list);
    return start;
}

std::int32_t HoveredFilterPosition(const std::vector<SmartFilledComponent*>& lists)
{
    std::int32_t before = 0;
    for (const SmartFilledComponent* list : lists)
    {
        const std::int32_t hovered = list != nullptr ? list->GetHighlightedIndex() : -1;
        if (hovered >= 0 && hovered < ItemCount(list))
            return before + hovered;
        before += ItemCount(list);
    }
    return -1;
}

bool SelectFilterItemAtPosition(const std::vector<SmartFilledComponent*>& lists, std::int32_t position, bool forward)
{
    const std::int32_t total = CountFilterItems(lists, 0);
    if (total <= 0)
        return false;
    for (std::int32_t step = 0; step < total; ++step)
    {
        // The remainder takes the sign of the dividend: one step back from position 0 with 5 items
        // gives -1, which the next lines turn into 4.
        std::int32_t target = (position + (forward ? step : -step)) % total;
        if (target < 0)
            target += total;
        for (SmartFilledComponent* list : lists)
        {
            const std::int32_t count = ItemCount(list);
            if (target >= count)
            {
                target -= count;
                continue;
            }
            // Leaves the walk over the lists; the outer loop then tries the next position, until
            // each has been tried once.
            if (!list->CanTakeHover(target))
                break;
            for (SmartFilledComponent* other : lists)
                if (other != nullptr && other != list && other->GetHighlightedIndex() >= 0)
                    other->SetHighlightedIndex(-1);
            list->SetHighlightedIndex(target);
            return true;
        }
    }
    return false;
}

bool MoveFilterHover(const std::vector<SmartFilledComponent*>& lists, std::int32_t step, bool forward)
{
    const std::int32_t hovered = HoveredFilterPosition(lists);
    // step carries its own sign; forward decides where the search goes on when the target cannot
    // take the hover.
    return SelectFilterItemAtPosition(lists, hovered < 0 ? 0 : hovered + step, forward);
}
} // namespace Quindel::JuceQuindelLib
