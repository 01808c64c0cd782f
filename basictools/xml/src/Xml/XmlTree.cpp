/*
 * Turns a document held in memory into a tree of XmlNode values by running expat once over the
 * whole text. Expat's callbacks reach a TreeBuilder through its user data pointer; the builder
 * fills its root node and keeps a stack of the open elements. A refusal by the builder or an error
 * from expat becomes one XmlParseError with the position, and otherwise the root is moved out to
 * the caller.
 */
#include "Xml/XmlTree.h"

#include <expat.h>

#include <climits>
#include <memory>

namespace Quindel::Xml
{
namespace
{
struct ParserDeleter
{
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<XML_ParserStruct, ParserDeleter>;

// Builds the tree from expat's callbacks; the stack holds the open elements.
class TreeBuilder
{
public:
    explicit TreeBuilder(XML_Parser parser) : mParser(parser) {}

    static void OnStart(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<TreeBuilder*>(self)->Start(name, attributes);
    }
    static void OnEnd(void* self, const XML_Char*)
    {
        auto& builder = *static_cast<TreeBuilder*>(self);
        // After a stop expat may still end the element it refused.
        if (builder.mStopReason.empty())
            builder.mOpen.pop_back();
    }
    static void OnText(void* self, const XML_Char* text, int length)
    {
        auto& builder = *static_cast<TreeBuilder*>(self);
        // Expat may deliver one stretch of text in several pieces and without a closing zero, so
        // each piece is appended by its length.
        if (builder.mStopReason.empty() && !builder.mOpen.empty())
            builder.mOpen.back()->mText.append(text, static_cast<std::size_t>(length));
    }

    XmlNode TakeRoot() { return std::move(mRoot); }
    const std::string& GetStopReason() const { return mStopReason; }

private:
    void Start(const XML_Char* name, const XML_Char** attributes)
    {
        // Tested before the push: with 256 elements open the next start is refused, so the tree
        // has at most 256 levels.
        if (mOpen.size() >= kMaxXmlDepth)
        {
            mStopReason = "elements nested deeper than " + std::to_string(kMaxXmlDepth) + " levels";
            // XML_FALSE makes the stop final rather than resumable, so XML_Parse then reports an
            // error.
            XML_StopParser(mParser, XML_FALSE);
            return;
        }
        XmlNode* node = &mRoot;
        if (!mOpen.empty())
            node = &mOpen.back()->mChildren.emplace_back();
        node->mName = name;
        // The array alternates names and values and ends with a null, hence the step of two.
        for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2)
            node->mAttributes.emplace_back(attribute[0], attribute[1]);
        mOpen.push_back(node);
    }

    XML_Parser mParser;
    XmlNode mRoot;
    // Only the path from the root to the current element: appending a child
    // never moves an element on it.
    std::vector<XmlNode*> mOpen;
    std::string mStopReason;
};

std::string Position(XML_Parser parser)
{
    return "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
           std::to_string(XML_GetCurrentColumnNumber(parser));
}
} // namespace

const std::string* XmlNode::FindAttribute(std::string_view name) const
{
    for (const auto& [attributeName, value] : mAttributes)
        if (attributeName == name)
            return &value;
    return nullptr;
}

XmlNode ParseXml(std::string_view text, XmlEncoding encoding)
{
    // XML_Parse takes its length as an int, so a longer text could not be passed in this one call.
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        throw XmlParseError("document of " + std::to_string(text.size()) + " bytes is too large");
    // An encoding given here overrides the document's declaration.
    const Parser parser(XML_ParserCreate(encoding == XmlEncoding::OneBytePerCharacter ? "ISO-8859-1" : nullptr));
    if (parser == nullptr)
        throw XmlParseError("no XML parser available");
    TreeBuilder builder(parser.get());
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(parser.get(), &TreeBuilder::OnStart, &TreeBuilder::OnEnd);
    XML_SetCharacterDataHandler(parser.get(), &TreeBuilder::OnText);
    if (XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE) != XML_STATUS_OK)
    {
        // The builder's reason goes first, because after a stop expat itself would only report
        // that parsing was aborted.
        const std::string reason = !builder.GetStopReason().empty() ? builder.GetStopReason()
                                                                    : XML_ErrorString(XML_GetErrorCode(parser.get()));
        throw XmlParseError(Position(parser.get()) + ": " + reason);
    }
    return builder.TakeRoot();
}
} // namespace Quindel::Xml
