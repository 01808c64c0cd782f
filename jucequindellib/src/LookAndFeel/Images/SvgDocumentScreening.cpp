// The one read of an SVG skin image before librsvg reads it, with expat (a
// parser made for untrusted input). librsvg hands the images a document
// embeds to gdk-pixbuf's loaders, which take the size, the scans and the
// type the bytes claim, and reads an SVG it finds in a data: URL (inflating
// compressed data) as another document: only PNG, JPEG and GIF images reach
// it, as for skin bitmaps. Its limits on references stop a document only
// after seconds of work: the expansion is counted here first.
//
// Where librsvg reads a name by its namespace, the screening takes every
// prefix: any attribute named href or *:href is an href, any element named
// image or *:image an image. Edits replace an attribute's value between its
// quotes, found in the start tag's own bytes.
#include "LookAndFeel/Images/SvgDocumentScreening.h"

#include "Ground/LibraryLog.h"
#include "Ground/LocatedLog.h"
#include "LookAndFeel/Images/SvgDataImages.h"
#include "LookAndFeel/Images/SvgExpansionCount.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace
{
// libxml2's own nesting limit, which librsvg keeps.
constexpr std::size_t kSvgScreeningMaxDepth = 256;

// The presentation attributes whose values may hold url(): read as CSS.
constexpr std::string_view kSvgScreeningUrlAttributes[] = {
    "fill", "stroke", "clip-path", "mask", "filter", "marker", "marker-start", "marker-mid", "marker-end"};

struct SvgScreeningParserFree
{
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

std::string_view SvgLocalName(std::string_view qualified)
{
    const std::size_t colon = qualified.rfind(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

bool IsSvgImageElement(std::string_view name)
{
    const std::string_view local = SvgLocalName(name);
    return local == "image" || local == "feImage";
}

bool IsSvgGradientElement(std::string_view name)
{
    const std::string_view local = SvgLocalName(name);
    return local == "linearGradient" || local == "radialGradient";
}

// Text as a URL reader and a CSS reader see it: without tabs and line
// breaks, in lower case.
std::string SvgScreeningFolded(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    for (const char c : text)
        if (c != '\t' && c != '\n' && c != '\r')
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// Styles are where librsvg would load a data: URL besides an href (a
// paint, clip or marker of another document, a style sheet); escapes could
// hide one from this read.
bool IsSafeSvgStyle(std::string_view text)
{
    const std::string folded = SvgScreeningFolded(text);
    return folded.find("data:") == std::string::npos && folded.find('\\') == std::string::npos;
}

std::string_view SvgTrimmed(std::string_view text)
{
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

SvgReferenceUse SvgPropertyUse(std::string_view property)
{
    const std::string name = SvgScreeningFolded(SvgTrimmed(property));
    if (name == "fill" || name == "stroke")
        return SvgReferenceUse::kPaint;
    return name.rfind("marker", 0) == 0 ? SvgReferenceUse::kMarkers : SvgReferenceUse::kOnce;
}

// The ids of the url(#id) references in CSS text; ids keep their case.
void ForEachSvgUrlId(std::string_view text, const std::function<void(const std::string&)>& take)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    for (std::size_t at = lower.find("url("); at != std::string::npos; at = lower.find("url(", at + 4))
    {
        std::size_t begin = at + 4;
        while (begin < text.size() &&
               (std::isspace(static_cast<unsigned char>(text[begin])) || text[begin] == '"' || text[begin] == '\''))
            ++begin;
        if (begin >= text.size() || text[begin] != '#')
            continue;
        const std::size_t end = std::min(text.find_first_of(") \t\n\r\f\"'", begin + 1), text.size());
        take(std::string(text.substr(begin + 1, end - begin - 1)));
    }
}

// The references of CSS declarations ("fill: url(#p); ..."), each with the
// use its property makes of it.
void ForEachSvgDeclarationReference(std::string_view declarations,
                                    const std::function<void(const std::string&, SvgReferenceUse)>& take)
{
    std::size_t at = 0;
    while (at <= declarations.size())
    {
        const std::size_t end = std::min(declarations.find(';', at), declarations.size());
        const std::string_view declaration = declarations.substr(at, end - at);
        const std::size_t colon = declaration.find(':');
        if (colon != std::string_view::npos)
        {
            const SvgReferenceUse use = SvgPropertyUse(declaration.substr(0, colon));
            ForEachSvgUrlId(declaration.substr(colon + 1), [&take, use](const std::string& id) { take(id, use); });
        }
        at = end + 1;
    }
}

// The key of a selector that names one class or one id (".st0", "#a"), or
// empty for any other, which may match any element.
std::string SvgSelectorKey(std::string_view selector)
{
    const std::string_view trimmed = SvgTrimmed(selector);
    const bool simple =
        trimmed.size() > 1 && (trimmed[0] == '.' || trimmed[0] == '#') &&
        std::all_of(trimmed.begin() + 1, trimmed.end(),
                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
    return simple ? std::string(trimmed) : std::string();
}

std::string SvgWithoutCssComments(std::string_view css)
{
    std::string text;
    std::size_t at = 0;
    while (at < css.size())
    {
        const std::size_t comment = css.find("/*", at);
        text.append(css.substr(at, comment - at));
        if (comment == std::string_view::npos)
            break;
        const std::size_t end = css.find("*/", comment + 2);
        at = end == std::string_view::npos ? css.size() : end + 2;
    }
    return text;
}

// The selector keys of a rule's selector list.
std::vector<std::string> SvgSelectorKeys(std::string_view selectors)
{
    std::vector<std::string> keys;
    for (std::size_t begin = 0; begin <= selectors.size();)
    {
        const std::size_t end = std::min(selectors.find(',', begin), selectors.size());
        keys.push_back(SvgSelectorKey(selectors.substr(begin, end - begin)));
        begin = end + 1;
    }
    return keys;
}

// A style sheet's references, by the selectors of the rules that hold them;
// braces and semicolons inside strings are the strings' (the sheet holds no
// escapes). A rule inside an at-rule's block keeps its own selectors.
void ReadSvgStyleSheetReferences(std::string_view css, SvgExpansionCount& count)
{
    const std::string text = SvgWithoutCssComments(css);
    std::vector<std::vector<std::string>> blocks;
    const auto readDeclarations = [&count, &blocks](std::string_view declarations)
    {
        ForEachSvgDeclarationReference(declarations,
                                       [&count, &keys = blocks.back()](const std::string& id, SvgReferenceUse use)
                                       {
                                           for (const std::string& key : keys)
                                               count.AddSheetReference(key, id, use);
                                       });
    };
    std::size_t segment = 0;
    char quote = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        const char c = text[at];
        if (quote != 0 || c == '"' || c == '\'')
        {
            quote = quote == 0 ? c : (c == quote ? 0 : quote);
            continue;
        }
        if (c == '{')
            blocks.push_back(SvgSelectorKeys(std::string_view(text).substr(segment, at - segment)));
        else if (c == '}' && !blocks.empty())
        {
            readDeclarations(std::string_view(text).substr(segment, at - segment));
            blocks.pop_back();
        }
        else if (c != ';' || !blocks.empty())
            continue;
        segment = at + 1;
    }
    if (!blocks.empty())
        readDeclarations(std::string_view(text).substr(segment));
}

// An attribute as written in a start tag: its name and where its value lies
// between the quotes, as offsets into the document.
struct SvgRawAttribute
{
    std::string_view mName;
    std::size_t mBegin;
    std::size_t mEnd;
};

// The attributes of the start tag at [begin, end), which expat has found
// well-formed: '<' name (space name space? '=' space? quoted value)* ...
std::vector<SvgRawAttribute> SvgRawAttributes(const std::string& bytes, std::size_t begin, std::size_t end)
{
    std::vector<SvgRawAttribute> attributes;
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t at = begin + 1;
    while (at < end && !space(bytes[at]) && bytes[at] != '/' && bytes[at] != '>')
        ++at;
    while (at < end)
    {
        while (at < end && space(bytes[at]))
            ++at;
        if (at >= end || bytes[at] == '/' || bytes[at] == '>')
            break;
        const std::size_t nameBegin = at;
        while (at < end && !space(bytes[at]) && bytes[at] != '=')
            ++at;
        const std::string_view name(bytes.data() + nameBegin, at - nameBegin);
        at = bytes.find_first_of("\"'", at);
        if (at == std::string::npos || at >= end)
            break;
        const std::size_t close = bytes.find(bytes[at], at + 1);
        if (close == std::string::npos || close >= end)
            break;
        attributes.push_back({name, at + 1, close});
        at = close + 1;
    }
    return attributes;
}

class SvgScreening
{
public:
    SvgScreening(const std::string& bytes, XML_Parser parser) : mBytes(bytes), mParser(parser) {}

    static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<SvgScreening*>(self)->Start(name, attributes);
    }
    static void XMLCALL OnEnd(void* self, const XML_Char*) { static_cast<SvgScreening*>(self)->End(); }
    static void XMLCALL OnText(void* self, const XML_Char* text, int length)
    {
        auto& screening = *static_cast<SvgScreening*>(self);
        if (screening.mStyleDepth > 0)
            screening.mStyle.append(text, static_cast<std::size_t>(length));
    }
    // Every style sheet instruction is refused, whatever it names: librsvg,
    // given no base file, loads no sheet outside the document, so all one
    // can bring in is a data: URL, and its pseudo-attributes are text that
    // librsvg reads with character references decoded, which expat hands
    // over raw. Attribute values, style text and entities reach the
    // screening decoded.
    static void XMLCALL OnInstruction(void* self, const XML_Char* target, const XML_Char*)
    {
        if (std::strcmp(target, "xml-stylesheet") == 0)
            static_cast<SvgScreening*>(self)->Refuse("it holds a style sheet instruction");
    }
    static void XMLCALL OnEntity(void* self, const XML_Char*, int parameter, const XML_Char* value, int length,
                                 const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char* notation)
    {
        if (parameter != 0 || value == nullptr || notation != nullptr ||
            std::memchr(value, '<', static_cast<std::size_t>(length)) != nullptr)
            static_cast<SvgScreening*>(self)->Refuse("it declares an external, parameter or markup entity");
    }
    static void XMLCALL OnAttributeList(void* self, const XML_Char*, const XML_Char*, const XML_Char*,
                                        const XML_Char* byDefault, int)
    {
        if (byDefault != nullptr)
            static_cast<SvgScreening*>(self)->Refuse("it declares attribute defaults");
    }

    void Refuse(const std::string& reason)
    {
        if (mRefusal.empty())
            mRefusal = reason;
        XML_StopParser(mParser, XML_FALSE);
    }

    const std::string& Refusal() const { return mRefusal; }
    const std::vector<std::string>& LeftOut() const { return mLeftOut; }
    const SvgExpansionCount& Expansion() const { return mExpansion; }

    // The document with the edits made.
    std::string Edited() const
    {
        std::string edited;
        edited.reserve(mBytes.size());
        std::size_t at = 0;
        for (const Edit& edit : mEdits)
        {
            edited.append(mBytes, at, edit.mBegin - at);
            edited += edit.mValue;
            at = edit.mEnd;
        }
        edited.append(mBytes, at, std::string::npos);
        return edited;
    }

private:
    struct Edit
    {
        std::size_t mBegin;
        std::size_t mEnd;
        std::string mValue;
    };

    void Start(const XML_Char* name, const XML_Char** attributes)
    {
        if (!mRefusal.empty())
            return;
        if (mOpen.size() >= kSvgScreeningMaxDepth)
            return Refuse("elements nested deeper than " + std::to_string(kSvgScreeningMaxDepth) + " levels");
        if (++mElements > kMaxSvgExpandedElements)
            return Refuse("more than " + std::to_string(kMaxSvgExpandedElements) + " elements");
        const int count = XML_GetCurrentByteCount(mParser);
        const XML_Index index = XML_GetCurrentByteIndex(mParser);
        if (count <= 0 || index < 0)
            return Refuse("elements written inside entities");
        const auto begin = static_cast<std::size_t>(index);
        const std::vector<SvgRawAttribute> raw =
            SvgRawAttributes(mBytes, begin, begin + static_cast<std::size_t>(count));
        std::uint64_t vertices = SvgLocalName(name) == "line" ? 2 : 0;
        for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2)
            if (std::strcmp(attribute[0], "d") == 0 || std::strcmp(attribute[0], "points") == 0)
                vertices += std::strlen(attribute[1]);
        const int element =
            mExpansion.AddElement(mOpen.empty() ? -1 : mOpen.back(), IsSvgGradientElement(name), vertices);
        for (const XML_Char** attribute = attributes; *attribute != nullptr && mRefusal.empty(); attribute += 2)
            ReadAttribute(element, name, attribute[0], attribute[1], raw);
        mOpen.push_back(element);
        if (mStyleDepth == 0 && SvgLocalName(name) == "style")
            mStyleDepth = mOpen.size();
    }

    void End()
    {
        if (!mRefusal.empty())
            return;
        const bool styleEnds = mOpen.size() == mStyleDepth;
        mOpen.pop_back();
        if (!styleEnds)
            return;
        mStyleDepth = 0;
        if (!IsSafeSvgStyle(mStyle))
            return Refuse("its style sheet names a data: URL or an escape");
        ReadSvgStyleSheetReferences(mStyle, mExpansion);
        mStyle.clear();
    }

    void ReadAttribute(int element, std::string_view elementName, std::string_view name, const char* value,
                       const std::vector<SvgRawAttribute>& raw)
    {
        if (SvgLocalName(name) == "href")
        {
            const auto written = std::find_if(
                raw.begin(), raw.end(), [name](const SvgRawAttribute& attribute) { return attribute.mName == name; });
            if (written == raw.end())
                return Refuse("an href that its tag does not hold");
            return ReadHref(element, elementName, value, *written);
        }
        if (name == "id" || name == "xml:id")
        {
            mExpansion.AddId(element, value);
            mExpansion.AddSelectorKey(element, "#" + std::string(value));
            return;
        }
        if (name == "class")
        {
            const std::string_view classes(value);
            for (std::size_t at = classes.find_first_not_of(" \t\n\r"); at != std::string_view::npos;)
            {
                const std::size_t end = std::min(classes.find_first_of(" \t\n\r", at), classes.size());
                mExpansion.AddSelectorKey(element, "." + std::string(classes.substr(at, end - at)));
                at = classes.find_first_not_of(" \t\n\r", end);
            }
            return;
        }
        const bool style = name == "style";
        const bool presentation =
            std::find(std::begin(kSvgScreeningUrlAttributes), std::end(kSvgScreeningUrlAttributes), name) !=
            std::end(kSvgScreeningUrlAttributes);
        if (!style && !presentation)
            return;
        if (!IsSafeSvgStyle(value))
            return Refuse("its " + std::string(name) + " names a data: URL or an escape");
        const auto take = [this, element](const std::string& id, SvgReferenceUse use)
        { mExpansion.AddReference(element, id, use); };
        if (style)
            ForEachSvgDeclarationReference(value, take);
        else
            ForEachSvgUrlId(value, [&take, use = SvgPropertyUse(name)](const std::string& id) { take(id, use); });
    }

    void ReadHref(int element, std::string_view elementName, std::string_view value, const SvgRawAttribute& written)
    {
        const std::string url = NormalisedSvgUrl(value);
        if (!IsSvgDataUrl(url))
        {
            if (!url.empty() && url[0] == '#')
                mExpansion.AddReference(element, url.substr(1), SvgReferenceUse::kOnce);
            return;
        }
        const std::optional<std::string> bytes = DecodeSvgDataUrl(url);
        std::string why;
        if (!IsSvgImageElement(elementName))
            why = "a data: URL of a " + std::string(SvgLocalName(elementName)) + " element";
        else if (!bytes.has_value())
            why = "an embedded image of " + SvgDataUrlLabel(url) + " whose data: URL is damaged";
        else if (const std::string refusal = SvgDataImageRefusal(*bytes); !refusal.empty())
            why = "an embedded image of " + SvgDataUrlLabel(url) + " that is " + refusal;
        if (!why.empty())
        {
            mLeftOut.push_back(why);
            mEdits.push_back({written.mBegin, written.mEnd, {}});
            return;
        }
        std::string canonical = CanonicalSvgDataUrl(*bytes);
        if (mBytes.compare(written.mBegin, written.mEnd - written.mBegin, canonical) != 0)
            mEdits.push_back({written.mBegin, written.mEnd, std::move(canonical)});
    }

    const std::string& mBytes;
    XML_Parser mParser;
    std::string mRefusal;
    std::vector<std::string> mLeftOut;
    std::vector<Edit> mEdits;
    SvgExpansionCount mExpansion;
    std::vector<int> mOpen;
    std::uint64_t mElements = 0;
    // The text of the style element being read, whatever elements it holds,
    // and its depth (0 outside one).
    std::string mStyle;
    std::size_t mStyleDepth = 0;
};

bool IsSvgUtf16(const std::string& bytes)
{
    static const std::string_view starts[] = {std::string_view("\xFE\xFF", 2), std::string_view("\xFF\xFE", 2),
                                              std::string_view("\0<", 2), std::string_view("<\0", 2)};
    return std::any_of(std::begin(starts), std::end(starts),
                       [&bytes](std::string_view start) { return bytes.rfind(start, 0) == 0; });
}

// Why the document is refused, or empty, and the screening's findings.
std::string ScreenSvgDocumentBytes(const std::string& bytes, std::optional<SvgScreening>& screening)
{
    if (bytes.rfind("\x1f\x8b", 0) == 0)
        return "it is compressed, and its size would be the inflated data's";
    // Offsets into the start tags are byte offsets of 8-bit text.
    if (IsSvgUtf16(bytes))
        return "it is written in UTF-16";
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return "it is larger than 2 GiB";
    const std::unique_ptr<XML_ParserStruct, SvgScreeningParserFree> parser(XML_ParserCreate(nullptr));
    if (parser == nullptr)
        return "no XML parser is available";
    // One salt for the process's parsers, drawn once: expat draws one from
    // the system's entropy for each parser otherwise, a system call that
    // costs more than reading an icon.
    static const unsigned long salt = []
    {
        std::random_device entropy;
        return ((static_cast<unsigned long>(entropy()) << 16) ^ entropy()) | 1u;
    }();
    XML_SetHashSalt(parser.get(), salt);
    SvgScreening& reading = screening.emplace(bytes, parser.get());
    XML_SetUserData(parser.get(), &reading);
    XML_SetElementHandler(parser.get(), &SvgScreening::OnStart, &SvgScreening::OnEnd);
    XML_SetCharacterDataHandler(parser.get(), &SvgScreening::OnText);
    XML_SetProcessingInstructionHandler(parser.get(), &SvgScreening::OnInstruction);
    XML_SetEntityDeclHandler(parser.get(), &SvgScreening::OnEntity);
    XML_SetAttlistDeclHandler(parser.get(), &SvgScreening::OnAttributeList);
    if (XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) != XML_STATUS_OK)
        return !reading.Refusal().empty() ? reading.Refusal()
                                          : "line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) +
                                                ", column " + std::to_string(XML_GetCurrentColumnNumber(parser.get())) +
                                                ": " + XML_ErrorString(XML_GetErrorCode(parser.get()));
    if (reading.Expansion().Count(kMaxSvgExpandedElements) > kMaxSvgExpandedElements)
        return "its elements and references expand to more than " + std::to_string(kMaxSvgExpandedElements) +
               " elements";
    return {};
}
} // namespace

std::optional<std::string> ScreenSvgDocument(const std::string& bytes, const std::string& source)
{
    std::optional<SvgScreening> screening;
    const std::string refusal = ScreenSvgDocumentBytes(bytes, screening);
    if (!refusal.empty())
    {
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "SVG image ", source, " is refused: ", refusal);
        return std::nullopt;
    }
    for (const std::string& leftOut : screening->LeftOut())
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "SVG image ", source, ": ", leftOut,
                           " is left out");
    return screening->Edited();
}
} // namespace Quindel::JuceQuindelLib
