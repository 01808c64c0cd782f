#pragma once

#include <cstdint>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The drag description of result rows dragged out of the result list.
inline constexpr const char* kResultRowsDragDescription = "ROW_PRESET_DRAG";

// The result list as the source of a drag of its rows: drop targets read
// which rows of the controller's results are being dragged.
class IResultRowsDragSource
{
public:
    virtual ~IResultRowsDragSource() = default;
    // The dragged rows, indexes into the controller's results, ascending.
    virtual const std::vector<std::int32_t>& GetDraggedRows() const = 0;
};
} // namespace Quindel::JuceQuindelLib
