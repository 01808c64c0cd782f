#pragma once

#include <cstdint>

namespace Quindel::JuceQuindelLib
{
namespace DeclarativeUI
{
class SmartComponent;
}

// One laid-out component and its share of the layout's main axis.
struct LayoutItem
{
    DeclarativeUI::SmartComponent* mComponent = nullptr;
    // Keeps its own main size.
    bool mFixed = false;
    // Keeps the ratio between its main size and the layout's cross size.
    bool mKeepRatio = false;
    // The least main size in pixels; 0 = none.
    std::int32_t mLeastLength = 0;
    // The share of the main axis, in pixels.
    float mLength = 0.0f;
};
} // namespace Quindel::JuceQuindelLib
