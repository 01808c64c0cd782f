/*
 * Works out which parameter ids a component's XML node refers to. GetParametersAttributes gathers
 * ids from an index range, then from child elements, then reads the node's single parameter
 * attribute; each name goes through GetParamIdFromAttributes, which substitutes constants and asks
 * the context's resolver. The gathering steps write index values and aliases into a local copy of
 * the context, since names are resolved against its constants. ParameterList turns the result into
 * the list of ids to bind.
 */
#include "DeclarativeUI/Parameters/ParametersAttributes.h"

#include "DeclarativeUI/Reading/ArrayExpansion.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/AttributeLookup.h"
#include "Ground/TextConstants.h"
#include "Ground/XmlDocumentReading.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"

#include <exception>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kParametersLocation = "DeclarativeUI/ParametersAttributes";
// As an unsigned 32-bit value this is 4294967295; cast back to std::int32_t it is -1.
constexpr std::uint32_t kNoParameter = static_cast<std::uint32_t>(-1);

// A name that is not a number gives no id.
std::int32_t DecimalOrNone(const std::string& name)
{
    try
    {
        return ReadInt32(name);
    }
    catch (const std::exception&)
    {
        return -1;
    }
}

// Copies only the single-parameter fields; the id and name lists are left for the caller to fill.
void TakeFields(ParametersAttributes& result, const ParametersAttributes& read)
{
    result.mName = read.mName;
    result.mParamId = read.mParamId;
    result.mInternal = read.mInternal;
    result.mParamTooltip = read.mParamTooltip;
}

void ReadMultiParam(const Ground::XmlNode& node, const std::string& componentName, const Ground::XmlAttribute& pattern,
                    UIBuildContext& local, ParametersAttributes& result, std::vector<std::int32_t>& ids,
                    std::vector<std::string>& names)
{
    const AttributeReader reader(node, local, componentName, AttributeReader::OwnAttributesOnly{});
    // Bounds on the node replace those already among the constants, which is why the checks for
    // missing bounds come afterwards.
    if (const Ground::XmlAttribute* min = reader.Find(kParamIndexMinAttribute))
        local.mNumericConstants[kParamIndexMinConstant] = reader.Integer(*min);
    if (const Ground::XmlAttribute* max = reader.Find(kParamIndexMaxAttribute))
        local.mNumericConstants[kParamIndexMaxConstant] = reader.Integer(*max);
    const auto min = local.mNumericConstants.find(kParamIndexMinConstant);
    if (min == local.mNumericConstants.end())
        throw CException(std::string(kParamIndexMinConstant) + " need to be defined as double when using multi-param",
                         kParametersLocation, __LINE__);
    const auto max = local.mNumericConstants.find(kParamIndexMaxConstant);
    if (max == local.mNumericConstants.end())
        throw CException(std::string(kParamIndexMaxConstant) + " need to be defined when using multi-param",
                         kParametersLocation, __LINE__);
    // The index constant must exist beforehand although the loop overwrites its value.
    if (local.mTextConstants.count(kParamIndexConstant) == 0)
        throw CException(std::string(kParamIndexConstant) + " need to be defined as string when using multi-param",
                         kParametersLocation, __LINE__);
    const int last = static_cast<int>(max->second);
    // Both bounds are included: 2 to 4 reads three parameters, and a minimum above the maximum
    // reads none.
    for (int index = static_cast<int>(min->second); index <= last; ++index)
    {
        // Must be set before the read, which substitutes it into the pattern. The last index stays
        // in local and is still there when the child elements are read.
        local.mTextConstants[kParamIndexConstant] = std::to_string(index);
        const ParametersAttributes read = GetParamIdFromAttributes(node, componentName, &pattern, local);
        // Each pass overwrites the single fields, so they end up describing the last index, while
        // the lists keep every one.
        TakeFields(result, read);
        ids.push_back(read.mParamId);
        names.push_back(read.mName);
    }
}

void ReadMultipleParams(const Ground::XmlNode& node, const std::string& componentName, UIBuildContext& local,
                        ParametersAttributes& result, std::vector<std::int32_t>& ids, std::vector<std::string>& names)
{
    for (const AliasedNode& duplicate : ReplaceNodeGetListOfAliasMap(node, local))
    {
        // Has to precede the children, whose names are resolved against these text constants.
        ReplaceConstants(duplicate.mAliases, local.mTextConstants);
        for (const Ground::XmlNode* child = duplicate.mNode->first_node(kMultipleParamsElement); child != nullptr;
             child = child->next_sibling(kMultipleParamsElement))
        {
            const Ground::XmlAttribute& param =
                Ground::RequiredAttribute(*child, kParamAttribute, kParametersLocation, __LINE__);
            const ParametersAttributes read = GetParamIdFromAttributes(*child, componentName, &param, local);
            TakeFields(result, read);
            ids.push_back(read.mParamId);
            const AttributeReader reader(*child, local, componentName, AttributeReader::OwnAttributesOnly{});
            // A name is added only for a child with a title: three children with one title give
            // three ids and one name, so the two lists need not match by position.
            if (reader.Has(kMultipleParamsTitleAttribute))
                names.push_back(reader.Text(kMultipleParamsTitleAttribute));
        }
    }
}
} // namespace

ParametersAttributes GetParamIdFromAttributes(const Ground::XmlNode& node, const std::string& componentName,
                                              const Ground::XmlAttribute* attribute, const UIBuildContext& context)
{
    ParametersAttributes result;
    const AttributeReader reader(node, context, componentName);
    if (attribute == nullptr)
        throw CException("No parameter attribute for node " + componentName, kParametersLocation, __LINE__);
    result.mName = Ground::ReplaceConstantsInName(*attribute, componentName, context.mTextConstants);
    // Read before the id, because the resolver takes the internal flag as an argument.
    if (const Ground::XmlAttribute* internal = reader.Own(kInternalAttribute))
        result.mInternal = reader.Integer(*internal) > 0;
    // A context without a resolver is treated like a name the resolver does not know.
    const std::uint32_t resolved = context.mParameterNameResolver
                                       ? context.mParameterNameResolver(componentName, result.mName, result.mInternal)
                                       : kNoParameter;
    result.mParamId = static_cast<std::int32_t>(resolved);
    // In strict mode an unresolved name is an error. Otherwise the name itself is read as a
    // number, so "12" gives id 12 and a name such as "cutoff" gives -1.
    if (resolved == kNoParameter)
    {
        if (context.mFlags.mStrictParameterNames)
            throw CException("Param id not found " + result.mName, kParametersLocation, __LINE__);
        result.mParamId = DecimalOrNone(result.mName);
    }
    if (const Ground::XmlAttribute* tooltip = reader.Find(kParamTooltipAttribute))
        result.mParamTooltip = reader.Integer(*tooltip) > 0;
    return result;
}

ParametersAttributes GetParametersAttributes(const Ground::XmlNode& node, const std::string& componentName,
                                             const UIBuildContext& context)
{
    // A copy, so the index and alias constants written while gathering do not reach the caller's
    // context.
    UIBuildContext local = context;
    ParametersAttributes result;
    std::vector<std::int32_t> ids;
    std::vector<std::string> names;
    const AttributeReader reader(node, context, componentName, AttributeReader::OwnAttributesOnly{});
    if (const Ground::XmlAttribute* pattern = reader.Find(kMultiParamAttribute))
        ReadMultiParam(node, componentName, *pattern, local, result, ids, names);
    ReadMultipleParams(node, componentName, local, result, ids, names);
    // The node's own attribute is resolved against the untouched context and replaces the single
    // fields, but ids gathered above stay in the list. Without it the first gathered id becomes
    // mParamId, and a node that yields no id at all is refused.
    if (const Ground::XmlAttribute* param = reader.Find(kParamAttribute))
        TakeFields(result, GetParamIdFromAttributes(node, componentName, param, context));
    else if (ids.empty())
        throw CException("No parameter passed to component: " + componentName, kParametersLocation, __LINE__);
    else
        result.mParamId = ids.front();
    result.mParamIds = std::move(ids);
    result.mNames = std::move(names);
    return result;
}

// Never empty, as the usual IViewControlled constructors require. When ids were gathered, mParamId
// is not added to them, even if it came from the node's own attribute.
std::vector<std::int32_t> ParameterList(const ParametersAttributes& parameters)
{
    return parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
