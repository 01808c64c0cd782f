#pragma once

#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/TextConstants.h"
#include "Ground/XmlTypes.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Alias name to value: the text constants one duplicate re-binds.
using AliasMap = std::map<std::string, std::string>;

// One duplicate of an expanded template: its aliases and the element it builds.
struct AliasedNode
{
    AliasMap mAliases;
    const Ground::XmlNode* mNode = nullptr;
};

// Array vocabulary.
constexpr const char* kArrayGroupElement = "group";
constexpr const char* kArrayReplaceElement = "replace";
constexpr const char* kArrayItemElement = "item";
constexpr const char* kArraySourceAttribute = "src";
constexpr const char* kArrayFromAttribute = "from";
constexpr const char* kArrayToAttribute = "to";
constexpr const char* kArrayDestinationAttribute = "dest";
constexpr const char* kArrayTitleAttribute = "title";

// The index modes of FormatArrayIndex.
constexpr int kArrayIndexNumber = 0;
constexpr int kArrayIndexLowerCase = 1;
constexpr int kArrayIndexUpperCase = 2;

// The most elements that one expansion, and all the arrays of one build
// together, may give; beyond it the build fails naming the array.
constexpr std::size_t kMaxArrayDuplicates = 100000;

// Expands a template: the element itself and each of its "group" children is
// a template; each "replace" of a template gives one duplicate per index of
// its range (or per "item" of it), a template without "replace" one duplicate
// without aliases. An item's "dest" that the aliases before it would make
// longer than its bound is refused with an error line and taken as written.
// Throws CException for a non-group child after a group, a letter range of an
// extra source past "z", an item's missing attribute, a bound that no int
// holds, or more than kMaxArrayDuplicates duplicates.
std::vector<AliasedNode> ReplaceNodeGetListOfAliasMap(const Ground::XmlNode& templateNode,
                                                      const UIBuildContext& context);

// Re-binds declared text constants to the aliases, in name order; throws
// CException for an alias that is not a declared text constant. An alias
// that the constants would make longer than its bound is refused with an
// error line naming it and the bound, and bound to its value as written.
void ReplaceConstants(const AliasMap& aliases, Ground::TextConstantMap& textConstants);

// "a" + value in mode 1, "A" + value in mode 2, else the decimal text.
std::string FormatArrayIndex(int value, int mode);

// Sets the numeric constant of every alias whose whole value is a decimal
// number; other values are skipped.
void SetNumericAliases(const AliasMap& aliases, std::map<std::string, double>& numericConstants);

// Builds an "array" element of a section: for each duplicate, re-binds its
// aliases (and, with numericAliases, the numeric constants), then hands the
// duplicate's required child element of that section name to build. Timed
// under the label. Counts the duplicates in the context's build total.
void BuildArrayDuplicates(const Ground::XmlNode& array, UIBuildContext& context, const std::string& sectionName,
                          bool numericAliases, const std::string& timingLabel,
                          const std::function<void(const Ground::XmlNode&)>& build);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
