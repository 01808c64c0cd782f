/*
 * Loads and stores the points of a velocity curve as XML elements, keeping their order in both
 * directions. Read starts from a refused result and marks it as read only after the last point,
 * while exceptions are caught, logged and turned into a failed result. Write hands a callback to
 * the shared preference writer, which supplies the document and root to fill. The element and
 * attribute names are shared by both directions, so changing one makes existing files unreadable.
 */
#include "widgets/curves/VelocityProfileFile.h"

#include "Ground/PreferenceXmlFile.h"
#include "Ground/XmlDocumentWriting.h"
#include "core/RuntimeConversions.h"

#include <cmath>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kCategory = "midi";
constexpr std::string_view kLoadFunction = "Quindel::JuceQuindelLib::BrowsableVelocityEditor::LoadProfile";
constexpr std::string_view kSaveFunction = "Quindel::JuceQuindelLib::BrowsableVelocityEditor::SaveVelocityCurveFile";
constexpr const char* kPointElement = "velocity-curve-point";
constexpr const char* kXAttribute = "x";
constexpr const char* kYAttribute = "y";

Ground::SourceLocation At(std::string_view function, int line)
{
    return Ground::SourceLocation{GetSourceFileName(__FILE__), line, function};
}

// As std::stof reads it; a value that is not a number has no place on the curve.
float Coordinate(const std::string& text)
{
    const float value = ReadFloat(text);
    // Text such as "nan" converts without an error, so it has to be turned into one here for Read
    // to report a failure.
    if (std::isnan(value))
        throw std::invalid_argument("the coordinate " + text + " is not a number");
    return value;
}
} // namespace

VelocityProfileFile::ReadResult VelocityProfileFile::Read(const std::string& path)
{
    ReadResult result;
    try
    {
        const std::optional<Xml::XmlNode> root = Ground::ReadPreferenceRoot(path, At(kLoadFunction, __LINE__));
        // The result still has its default status, Refused.
        if (!root)
            return result;
        for (const Xml::XmlNode& point : root->mChildren)
        {
            // Elements with other names are skipped and do not end the load.
            if (point.mName != kPointElement)
                continue;
            const std::string* x = point.FindAttribute(kXAttribute);
            const std::string* y = point.FindAttribute(kYAttribute);
            if (x == nullptr || y == nullptr)
            {
                Ground::LogLocated(kCategory, CLog::kError, At(kLoadFunction, __LINE__), " A ", kPointElement,
                                   " without x or y ends the load of ", path);
                // The status stays Refused, but mPoints may already hold the points before this
                // one, so callers must check the status before using them.
                return result;
            }
            // Both conversions finish before a point is added, so a bad coordinate leaves no
            // half-filled entry.
            const float yValue = Coordinate(*y);
            result.mPoints.emplace_back(Coordinate(*x), yValue);
        }
        result.mStatus = ReadResult::Status::Read;
        return result;
    }
    catch (const std::exception& exception)
    {
        Ground::LogPreferenceParseFailure(path, &exception);
    }
    catch (...)
    {
        Ground::LogPreferenceParseFailure(path, nullptr);
    }
    // A fresh result drops the points collected before the exception.
    return ReadResult{ReadResult::Status::Failed, {}};
}

bool VelocityProfileFile::Write(const std::string& path, const Points& points)
{
    return Ground::WritePreferenceFile(path, kSaveFunction,
                                       [&points](Ground::XmlDocument& document, Ground::XmlNode& root)
                                       {
                                           // An empty list adds no elements, and reading such a
                                           // root back succeeds with no points.
                                           for (const auto& [x, y] : points)
                                           {
                                               Ground::XmlNode* node = AppendNewNode(document, kPointElement, &root);
                                               AppendNewAttribute(document, *node, kXAttribute, Ground::SixDecimals(x));
                                               AppendNewAttribute(document, *node, kYAttribute, Ground::SixDecimals(y));
                                           }
                                       });
}
} // namespace Quindel::JuceQuindelLib
