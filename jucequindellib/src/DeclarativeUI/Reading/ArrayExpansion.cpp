/*
 * Expands an array template into a flat list of duplicates, each an alias map with the node to
 * build from, and then builds them one by one. BuildArrayDuplicates drives the work:
 * ReplaceNodeGetListOfAliasMap collects the templates, and ExpandReplace walks the index range and
 * the items of each replace. The whole list exists before the first alias is bound, so ranges are
 * evaluated with the constants as they stood on entry. Binding changes the text and numeric
 * constants of the shared context, which keep the values of the last duplicate. The same context
 * carries the running count of duplicates.
 */
#include "DeclarativeUI/Reading/ArrayExpansion.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/XmlDocumentReading.h"
#include "Log/CLog.h"
#include "Log/CTiming.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kExpansionLocation = "DeclarativeUI/ArrayExpansion";

// Exactly one character: "ab" and "" are not letters. The cast matters because isalpha is
// undefined for a negative char.
bool IsLetter(const std::string& text)
{
    return text.size() == 1 && std::isalpha(static_cast<unsigned char>(text[0])) != 0;
}

// Zero-based and blind to case: 'c' and 'C' both give 2.
int LetterIndex(char letter)
{
    return std::tolower(static_cast<unsigned char>(letter)) - 'a';
}

int LetterMode(char letter)
{
    return std::islower(static_cast<unsigned char>(letter)) != 0 ? kArrayIndexLowerCase : kArrayIndexUpperCase;
}

// The name that error messages use for the array.
std::string ArrayName(const AttributeReader& array)
{
    return array.Has(kArrayTitleAttribute) ? array.Text(kArrayTitleAttribute) : Ground::NameOf(array.Element());
}

// Shows the attribute as written, not its computed value.
[[noreturn]] void ThrowOutOfIntRange(const std::string& arrayName, const std::string& attribute,
                                     const std::string& text)
{
    throw CException("Value of " + attribute + " out of the int range in array " + arrayName + ": " + text,
                     kExpansionLocation, __LINE__);
}

// A missing bound counts as 0; an expression is truncated toward zero and
// must fit an int.
int Bound(const AttributeReader& replace, const std::string& attribute, const std::string& arrayName)
{
    if (!replace.Has(attribute))
        return 0;
    const double value = std::trunc(replace.Expression(attribute));
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    // Truncating first lets 2147483647.5 pass as the largest int.
    if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()))
        ThrowOutOfIntRange(arrayName, attribute, replace.Text(attribute));
    return static_cast<int>(value);
}

// "src" and 2 give "src2".
std::string Numbered(const char* name, int number)
{
    return name + std::to_string(number);
}

// A further alias that runs alongside the main index.
struct ExtraSource
{
    std::string mName;
    // Added to the main index, and may be negative. With a main range from 1 and "from2" of 10 it
    // is 9, so index 3 gives 12.
    std::int64_t mOffset;
    int mMode;
};

// Indices in 64 bits: a range may end at the largest int.
struct Range
{
    // Both ends are inclusive. With neither bound given the range is 0 to 0, which is one index.
    std::int64_t mFirst = 0;
    std::int64_t mLast = 0;
    int mMode = kArrayIndexNumber;
    std::vector<ExtraSource> mExtraSources;

    // 3 to 3 counts 1; a reversed range such as 3 to 1 counts 0 and gives no duplicates.
    std::int64_t Count() const { return mLast < mFirst ? 0 : mLast - mFirst + 1; }
};

// Needs mFirst and mLast already set, since the offsets and the end checks are worked out from
// them.
void ReadExtraSources(const AttributeReader& replace, const std::string& arrayName, Range& range)
{
    // Numbers start at 2 because the plain "src" is the main index. The first gap ends the list:
    // with "src2" and "src4", the latter is not read.
    for (int number = 2; replace.Has(Numbered(kArraySourceAttribute, number)); ++number)
    {
        const std::string fromName = Numbered(kArrayFromAttribute, number);
        ExtraSource extra{replace.Text(Numbered(kArraySourceAttribute, number)), 0, kArrayIndexNumber};
        const std::string from = replace.Text(fromName);
        if (replace.Has(fromName) && IsLetter(from))
        {
            const int letter = LetterIndex(from[0]);
            // The last letter must be at most index 25. "x" is 23: a main range of 1 to 3 ends at
            // 25, "z", while 1 to 4 would reach 26 and throws.
            if (letter + (range.mLast - range.mFirst) >= 26)
                throw CException("Can't use letters in array node because it would go after Z.", kExpansionLocation,
                                 __LINE__);
            extra.mOffset = letter - range.mFirst;
            extra.mMode = LetterMode(from[0]);
        }
        else
        {
            // A missing "from" counts from 0, as Bound gives 0 for it.
            const int first = Bound(replace, fromName, arrayName);
            // Only the upper end needs a test: the start already fits an int and the indices rise
            // from there. An empty range forms no index, so it is let through.
            if (range.Count() > 0 && first + (range.mLast - range.mFirst) > std::numeric_limits<int>::max())
                ThrowOutOfIntRange(arrayName, fromName, from);
            extra.mOffset = first - range.mFirst;
        }
        range.mExtraSources.push_back(std::move(extra));
    }
    // Equal names keep their numeric order, so the highest number wins when ExpandReplace assigns
    // them in turn.
    std::stable_sort(range.mExtraSources.begin(), range.mExtraSources.end(),
                     [](const ExtraSource& a, const ExtraSource& b) { return a.mName < b.mName; });
}

// Letters apply only when both bounds are single letters; otherwise both are read as expressions.
// The case of "from" decides the output: "a" to "D" gives a, b, c, d.
Range ReadRange(const AttributeReader& replace, const std::string& arrayName)
{
    Range range;
    const std::string from = replace.Text(kArrayFromAttribute);
    const std::string to = replace.Text(kArrayToAttribute);
    if (replace.Has(kArrayFromAttribute) && replace.Has(kArrayToAttribute) && IsLetter(from) && IsLetter(to))
    {
        range.mFirst = LetterIndex(from[0]);
        range.mLast = LetterIndex(to[0]);
        range.mMode = LetterMode(from[0]);
    }
    else
    {
        range.mFirst = Bound(replace, kArrayFromAttribute, arrayName);
        range.mLast = Bound(replace, kArrayToAttribute, arrayName);
    }
    ReadExtraSources(replace, arrayName, range);
    return range;
}

// Exactly kMaxArrayDuplicates still passes. The count is 64-bit so that a huge range is compared
// before any narrowing.
void CheckExpansionBound(const std::string& arrayName, std::int64_t count)
{
    if (count > static_cast<std::int64_t>(kMaxArrayDuplicates))
        throw CException("Array " + arrayName + " expands to more than " + std::to_string(kMaxArrayDuplicates) +
                             " elements",
                         kExpansionLocation, __LINE__);
}

// The item's "src"/"dest" pairs, the numbered ones up to the first missing
// "src"; a "dest" past its bound stands as written.
void ApplyItem(const AttributeReader& item, const std::string& arrayName, AliasMap& aliases)
{
    const std::string node = "item of array " + arrayName;
    const std::string source = Ground::ValueOf(item.Require(kArraySourceAttribute, kExpansionLocation, __LINE__));
    // The right side is evaluated before the entry is touched, so "dest" sees the value its own
    // source had before, such as the current index. Later pairs see the new value.
    aliases[source] = Ground::ReplaceConstantsInName(
        item.Require(kArrayDestinationAttribute, kExpansionLocation, __LINE__), node, aliases);
    for (int number = 2; item.Has(Numbered(kArraySourceAttribute, number)); ++number)
    {
        // A numbered "src" without its "dest" throws instead of ending the list.
        const Ground::XmlAttribute& destination =
            item.Require(Numbered(kArrayDestinationAttribute, number), kExpansionLocation, __LINE__);
        aliases[item.Text(Numbered(kArraySourceAttribute, number))] =
            Ground::ReplaceConstantsInName(destination, node, aliases);
    }
}

std::int64_t CountItems(const Ground::XmlNode& replace)
{
    std::int64_t count = 0;
    for (const Ground::XmlNode* item = replace.first_node(kArrayItemElement); item != nullptr;
         item = item->next_sibling(kArrayItemElement))
        ++count;
    return count;
}

// Appends one duplicate per index, or one per index and item: a range of 1 to 3 with two items
// gives 6.
void ExpandReplace(const Ground::XmlNode& templateNode, const Ground::XmlNode& replaceNode,
                   const UIBuildContext& context, const std::string& arrayName, std::vector<AliasedNode>& duplicates)
{
    CLog& log = *CSingleton<CLog>::GetInstance();
    const AttributeReader replace(replaceNode, context, Ground::NameOf(replaceNode),
                                  AttributeReader::OwnAttributesOnly{});
    const Range range = ReadRange(replace, arrayName);
    // Checked before the loop, so an oversized range fails without filling memory. The max counts
    // an index without items as one duplicate.
    CheckExpansionBound(arrayName, static_cast<std::int64_t>(duplicates.size()) +
                                       range.Count() * std::max<std::int64_t>(1, CountItems(replaceNode)));
    const std::string source = replace.Text(kArraySourceAttribute);
    for (std::int64_t j = range.mFirst; j <= range.mLast; ++j)
    {
        AliasMap aliases;
        if (!source.empty())
            aliases[source] = FormatArrayIndex(static_cast<int>(j), range.mMode);
        // Assigned after the main source, so an extra source of the same name replaces it.
        for (const ExtraSource& extra : range.mExtraSources)
            aliases[extra.mName] = FormatArrayIndex(static_cast<int>(j + extra.mOffset), extra.mMode);
        const Ground::XmlNode* itemNode = replaceNode.first_node(kArrayItemElement);
        if (itemNode == nullptr)
        {
            log.Log("gui", CLog::kNotice, "[XML] Array - Duplicate node - No item - Add one duplicate. Src = ", source,
                    " Dest = ", j);
            duplicates.push_back({aliases, &templateNode});
            continue;
        }
        // The items of one index share the alias map: what one item sets stays visible to the next
        // unless overwritten. Each duplicate keeps its own copy.
        for (; itemNode != nullptr; itemNode = itemNode->next_sibling(kArrayItemElement))
        {
            const AttributeReader item(*itemNode, context, Ground::NameOf(*itemNode),
                                       AttributeReader::OwnAttributesOnly{});
            ApplyItem(item, arrayName, aliases);
            log.Log("gui", CLog::kNotice,
                    "[XML] Array - Duplicate node - Item - Add one duplicate. Src = ", item.Text(kArraySourceAttribute),
                    " Dest = ", item.Text(kArrayDestinationAttribute));
            duplicates.push_back({aliases, &templateNode});
        }
    }
}

// The whole text is a decimal floating-point number in range.
bool ReadWholeNumber(const std::string& text, double& value)
{
    // This filter keeps out forms that strtod would accept, such as "0x10", "inf" or leading
    // spaces.
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old value would be mistaken
    // for one.
    errno = 0;
    value = strtod_l(text.c_str(), &end, GetCLocale());
    // The end test refuses text read only in part, such as "1-2"; the errno test refuses "1e999".
    return errno != ERANGE && end == text.c_str() + text.size();
}
} // namespace

std::vector<AliasedNode> ReplaceNodeGetListOfAliasMap(const Ground::XmlNode& templateNode,
                                                      const UIBuildContext& context)
{
    std::vector<const Ground::XmlNode*> templates{&templateNode};
    for (const Ground::XmlNode* child = templateNode.first_node(); child != nullptr; child = child->next_sibling())
    {
        // More than one entry in templates means that a group was already seen. Other children are
        // therefore accepted before the first group but not after it.
        if (Ground::NameOf(*child) == kArrayGroupElement)
            templates.push_back(child);
        else if (templates.size() > 1)
            throw CException("Group failed in " + Ground::NameOf(templateNode) +
                                 ": as soon as there is a group, we cant have different children - move it to a group "
                                 "wihtout replace",
                             kExpansionLocation, __LINE__);
    }
    const std::string arrayName = ArrayName(
        AttributeReader(templateNode, context, Ground::NameOf(templateNode), AttributeReader::OwnAttributesOnly{}));
    // The entries point into the XML document, which must outlive this list.
    std::vector<AliasedNode> duplicates;
    for (const Ground::XmlNode* group : templates)
    {
        const Ground::XmlNode* replace = group->first_node(kArrayReplaceElement);
        // A template without "replace" still gives one duplicate; the loop below then has nothing
        // to do.
        if (replace == nullptr)
            duplicates.push_back({{}, group});
        for (; replace != nullptr; replace = replace->next_sibling(kArrayReplaceElement))
            ExpandReplace(*group, *replace, context, arrayName, duplicates);
    }
    CSingleton<CLog>::GetInstance()->Log("gui", CLog::kNotice, "[XML] Array - Duplicate node ", duplicates.size(),
                                         " times.");
    return duplicates;
}

void ReplaceConstants(const AliasMap& aliases, Ground::TextConstantMap& textConstants)
{
    for (const auto& [name, value] : aliases)
    {
        const auto constant = textConstants.find(name);
        // An unknown name throws instead of adding a constant. Aliases bound before it stay bound.
        if (constant == textConstants.end())
            throw CException("Constants " + name + " has not be defined in constants", kExpansionLocation, __LINE__);
        try
        {
            // Resolved against the constants as changed so far, so an alias can use the new value
            // of one that sorts before it.
            constant->second = ReplaceConstantsInText(value, textConstants);
        }
        catch (const Ground::ETextConstantsBound& error)
        {
            CSingleton<CLog>::GetInstance()->LogError("description", "Alias ", name,
                                                      " refused: the text constants make it longer than ",
                                                      error.Bound(), " bytes; bound to \"", value, "\" as written");
            constant->second = value;
        }
    }
}

// Letter modes expect 0 to 25 and do not check it; ReadRange and ReadExtraSources keep to that.
// Value 2 gives "c" in lower case and "2" as a number.
std::string FormatArrayIndex(int value, int mode)
{
    if (mode == kArrayIndexLowerCase)
        return std::string(1, static_cast<char>('a' + value));
    if (mode == kArrayIndexUpperCase)
        return std::string(1, static_cast<char>('A' + value));
    return std::to_string(value);
}

// Works on the alias as written, before text constants are replaced. A skipped value leaves an
// existing number of that name as it was.
void SetNumericAliases(const AliasMap& aliases, std::map<std::string, double>& numericConstants)
{
    for (const auto& [name, value] : aliases)
        if (double number = 0.0; ReadWholeNumber(value, number))
            numericConstants[name] = number;
}

void BuildArrayDuplicates(const Ground::XmlNode& array, UIBuildContext& context, const std::string& sectionName,
                          bool numericAliases, const std::string& timingLabel,
                          const std::function<void(const Ground::XmlNode&)>& build)
{
    // Lives until the function returns, so the time includes the build calls.
    const CTiming timing(timingLabel, true);
    const std::vector<AliasedNode> duplicates = ReplaceNodeGetListOfAliasMap(array, context);
    // Arrays inside arrays multiply: the bound holds for the whole build.
    context.mArrayDuplicates += duplicates.size();
    // The total is not lowered afterwards. If an outer array of 1000 expands an inner one of 200
    // per duplicate with the same context, 495 inner expansions reach 100000 exactly and the next
    // one throws.
    CheckExpansionBound(
        ArrayName(AttributeReader(array, context, Ground::NameOf(array), AttributeReader::OwnAttributesOnly{})),
        static_cast<std::int64_t>(context.mArrayDuplicates));
    for (const AliasedNode& duplicate : duplicates)
    {
        // Must come before build, which is to see this duplicate's constants.
        ReplaceConstants(duplicate.mAliases, context.mTextConstants);
        if (numericAliases)
            SetNumericAliases(duplicate.mAliases, context.mNumericConstants);
        // Looked up in the duplicate's own node, which may be a group; only the first match is
        // built.
        const Ground::XmlNode* section = duplicate.mNode->first_node(sectionName.c_str());
        RequireNode(section, kExpansionLocation, __LINE__, sectionName);
        build(*section);
    }
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
