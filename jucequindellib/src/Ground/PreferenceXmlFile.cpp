/*
 * Loads and saves small XML files that share one root element name, turning failures into log
 * lines. Reading parses the whole text in memory and hands back the root by value. Writing builds
 * a document, lets the caller's callback fill it and saves it last, with every exception caught on
 * the way.
 */
#include "Ground/PreferenceXmlFile.h"

#include "Ground/XmlDocumentWriting.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace Quindel::JuceQuindelLib::Ground
{
namespace
{
constexpr const char* kCategory = "midi";
constexpr const char* kParseCategory = "description";
constexpr const char* kRootElement = "rootnode";

// Nothing when the file cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& path)
{
    // Binary mode hands the parser the bytes unaltered.
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

SourceLocation At(std::string_view function, int line)
{
    // The function name comes from the caller, while the file name is this source file's, so the
    // line passed in must be one of this file.
    return SourceLocation{GetSourceFileName(__FILE__), line, function};
}

// "[XML] Error on " + action + " midi config file " and the path, with the
// message of a standard exception.
void LogFailure(const char* action, const std::string& path, const std::exception* exception)
{
    // The action completes the sentence: "parse" gives "[XML] Error on parse midi config file "
    // followed by the path.
    const std::string text = std::string("[XML] Error on ") + action + " midi config file ";
    CLog& log = *CSingleton<CLog>::GetInstance();
    if (exception != nullptr)
        log.Log(kParseCategory, CLog::kError, text, path, " : ", exception->what());
    else
        log.Log(kParseCategory, CLog::kError, text, path);
}
} // namespace

std::optional<Xml::XmlNode> ReadPreferenceRoot(const std::string& path, const SourceLocation& where)
{
    const std::optional<std::string> text = ReadWholeFile(path);
    Xml::XmlNode root;
    if (text)
        root = Xml::ParseXml(*text);
    // An unopened file and a wrong root share one log line. A parser exception passes this check
    // by and reaches the caller, who can report it with LogPreferenceParseFailure.
    if (!text || root.mName != kRootElement)
    {
        LogLocated(kCategory, CLog::kError, where, " Error on opening XML file : filename_plug_prefmidi = ", path);
        return std::nullopt;
    }
    return root;
}

void LogPreferenceParseFailure(const std::string& path, const std::exception* exception)
{
    LogFailure("parse", path, exception);
}

bool WritePreferenceFile(const std::string& path, std::string_view function, const PreferenceFiller& fill)
{
    try
    {
        const auto document = std::make_unique<XmlDocument>();
        XmlNode* root = DeclarativeUI::CreateXmlDocumentRoot(document);
        if (root == nullptr)
        {
            LogLocated(kCategory, CLog::kError, At(function, __LINE__), " Error on opening XML document.");
            return false;
        }
        // An exception thrown by fill skips the save below, so a half-built document is never
        // written.
        fill(*document, *root);
        if (!DeclarativeUI::SaveXmlDocument(path, document))
        {
            LogLocated(kCategory, CLog::kError, At(function, __LINE__), " Failed to save midi config pref on file ",
                       path);
            return false;
        }
        return true;
    }
    catch (const std::exception& exception)
    {
        LogFailure("write", path, &exception);
    }
    catch (...)
    {
        // Catches what does not derive from std::exception; with no message to show, the line ends
        // after the path.
        LogFailure("write", path, nullptr);
    }
    // Reached only from the two handlers, as each path through the try block returns by itself.
    return false;
}
} // namespace Quindel::JuceQuindelLib::Ground
