#pragma once

#include "DeclarativeUI/Layouts/ILayoutPageGroup.h"
#include "DeclarativeUI/Layouts/LayoutItem.h"

#include <cstdint>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The names a layout element and its item children are read with.
namespace LayoutAttributeNames
{
inline constexpr const char* kIgnoreIfHosted = "ignore-if-hosted";
inline constexpr const char* kComponent = "component";
inline constexpr const char* kTabbedGroup = "tabbed-group";
inline constexpr const char* kHorizontal = "horizontal";
inline constexpr const char* kListenComponents = "listen-comps";
inline constexpr const char* kFixedHeight = "fixed-height";
inline constexpr const char* kFixedWidth = "fixed-width";
inline constexpr const char* kFitToScreen = "fit-to-screen";
inline constexpr const char* kItemElement = "smartcomponent";
inline constexpr const char* kTitle = "title";
inline constexpr const char* kFixedLength = "fixed-length";
inline constexpr const char* kMinLength = "min-length";
inline constexpr const char* kMinWidth = "min-width";
inline constexpr const char* kMinHeight = "min-height";
inline constexpr const char* kKeepRatio = "keep-ratio";
inline constexpr const char* kTimeMs = "time-ms";
inline constexpr const char* kStepCount = "nb-step";
} // namespace LayoutAttributeNames

// What a layout element describes. The defaults are those of an ignored element.
struct LayoutAttribute
{
    // Null makes the layout inert.
    DeclarativeUI::SmartComponent* mRoot = nullptr;
    std::vector<LayoutItem> mItems;
    DeclarativeUI::ILayoutPageGroup* mTabbedGroup = nullptr;
    bool mHorizontal = false;
    bool mListenComponents = true;
    bool mFitToScreen = false;
    // 0 or more fixes the layout's size on that axis; -1 = computed.
    std::int32_t mFixedHeight = -1;
    std::int32_t mFixedWidth = -1;
};
} // namespace Quindel::JuceQuindelLib
