/*
 * Builds a stomp cable from its XML element by insisting on both slot attributes and handing their
 * leading integers to the constructor, which stores them unchanged.
 */
#include "widgets/patch/StompCable.h"

#include "DeclarativeUI/Reading/AttributeReader.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kStompCablePlace = "Quindel::JuceQuindelLib::StompCable::Create";
constexpr const char* kFromSlotAttribute = "from-slot";
constexpr const char* kToSlotAttribute = "to-slot";
} // namespace

StompCable::StompCable(const std::string& name, int fromSlot, int toSlot)
    : SmartComponent(name), mFromSlot(fromSlot), mToSlot(toSlot)
{
}

std::unique_ptr<StompCable> StompCable::Create(const Ground::XmlNode& node, const std::string& name,
                                               const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, name);
    // Both presence checks come before any value is read. The numbers get no range check here, so
    // a caller that indexes slots with them has to do its own.
    reader.Require(kFromSlotAttribute, kStompCablePlace, __LINE__);
    reader.Require(kToSlotAttribute, kStompCablePlace, __LINE__);
    return std::make_unique<StompCable>(name, reader.LeadingInteger(kFromSlotAttribute, 0),
                                        reader.LeadingInteger(kToSlotAttribute, 0));
}
} // namespace Quindel::JuceQuindelLib
