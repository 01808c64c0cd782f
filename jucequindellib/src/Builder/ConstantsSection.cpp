/*
 * Turns the children of a constants element into entries of the build context. Numbers and texts
 * go to separate maps, while the two reserved text names set the current skin and size instead of
 * being stored. Those two can take their text from a parameter, read through a short-lived
 * controller from the context's generator. Children are handled in document order and written at
 * once, so a failure part-way leaves the earlier ones in place.
 */
#include "Builder/ConstantsSection.h"

#include "DeclarativeUI/Parameters/IParameterController.h"
#include "DeclarativeUI/Parameters/IParameterControllerGenerator.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/XmlDocumentReading.h"
#include "Log/CLog.h"
#include "Log/CTiming.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "core/CException.h"
#include "core/RuntimeConversions.h"

#include <cstdlib>
#include <memory>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kConstantsSectionLocation = "DeclarativeUI/ConstantsSection";

AttributeReader OwnAttributes(const Ground::XmlNode& element, const UIBuildContext& context)
{
    return AttributeReader(element, context, Ground::NameOf(element), AttributeReader::OwnAttributesOnly{});
}

void CheckNameRule(const std::string& name)
{
    // The empty test comes first, so name[0] is a real character in the others: "-gap" and "2col"
    // are refused, "col2" passes.
    if (name.empty() || name[0] == '-' || (name[0] >= '0' && name[0] <= '9'))
        throw CException("Constants can't begin with a '-' or a number: " + name, kConstantsSectionLocation, __LINE__);
}

template <typename Value>
void CheckNotConflicting(const std::string& name, const std::map<std::string, Value>& constants)
{
    // The test works both ways: with "PW" in the map, "PWide" and "P" are both refused, and so is
    // a second "PW".
    if (IsConflictingConstantName(name, constants))
        throw CException("Constants already existing in map (substring or extrastring) : " + name,
                         kConstantsSectionLocation, __LINE__);
}

// A leading decimal number, the rest ignored; 0 without one.
double LeadingNumber(const std::string& text)
{
    // The explicit locale keeps the process's current one from changing how the decimal separator
    // is read: "12.5px" gives 12.5 and "wide" gives 0.
    return strtod_l(text.c_str(), nullptr, GetCLocale());
}

// The current value text of the parameter the element names, through a
// controller made for the purpose.
std::string ParameterValueText(const Ground::XmlNode& element, const std::string& name, const UIBuildContext& context,
                               std::int32_t& paramId)
{
    // The id is handed back through paramId as well, because ReadSize has to store it.
    paramId = GetParametersAttributes(element, name, context).mParamId;
    if (context.mGenerator == nullptr)
        throw CException("No parameter controller generator to read the parameter of " + name,
                         kConstantsSectionLocation, __LINE__);
    // The controller has neither owner nor view and dies on return; the text is returned by value,
    // so it outlives it.
    const std::unique_ptr<IParameterController> controller =
        context.mGenerator->CreateParameterController(paramId, nullptr, nullptr);
    if (controller == nullptr)
        throw CException("No parameter controller for parameter " + std::to_string(paramId) + " of " + name,
                         kConstantsSectionLocation, __LINE__);
    return controller->GetValueText();
}

void ReadSkin(const Ground::XmlNode& element, const std::string& name, UIBuildContext& context)
{
    // Only fills the out parameter; the skin does not keep the id.
    std::int32_t paramId = -1;
    const AttributeReader reader = OwnAttributes(element, context);
    // A value attribute wins; the parameter is consulted only without one.
    context.mCurrentSkin = reader.Has(kConstantValueAttribute) ? reader.Text(kConstantValueAttribute)
                                                               : ParameterValueText(element, name, context, paramId);
    CSingleton<QuindelImageManager>::GetInstance()->SetSkin(context.mCurrentSkin);
    CSingleton<CLog>::GetInstance()->Log("gui", CLog::kNotice, "[XML] Set Current skin to ", context.mCurrentSkin);
}

void ReadSize(const Ground::XmlNode& element, const std::string& name, UIBuildContext& context)
{
    std::int32_t paramId = -1;
    // Unlike the skin, the size has no value attribute route: the element must name a parameter.
    context.mCurrentSize = ParameterValueText(element, name, context, paramId);
    context.mSizeParameterId = paramId;
}
} // namespace

void ResetLayoutMacros(UIBuildContext& context)
{
    // Assignment through the index adds a missing macro and overwrites one left from an earlier
    // placement.
    for (const char* macro : kLayoutMacros)
        context.mNumericConstants[macro] = -1.0;
}

bool BuildConstantsAndMacros(const Ground::XmlNode* constants, bool mainDocument, UIBuildContext& context)
{
    const CTiming timing("Quindel::JuceQuindelLib::DeclarativeUI::UIBuilder::BuildConstantsAndMacrosNode", true);
    // Done before the null test, so a main document without a constants section still gets its
    // macros.
    if (mainDocument)
        ResetLayoutMacros(context);
    if (constants == nullptr)
        return true;
    for (const Ground::XmlNode* child = constants->first_node(); child != nullptr; child = child->next_sibling())
    {
        const AttributeReader reader = OwnAttributes(*child, context);
        const std::string name =
            Ground::ValueOf(reader.Require(kConstantNameAttribute, kConstantsSectionLocation, __LINE__));
        // Checked before the element kind, so a bad name throws even on a child that would
        // otherwise be logged as unknown.
        CheckNameRule(name);
        const std::string element = Ground::NameOf(*child);
        if (element == kNumericConstantElement)
        {
            const std::string value =
                Ground::ValueOf(reader.Require(kConstantValueAttribute, kConstantsSectionLocation, __LINE__));
            // Must precede the assignment, since the name would conflict with its own entry. The
            // layout macros live in this map too, so once they are set a constant called "FILLER"
            // is refused because of "FILL".
            CheckNotConflicting(name, context.mNumericConstants);
            context.mNumericConstants[name] = LeadingNumber(value);
        }
        else if (element == kTextConstantElement)
        {
            CheckNotConflicting(name, context.mTextConstants);
            // The reserved names are never added to the map, so a later skin or size element
            // replaces the earlier setting.
            if (name == kSkinConstant)
                ReadSkin(*child, name, context);
            else if (name == kSizeConstant)
                ReadSize(*child, name, context);
            else
                context.mTextConstants[name] =
                    Ground::ValueOf(reader.Require(kConstantValueAttribute, kConstantsSectionLocation, __LINE__));
        }
        else
        {
            CSingleton<CLog>::GetInstance()->Log("gui", CLog::kError, "[XML] Constants Node not existing ", element,
                                                 " title = ", name);
            return false;
        }
    }
    return true;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
