#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "widgets/messages/Tooltip.h"

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The bubble of parameter tooltips, with the description's
// "display-all-notified" choice kept for it.
class ParamTooltip : public Tooltip
{
public:
    static constexpr const char* kDisplayAllNotifiedAttribute = "display-all-notified";

    explicit ParamTooltip(bool displayAllNotified = false) : mDisplayAllNotified(displayAllNotified) {}

    // The flag is false when the attribute is absent; a value other than "0"
    // or "1" throws CException naming the element.
    static std::unique_ptr<ParamTooltip> Create(const Ground::XmlNode& node, const std::string& name,
                                                const DeclarativeUI::UIBuildContext& context);

    bool IsDisplayAllNotified() const { return mDisplayAllNotified; }

private:
    bool mDisplayAllNotified;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ParamTooltip)
};
} // namespace Quindel::JuceQuindelLib
