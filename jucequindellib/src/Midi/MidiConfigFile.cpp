/*
 * Writes MIDI configurations to a preference XML file and reads them back. Reading goes from the
 * root through each midiconfig to its assignments, and passes each finished configuration to the
 * caller's store function before the next one is read. Faults travel as exceptions up to Read,
 * which turns them into an empty result: LoadRefused means the message is already logged, while
 * other exceptions are logged there.
 */
#include "Midi/MidiConfigFile.h"

#include "Ground/LenientNumbers.h"
#include "Ground/LocatedLog.h"
#include "Ground/PreferenceXmlFile.h"
#include "Ground/XmlDocumentWriting.h"
#include "Midi/MidiAssignment.h"
#include "Xml/XmlTree.h"
#include "core/CException.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kCategory = "midi";
constexpr std::string_view kLoadFunction = "Quindel::JuceQuindelLib::MidiConfigManager::LoadMIDIConfigs";
constexpr std::string_view kSaveFunction = "Quindel::JuceQuindelLib::MidiConfigManager::SaveMIDIConfigs";

// The position of a keyword is its TakeoverMode value, so the order must follow that enumeration:
// "scale" is at position 2, as kTakeoverScale is.
constexpr std::array<const char*, 4> kTakeoverKeywords{"none", "hook", "scale", "legacy_relative"};

// The lines of both operations carry the manager's operation as their place.
Ground::SourceLocation At(std::string_view function, int line)
{
    return Ground::SourceLocation{GetSourceFileName(__FILE__), line, function};
}

// A file-borne fault that ends the load; its text is already logged.
struct LoadRefused
{
};

// Read as atoi does (leading number, 0 without one), but a number no int
// holds is refused rather than wrapped.
int IntegerOf(const Xml::XmlNode& node, const char* name, int absent)
{
    const std::string* value = node.FindAttribute(name);
    if (value == nullptr)
        return absent;
    // strtoll sets errno on overflow but never clears it, so an earlier ERANGE would make a good
    // number look out of range.
    errno = 0;
    const long long number = std::strtoll(value->c_str(), nullptr, 10);
    // ERANGE covers numbers beyond long long; the two comparisons cover those that fit it but not
    // an int, which the cast below would change.
    if (errno == ERANGE || number < INT_MIN || number > INT_MAX)
        throw std::out_of_range(std::string("the attribute ") + name + " holds a number out of range: " + *value);
    return static_cast<int>(number);
}

// Range ends outside 0..1 (or not a number) would store garbage once cut
// to 7 bits: they are held at the nearer end.
float RangeEndOf(const Xml::XmlNode& node, const char* name, float absent)
{
    const std::string* value = node.FindAttribute(name);
    if (value == nullptr)
        return absent;
    // The file's '.' whatever the user's locale.
    const double number = Ground::ReadLeadingNumber(*value);
    // A NaN fails both comparisons below and would pass through unclamped, so it counts as an
    // absent attribute.
    if (std::isnan(number))
        return absent;
    // For example, -0.2 becomes 0 and 1.5 becomes 1, while 0.5 is kept.
    return static_cast<float>(number < 0.0 ? 0.0 : (number > 1.0 ? 1.0 : number));
}

int TakeoverOf(const Xml::XmlNode& node)
{
    const std::string* value = node.FindAttribute("takeover");
    if (value == nullptr)
        return kTakeoverNone;
    for (std::size_t mode = 0; mode < kTakeoverKeywords.size(); ++mode)
        if (*value == kTakeoverKeywords[mode])
            return static_cast<int>(mode);
    // An unknown keyword ends the whole load instead of falling back to no takeover; the match is
    // exact, including case.
    Ground::LogLocated(kCategory, CLog::kError, At(kLoadFunction, __LINE__), " Unknown takeover mode : ", *value);
    throw LoadRefused();
}

// Takes the parameter from either "param", a name that the resolver translates, or "paramid", a
// number. With neither, the result is -1; the entry is still assigned, but Write leaves such
// entries out.
int ParamIdOf(const Xml::XmlNode& node, const MidiConfigFile::ParamIdFromName& paramIdFromName)
{
    const std::string* name = node.FindAttribute("param");
    if (name == nullptr)
        return IntegerOf(node, "paramid", -1);
    if (node.FindAttribute("paramid") != nullptr)
    {
        Ground::LogLocated(kCategory, CLog::kError, At(kLoadFunction, __LINE__),
                           " Can't have both 'param' and 'paramid' attributes.");
        throw LoadRefused();
    }
    // Calling an empty std::function would throw std::bad_function_call, so a missing resolver is
    // reported here with a message of its own.
    if (!paramIdFromName)
    {
        Ground::LogLocated(kCategory, CLog::kError, At(kLoadFunction, __LINE__),
                           "Can't use a param name in that context. Please use paramid instead.");
        throw LoadRefused();
    }
    return paramIdFromName(*name);
}

void ReadAssignment(const Xml::XmlNode& node, const MidiConfigFile::ParamIdFromName& paramIdFromName,
                    MidiAssignmentConfig& config)
{
    // An absent controller or channel becomes -1, which the index check below refuses, so both
    // attributes are in effect required.
    const int controller = IntegerOf(node, "controller", -1);
    const int channel = IntegerOf(node, "channel", -1);
    const int paramId = ParamIdOf(node, paramIdFromName);
    const float min = RangeEndOf(node, "min", 0.0f);
    const float max = RangeEndOf(node, "max", 1.0f);
    // Any number other than 1 reads as absolute.
    const bool relative = IntegerOf(node, "isrelative", 0) == 1;
    const int takeover = TakeoverOf(node);
    // The check throws under the usual thresholds; when it only reports, the
    // load still ends here rather than skip the entry.
    if (!MidiAssignmentConfig::MidiAssignmentIndex(controller, channel))
        throw std::out_of_range("assignment outside the table: controller " + std::to_string(controller) +
                                ", channel " + std::to_string(channel));
    // Assign must come first, because it resets the range to full and the mode to absolute and
    // would undo the calls below. A second assignment for the same pair overwrites the first
    // completely, takeover included.
    config.Assign(controller, channel, paramId);
    config.SetMinMax(controller, channel, min, max);
    config.SetRelative(controller, channel, relative);
    config.SetTakeover(controller, channel, takeover);
}

// Answers from the first defaultmidiconfig and ignores later ones. The name is not compared with
// the configurations that were read.
std::string SelectedName(const Xml::XmlNode& root)
{
    for (const Xml::XmlNode& child : root.mChildren)
    {
        if (child.mName != "defaultmidiconfig")
            continue;
        const std::string* name = child.FindAttribute("name");
        if (name == nullptr)
            throw CException("Attribute (name) required not defined", std::string(kLoadFunction), __LINE__);
        return *name;
    }
    throw CException("Node (defaultmidiconfig) required not defined ", std::string(kLoadFunction), __LINE__);
}

void ReadConfigs(const std::string& path, const Xml::XmlNode& root,
                 const MidiConfigFile::ParamIdFromName& paramIdFromName, const MidiConfigFile::StoreFunction& store)
{
    // Elements with other names are passed over, so defaultmidiconfig may stand before, between or
    // after the configurations.
    for (const Xml::XmlNode& node : root.mChildren)
    {
        if (node.mName != "midiconfig")
            continue;
        const std::string* name = node.FindAttribute("name");
        if (name == nullptr)
        {
            Ground::LogLocated(kCategory, CLog::kError, At(kLoadFunction, __LINE__),
                               " A midiconfig without a name ends the load of ", path);
            throw LoadRefused();
        }
        MidiAssignmentConfig config;
        config.SetName(*name);
        for (const Xml::XmlNode& assignment : node.mChildren)
            if (assignment.mName == "assignment")
                ReadAssignment(assignment, paramIdFromName, config);
        // Stored only once all its assignments are read, so a fault inside a configuration never
        // hands over a half-filled one.
        store(config);
    }
}
} // namespace

bool MidiConfigFile::Write(const std::string& path, const std::string& selectedName,
                           const std::vector<const MidiAssignmentConfig*>& configs)
{
    return Ground::WritePreferenceFile(
        path, kSaveFunction,
        [&selectedName, &configs](Ground::XmlDocument& document, Ground::XmlNode& root)
        {
            AppendNewAttribute(document, *AppendNewNode(document, "defaultmidiconfig", &root), "name", selectedName);
            for (const MidiAssignmentConfig* config : configs)
            {
                Ground::XmlNode* node = AppendNewNode(document, "midiconfig", &root);
                AppendNewAttribute(document, *node, "name", config->GetName());
                config->ForEachAssigned(
                    [&document, node, config](int controller, int channel, const MidiAssignment& assigned)
                    {
                        // -1 is what GetParamId answers for an unassigned entry and what a load
                        // gives an assignment without a parameter, so there is nothing worth
                        // writing.
                        if (assigned.mParamId == -1)
                            return;
                        Ground::XmlNode* entry = AppendNewNode(document, "assignment", node);
                        AppendNewAttribute(document, *entry, "controller", std::to_string(controller));
                        AppendNewAttribute(document, *entry, "channel", std::to_string(channel));
                        AppendNewAttribute(document, *entry, "paramid", std::to_string(assigned.mParamId));
                        // The range goes out normalised, not as the stored 7-bit value, because
                        // RangeEndOf expects 0..1 when reading.
                        AppendNewAttribute(document, *entry, "min",
                                           Ground::SixDecimals(config->GetMin(controller, channel)));
                        AppendNewAttribute(document, *entry, "max",
                                           Ground::SixDecimals(config->GetMax(controller, channel)));
                        AppendNewAttribute(document, *entry, "isrelative",
                                           config->IsRelative(controller, channel) ? "1" : "0");
                    });
            }
        });
}

std::optional<std::string> MidiConfigFile::Read(const std::string& path, const ParamIdFromName& paramIdFromName,
                                                const StoreFunction& store)
{
    try
    {
        const std::optional<Xml::XmlNode> root = Ground::ReadPreferenceRoot(path, At(kLoadFunction, __LINE__));
        if (!root)
            return std::nullopt;
        // The configurations are read before the selected name is looked up, so a file without
        // defaultmidiconfig yields nothing although all its configurations have been stored.
        ReadConfigs(path, *root, paramIdFromName, store);
        return SelectedName(*root);
    }
    catch (const LoadRefused&)
    {
    }
    catch (const std::exception& exception)
    {
        Ground::LogPreferenceParseFailure(path, &exception);
    }
    catch (...)
    {
        // Catches what does not derive from std::exception, for which there is no exception object
        // to pass on.
        Ground::LogPreferenceParseFailure(path, nullptr);
    }
    // Reached after each caught fault, so callers see the same empty result whatever went wrong.
    return std::nullopt;
}
} // namespace Quindel::JuceQuindelLib
