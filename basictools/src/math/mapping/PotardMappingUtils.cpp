/*
 * Turns a tag such as "Exp(3)" into a curve object and hands out the same object whenever that tag
 * is asked for again. On a cache miss the type name before the parenthesis selects a factory from
 * one of two tables; only types of the second table have their order and centre parsed. Malformed
 * numbers and unknown types end in a CException that quotes the tag.
 */
#include "math/mapping/PotardMappingUtils.h"

#include "core/CException.h"
#include "math/mapping/ExponentialPotardMappings.h"
#include "math/mapping/FixedCurveMappings.h"
#include "math/mapping/InvPowPotardMappings.h"
#include "math/mapping/PolynomialPotardMappings.h"
#include "math/mapping/orlun/OrlunPotardMapping.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace Quindel::MappingTools
{
namespace
{
constexpr int kMalformedTagLine = 84;
constexpr int kUnknownTypeLine = 139;

using Curve = std::unique_ptr<IPotardMapping>;
using PlainFactory = std::function<Curve(const std::string& tag)>;
using ParameterFactory = std::function<Curve(const std::string& tag, float order, float center)>;

// Types that take no order or centre; their parentheses are not read.
const std::map<std::string, PlainFactory>& PlainFactories()
{
    static const std::map<std::string, PlainFactory> factories = {
        {"OrlunTable", [](const std::string& tag)
         { return std::make_unique<Orlun::OrlunPotardMapping>(tag, Orlun::ParseOrlunTableName(tag)); }},
        {"PotA", [](const std::string& tag) { return std::make_unique<PotAMapping>(tag); }},
        {"EnveloppeTime", [](const std::string& tag) { return std::make_unique<EnveloppeTimeMapping>(tag); }},
        {"MixerTime", [](const std::string& tag) { return std::make_unique<MixerTimeMapping>(tag); }},
    };
    return factories;
}

const std::map<std::string, ParameterFactory>& ParameterFactories()
{
    // Each factory takes both numbers so that one signature fits the table, and ignores those it
    // doesn't need. "linear(7)" is still order 1, yet its parentheses are parsed and must hold a
    // number.
    static const std::map<std::string, ParameterFactory> factories = {
        {"linear",
         [](const std::string& tag, float, float) { return std::make_unique<PolynomialPotardMapping>(tag, 1.0f); }},
        {"X", [](const std::string& tag, float order, float)
         { return std::make_unique<PolynomialPotardMapping>(tag, order); }},
        {"InvX", [](const std::string& tag, float order, float)
         { return std::make_unique<InvPolynomialPotardMapping>(tag, order); }},
        {"Exp", [](const std::string& tag, float order, float)
         { return std::make_unique<ExponentialPotardMapping>(tag, order); }},
        {"BipolarExp", [](const std::string& tag, float order, float)
         { return std::make_unique<BipolarExpPotardMapping>(tag, order); }},
        {"BipolarX", [](const std::string& tag, float order, float)
         { return std::make_unique<BipolarPolynomialPotardMapping>(tag, order); }},
        {"BipolarVariableCenterInvPow", [](const std::string& tag, float order, float center)
         { return std::make_unique<BipolarVariableCenterInvPowPotardMapping>(tag, order, center); }},
    };
    return factories;
}

Curve MakeCurve(const std::string& tag)
{
    std::string type;
    GetMappingTypeName(tag, type);
    const auto& plain = PlainFactories();
    // Looked up before any parsing, because text in the parentheses of these types need not be a
    // number and would make ReadMappingParameters throw.
    if (const auto found = plain.find(type); found != plain.end())
        return found->second(tag);

    float order = 1.0f;
    float center = 0.5f;
    // Runs before the type is known to exist, so an unknown type with unreadable numbers is
    // reported as a malformed tag.
    ReadMappingParameters(tag, order, center);
    const auto& withParameters = ParameterFactories();
    if (const auto found = withParameters.find(type); found != withParameters.end())
        return found->second(tag, order, center);
    throw CException("Potard Mapping not found " + tag, kPotardMappingUtilsPlace, kUnknownTypeLine);
}

float ReadFloat(const std::string& text, const std::string& tag)
{
    try
    {
        return std::stof(text);
    }
    catch (const std::logic_error&) // invalid_argument and out_of_range
    {
        // Translates both stof failures into one error. Empty parentheses, as in "Exp()", end here
        // too.
        throw CException("Not well formed mapping tag " + tag +
                             " - Expected: Type(Order,Center), where order is a float and type can be "
                             "X,InvX,Exp,BipolarExp,BipolarX",
                         kPotardMappingUtilsPlace, kMalformedTagLine);
    }
}
} // namespace

IPotardMapping* GetPotardMapping(const std::string& tag)
{
    // Curves are made while the interface description is read; the lock keeps
    // the cache sound should another thread ask at the same time.
    static std::mutex mutex;
    // Keyed by the exact text, so "X(2)" and "X(2.0)" are separate objects. Entries are never
    // removed, which is what lets Mapping keep and copy bare pointers to them.
    static std::map<std::string, Curve> cache;
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto found = cache.find(tag); found != cache.end())
        return found->second.get();
    // Made before anything is stored: if this throws, the cache is unchanged and a later call
    // tries again. The lock is still held, so making a curve must not call GetPotardMapping, or it
    // would block on itself.
    Curve curve = MakeCurve(tag);
    return cache.emplace(tag, std::move(curve)).first->second.get();
}

// For "X(2,0.3)" the parenthesis is at 1 and the size is 8, so inner takes 5 characters from 2,
// "2,0.3", giving order 2 and centre 0.3. The length test on inner covers a tag that ends in "(",
// where the subtraction would wrap around.
void ReadMappingParameters(const std::string& tag, float& order, float& center)
{
    const auto open = tag.rfind('(');
    if (open == std::string::npos)
    {
        // A bare type name is valid: "X" then behaves like "linear", and a movable centre sits in
        // the middle.
        order = 1.0f;
        center = 0.5f;
        return;
    }
    // The closing parenthesis is taken to be the last character, unchecked.
    const std::string inner = open + 2 <= tag.size() ? tag.substr(open + 1, tag.size() - open - 2) : std::string();
    const auto comma = inner.rfind(',');
    if (comma == std::string::npos)
    {
        order = ReadFloat(inner, tag);
        center = 0.5f;
        return;
    }
    // order is assigned before the centre is read, so a bad centre throws with order already
    // changed.
    order = ReadFloat(inner.substr(0, comma), tag);
    center = ReadFloat(inner.substr(comma + 1), tag);
}

void GetMappingTypeName(const std::string& tag, std::string& out)
{
    // Searches from the end just as ReadMappingParameters does, so both split a tag at the same
    // parenthesis. Case and blanks are kept and count in the factory lookup.
    const auto open = tag.rfind('(');
    out = open == std::string::npos ? tag : tag.substr(0, open);
}
} // namespace Quindel::MappingTools
