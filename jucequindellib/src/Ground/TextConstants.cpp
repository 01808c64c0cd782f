/*
 * Substitutes named constants into texts under a size bound and turns an overrun into a logged
 * fallback for attributes. ReplaceConstantsInText first computes the values and the bound, then
 * rewrites the text in one pass per constant, in the map's order. An overrun leaves it as
 * ETextConstantsBound, which ReplaceConstantsInAttribute catches to log the error and return its
 * fallback. ReplaceConstantsInName goes through the same path with the written text as that
 * fallback.
 */
#include "Ground/TextConstants.h"

#include "Ground/LibraryLog.h"
#include "core/PathHelpers.h"

#include <algorithm>
#include <vector>

namespace Quindel::JuceQuindelLib::Ground
{
namespace
{
constexpr const char* kTextConstantsLocation = "Ground/TextConstants";
constexpr const char* kTextConstantsLog = "description";
} // namespace

std::size_t ReplacedTextBound(const std::string& text, std::size_t longestValue)
{
    // A 10-byte text with a longest value of 100 comes to 16 * 10 + 100 = 260, so the room of
    // 65536 wins; a 5000-byte text gets 80000 + 100 = 80100.
    return std::max(kReplacedTextRoom, kReplacedTextMultiple * text.size() + longestValue);
}

ETextConstantsBound::ETextConstantsBound(std::size_t bound)
    : CException("Text constants make a text longer than " + std::to_string(bound) + " bytes", kTextConstantsLocation,
                 __LINE__),
      mBound(bound)
{
}

std::string ReplaceConstantsInAttribute(const std::string& text, const std::string& attributeName,
                                        const std::string& nodeName, const TextConstantMap& constants,
                                        const std::string& refused)
{
    try
    {
        return DeclarativeUI::ReplaceConstantsInText(text, constants);
    }
    catch (const ETextConstantsBound& error)
    {
        // Only the bound's exception is handled here; one thrown for another reason passes on to
        // the caller.
        Log().LogError(kTextConstantsLog, "Attribute ", attributeName, " in node ", nodeName,
                       " refused: its text constants make it longer than ", error.Bound(), " bytes; read as \"",
                       refused, "\"");
        return refused;
    }
}

std::string ReplaceConstantsInName(const XmlAttribute& attribute, const std::string& nodeName,
                                   const TextConstantMap& constants)
{
    const std::string written = ValueOf(attribute);
    return ReplaceConstantsInAttribute(written, NameOf(attribute), nodeName, constants, written);
}
} // namespace Quindel::JuceQuindelLib::Ground

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
std::string ReplaceConstantsInText(const std::string& text, const Ground::TextConstantMap& constants,
                                   const std::function<std::string(const std::string&)>& transform)
{
    // Transform runs once for each constant, even one the text never names, because the bound
    // needs the longest result before the first replacement.
    std::vector<std::string> values;
    values.reserve(constants.size());
    std::size_t longest = 0;
    for (const auto& constant : constants)
        longest = std::max(longest, values.emplace_back(transform(constant.second)).size());
    const std::size_t bound = Ground::ReplacedTextBound(text, longest);
    std::string result = text;
    std::string next;
    // Walks in step with the constants, so it must advance for the skipped ones too.
    auto value = values.begin();
    for (const auto& constant : constants)
    {
        // Most constants do not occur: those leave the text as it is.
        if (result.find(constant.first) != std::string::npos)
        {
            if (!ReplaceAllWithin(result, constant.first, *value, bound, next))
                throw Ground::ETextConstantsBound(bound);
            result.swap(next);
        }
        ++value;
    }
    return result;
}

std::string ReplaceConstantsInText(const std::string& text, const Ground::TextConstantMap& constants)
{
    return ReplaceConstantsInText(text, constants, [](const std::string& value) { return value; });
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
