/*
 * Expands an array node into duplicates, each a template node paired with the alias values for
 * that copy, and builds them one after another. BuildArrayDuplicates first collects the whole list
 * through ReplaceNodeGetListOfAliasMap, where ExpandReplace runs over each range and its items. It
 * then writes the aliases of one duplicate into the context's constants and passes the named
 * section to the callback. The constants are shared and not restored: a duplicate overwrites the
 * values of the one before, and the last values remain.
 */
#include "DeclarativeUI/ArrayExpansion.h"

#include "DeclarativeUI/XmlDocumentReading.h"
#include "Log/CLog.h"
#include "Log/CTiming.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"
#include "math/ArithmeticExpression.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kLocation = "DeclarativeUI/ArrayExpansion";

bool IsLetter(const std::string& text)
{
    // The cast is needed because isalpha is undefined for negative char values.
    return text.size() == 1 && std::isalpha(static_cast<unsigned char>(text[0])) != 0;
}

int LetterIndex(char letter)
{
    // Counts from 0 regardless of case: both "c" and "C" give 2.
    return std::tolower(static_cast<unsigned char>(letter)) - 'a';
}

int LetterMode(char letter)
{
    return std::islower(static_cast<unsigned char>(letter)) != 0 ? kArrayIndexLowerCase : kArrayIndexUpperCase;
}

// A missing bound counts as 0; an expression is truncated toward zero.
int Bound(const XmlAttribute* attribute, const UIBuildContext& context)
{
    if (attribute == nullptr)
        return 0;
    return static_cast<int>(EvaluateExpression(ValueOf(*attribute), context.mNumericConstants));
}

std::string Numbered(const char* name, int number)
{
    return name + std::to_string(number);
}

// A further source, numbered from 2, that runs along with the main index at a fixed distance and
// is written in its own mode.
struct ExtraSource
{
    std::string mName;
    int mOffset;
    int mMode;
};

// Both ends are included, so a last value below the first yields no duplicates, while two missing
// bounds (0 and 0) yield one.
struct Range
{
    int mFirst = 0;
    int mLast = 0;
    int mMode = kArrayIndexNumber;
    std::vector<ExtraSource> mExtraSources;
};

Range ReadRange(const XmlNode& replace, const UIBuildContext& context)
{
    Range range;
    const XmlAttribute* from = replace.first_attribute(kArrayFromAttribute);
    const XmlAttribute* to = replace.first_attribute(kArrayToAttribute);
    // Both bounds must be single letters; if only one is, both are evaluated as expressions.
    if (from != nullptr && to != nullptr && IsLetter(ValueOf(*from)) && IsLetter(ValueOf(*to)))
    {
        range.mFirst = LetterIndex(*from->value());
        range.mLast = LetterIndex(*to->value());
        // The case follows the first bound alone: from "b" to "D" gives b, c, d.
        range.mMode = LetterMode(*from->value());
    }
    else
    {
        range.mFirst = Bound(from, context);
        range.mLast = Bound(to, context);
    }
    // Counting stops at the first missing number, so a fourth source without a third is not read.
    for (int number = 2;
         const XmlAttribute* source = replace.first_attribute(Numbered(kArraySourceAttribute, number).c_str());
         ++number)
    {
        const XmlAttribute* extraFrom = replace.first_attribute(Numbered(kArrayFromAttribute, number).c_str());
        ExtraSource extra{ValueOf(*source), 0, kArrayIndexNumber};
        if (extraFrom != nullptr && IsLetter(ValueOf(*extraFrom)))
        {
            const int letter = LetterIndex(*extraFrom->value());
            // The last letter is checked in advance: with a range of 1 to 5, "v" (21 + 4 = 25)
            // still ends at z, while "w" (22 + 4 = 26) throws.
            if (letter + (range.mLast - range.mFirst) >= 26)
                throw CException("Can't use letters in array node because it would go after Z.", kLocation, __LINE__);
            // Stored relative to the range: for a range from 1 and the letter "c" the offset is 2
            // - 1 = 1, so index 1 gives 2, written as c.
            extra.mOffset = letter - range.mFirst;
            extra.mMode = LetterMode(*extraFrom->value());
        }
        else
            extra.mOffset = Bound(extraFrom, context) - range.mFirst;
        range.mExtraSources.push_back(std::move(extra));
    }
    // Stable, so sources of the same name keep their numbering order and the highest number wins
    // when ExpandReplace assigns them.
    std::stable_sort(range.mExtraSources.begin(), range.mExtraSources.end(),
                     [](const ExtraSource& a, const ExtraSource& b) { return a.mName < b.mName; });
    return range;
}

const XmlAttribute& Required(const XmlNode& node, const std::string& name)
{
    const XmlAttribute* attribute = node.first_attribute(name.c_str());
    RequireAttribute(attribute, kLocation, __LINE__, name);
    // Relies on RequireAttribute not returning when the attribute is null.
    return *attribute;
}

// The item's "src"/"dest" pairs, the numbered ones up to the first missing "src".
void ApplyItem(const XmlNode& item, AliasMap& aliases)
{
    const std::string source = ValueOf(Required(item, kArraySourceAttribute));
    // The text is resolved against the aliases gathered so far, so a destination can use the
    // range's index and the pairs before it.
    aliases[source] = ReplaceConstantsInText(ValueOf(Required(item, kArrayDestinationAttribute)), aliases);
    for (int number = 2;
         const XmlAttribute* extra = item.first_attribute(Numbered(kArraySourceAttribute, number).c_str()); ++number)
    {
        // A numbered source without the destination of the same number is an error, unlike a
        // missing source, which ends the loop.
        const XmlAttribute& destination = Required(item, Numbered(kArrayDestinationAttribute, number));
        aliases[ValueOf(*extra)] = ReplaceConstantsInText(ValueOf(destination), aliases);
    }
}

void ExpandReplace(const XmlNode& templateNode, const XmlNode& replace, const UIBuildContext& context,
                   std::vector<AliasedNode>& duplicates)
{
    CLog& log = *CSingleton<CLog>::GetInstance();
    const Range range = ReadRange(replace, context);
    const XmlAttribute* sourceAttribute = replace.first_attribute(kArraySourceAttribute);
    const std::string source = sourceAttribute != nullptr ? ValueOf(*sourceAttribute) : std::string();
    for (int j = range.mFirst; j <= range.mLast; ++j)
    {
        // Fresh for each index, but shared by the items of that index: an item keeps the aliases
        // of the items before it unless it sets them again. A range of 1 to 3 with two items gives
        // six duplicates.
        AliasMap aliases;
        if (!source.empty())
            aliases[source] = FormatArrayIndex(j, range.mMode);
        for (const ExtraSource& extra : range.mExtraSources)
            aliases[extra.mName] = FormatArrayIndex(j + extra.mOffset, extra.mMode);
        const XmlNode* item = replace.first_node(kArrayItemElement);
        if (item == nullptr)
        {
            log.Log("gui", CLog::kNotice, "[XML] Array - Duplicate node - No item - Add one duplicate. Src = ", source,
                    " Dest = ", j);
            duplicates.push_back({aliases, &templateNode});
            continue;
        }
        for (; item != nullptr; item = item->next_sibling(kArrayItemElement))
        {
            ApplyItem(*item, aliases);
            log.Log("gui", CLog::kNotice, "[XML] Array - Duplicate node - Item - Add one duplicate. Src = ",
                    ValueOf(Required(*item, kArraySourceAttribute)),
                    " Dest = ", ValueOf(Required(*item, kArrayDestinationAttribute)));
            duplicates.push_back({aliases, &templateNode});
        }
    }
}

// The whole text is a decimal floating-point number in range.
bool ReadWholeNumber(const std::string& text, double& value)
{
    // The character test keeps out forms that strtod would accept, such as "0x10", "inf", "nan" or
    // leading spaces.
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;
    char* end = nullptr;
    // strtod does not reset errno on success, so an old ERANGE would reject a valid number. The
    // end test below rejects partly read text such as "1-2".
    errno = 0;
    value = strtod_l(text.c_str(), &end, GetCLocale());
    return errno != ERANGE && end == text.c_str() + text.size();
}
} // namespace

std::vector<AliasedNode> ReplaceNodeGetListOfAliasMap(const XmlNode& templateNode, const UIBuildContext& context)
{
    // The node itself comes first, followed by its groups in document order.
    std::vector<const XmlNode*> templates{&templateNode};
    for (const XmlNode* child = templateNode.first_node(); child != nullptr; child = child->next_sibling())
    {
        // Other children may stand before the first group, but not after it.
        if (NameOf(*child) == kArrayGroupElement)
            templates.push_back(child);
        else if (templates.size() > 1)
            throw CException("Group failed in " + NameOf(templateNode) +
                                 ": as soon as there is a group, we cant have different children - move it to a group "
                                 "wihtout replace",
                             kLocation, __LINE__);
    }
    std::vector<AliasedNode> duplicates;
    for (const XmlNode* group : templates)
    {
        const XmlNode* replace = group->first_node(kArrayReplaceElement);
        // A template without a replace element counts once, with no aliases.
        if (replace == nullptr)
            duplicates.push_back({{}, group});
        // Several replace elements add up and are not combined: ranges of 2 and 3 give 5
        // duplicates, not 6.
        for (; replace != nullptr; replace = replace->next_sibling(kArrayReplaceElement))
            ExpandReplace(*group, *replace, context, duplicates);
    }
    CSingleton<CLog>::GetInstance()->Log("gui", CLog::kNotice, "[XML] Array - Duplicate node ", duplicates.size(),
                                         " times.");
    return duplicates;
}

void ReplaceConstants(const AliasMap& aliases, TextConstantMap& textConstants)
{
    for (const auto& [name, value] : aliases)
    {
        // Only constants that already exist can be set, so an alias must be declared as a text
        // constant beforehand.
        const auto constant = textConstants.find(name);
        if (constant == textConstants.end())
            throw CException("Constants " + name + " has not be defined in constants", kLocation, __LINE__);
        // Written in place, so aliases later in the iteration are resolved with the values just
        // set.
        constant->second = ReplaceConstantsInText(value, textConstants);
    }
}

// The letter modes expect 0 to 25, where 2 gives c or C; any other mode writes the number in
// decimal.
std::string FormatArrayIndex(int value, int mode)
{
    if (mode == kArrayIndexLowerCase)
        return std::string(1, static_cast<char>('a' + value));
    if (mode == kArrayIndexUpperCase)
        return std::string(1, static_cast<char>('A' + value));
    return std::to_string(value);
}

void SetNumericAliases(const AliasMap& aliases, std::map<std::string, double>& numericConstants)
{
    // Aliases that are not numbers are passed over, and a numeric constant of that name keeps its
    // former value.
    for (const auto& [name, value] : aliases)
        if (double number = 0.0; ReadWholeNumber(value, number))
            numericConstants[name] = number;
}

void BuildArrayDuplicates(const XmlNode& array, UIBuildContext& context, const std::string& sectionName,
                          bool numericAliases, const std::string& timingLabel,
                          const std::function<void(const XmlNode&)>& build)
{
    const CTiming timing(timingLabel, true);
    // The list is complete before the first constant changes, so the range bounds are evaluated
    // with the values from before the loop.
    for (const AliasedNode& duplicate : ReplaceNodeGetListOfAliasMap(array, context))
    {
        ReplaceConstants(duplicate.mAliases, context.mTextConstants);
        if (numericAliases)
            SetNumericAliases(duplicate.mAliases, context.mNumericConstants);
        // Taken from the duplicate's own template, so a group must contain the section itself.
        const XmlNode* section = duplicate.mNode->first_node(sectionName.c_str());
        RequireNode(section, kLocation, __LINE__, sectionName);
        build(*section);
    }
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
