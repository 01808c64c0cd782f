#pragma once

#include "Ground/XmlTypes.h"
#include "core/CException.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace Quindel::JuceQuindelLib::Ground
{
// Text constants of a build: name to value.
using TextConstantMap = std::map<std::string, std::string>;

// Values that name other constants can make a text grow as a power of the
// number of constants. A replacement never makes a text longer than
// kReplacedTextRoom bytes, or kReplacedTextMultiple times its own length plus
// the longest value when that is more, after any of its constants: names
// longer than their values count while they stand in the text.
inline constexpr std::size_t kReplacedTextRoom = 64 * 1024;
inline constexpr std::size_t kReplacedTextMultiple = 16;

// The bound of a text whose longest inserted value has that length.
std::size_t ReplacedTextBound(const std::string& text, std::size_t longestValue);

// Thrown by ReplaceConstantsInText when the text would grow past its bound.
class ETextConstantsBound : public CException
{
public:
    explicit ETextConstantsBound(std::size_t bound);
    std::size_t Bound() const { return mBound; }

private:
    std::size_t mBound;
};
} // namespace Quindel::JuceQuindelLib::Ground

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Replaces, constant by constant in ascending name order, every occurrence of
// the name by transform(value); an inserted text is not searched again for
// the same name, so a value holding another constant's name is replaced
// further only when that name comes later. Throws ETextConstantsBound as soon
// as the text would pass its bound, so the work stays linear in the bound for
// each constant.
std::string ReplaceConstantsInText(const std::string& text, const Ground::TextConstantMap& constants,
                                   const std::function<std::string(const std::string&)>& transform);
// The same with the values as they are.
std::string ReplaceConstantsInText(const std::string& text, const Ground::TextConstantMap& constants);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI

namespace Quindel::JuceQuindelLib::Ground
{
// ReplaceConstantsInText of an attribute's text. Past the bound, the
// attribute is refused with an error line on "description" naming it, its
// node and the bound, and refused stands in for the text: what the attribute
// reads as when it is missing, or the text as written for a name.
std::string ReplaceConstantsInAttribute(const std::string& text, const std::string& attributeName,
                                        const std::string& nodeName, const TextConstantMap& constants,
                                        const std::string& refused);
// The same for an attribute that names something: past the bound it stands as
// written.
std::string ReplaceConstantsInName(const XmlAttribute& attribute, const std::string& nodeName,
                                   const TextConstantMap& constants);
} // namespace Quindel::JuceQuindelLib::Ground
