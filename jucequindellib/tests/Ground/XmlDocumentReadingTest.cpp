/*
 * Loads small description files from a temporary folder and checks the node tree, or the failure,
 * that comes out. The reader drops line feeds, parses inside the caller's text and returns the
 * first top-level "rootnode", or null when there is none. The fixture therefore keeps document and
 * text together for as long as a test uses the nodes. Failures come in three forms that callers
 * must tell apart: null for a file that can't be read, standard or parser exceptions for empty or
 * malformed content, and CException for text that is not UTF-8. The Require helpers at the end
 * turn a null node or attribute into a CException with the caller's location.
 */
#include "Ground/XmlDocumentReading.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"
#include "XmlTestSupport.h"
#include "core/CException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
class XmlDocumentReadingTest : public ::testing::Test
{
protected:
    // Writes the bytes as a description file and loads it.
    Ground::XmlNode* Load(const std::string& bytes)
    {
        // Every call writes to the same file name, so a later Load in a test replaces the earlier
        // bytes.
        const std::string path = mTemp.File("description.xml");
        Quindel::Testing::WriteFile(path, bytes);
        return LoadXmlDocument(path, mDocument, mText);
    }

    Quindel::Testing::TempFolder mTemp;
    // Nodes belong to this document and their names and values point into mText. Pointers from one
    // Load must not be used after mText is cleared or another Load has run.
    Ground::XmlDocument mDocument;
    std::string mText;
};

// Only the line feed goes; blanks and tabs after it stay. An indented continuation therefore still
// separates name and attribute, while one at column 0 melts "label" and "title" into "labeltitle".
// A carriage return inside a value survives as part of the value.
TEST_F(XmlDocumentReadingTest, JoinsLinesWithoutSeparator)
{
    const struct
    {
        const char* name;
        const char* bytes;
        const char* tree;
    } cases[] = {
        {"indented continuation", "<rootnode>\n  <label\n    title=\"x\"/>\n</rootnode>\n",
         "rootnode\n  label title=[x]\n"},
        {"continuation at column 0", "<rootnode><label\ntitle/></rootnode>", "rootnode\n  labeltitle\n"},
        {"value over lines", "<rootnode t=\"ab\ncd\"/>", "rootnode t=[abcd]\n"},
        {"CR LF keeps the CR", "<rootnode t=\"ab\r\ncd\">\r\n\t<a x=\"1\"/>\r\n</rootnode>\r\n",
         "rootnode t=[ab\rcd]\n  a x=[1]\n"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF<rootnode a=\"1\"/>", "rootnode a=[1]\n"},
        {"declaration and comment first", "<?xml version=\"1.0\"?>\n<!-- c -->\n<rootnode/>", "rootnode\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        mText.clear();
        const Ground::XmlNode* root = Load(c.bytes);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(Testing::DumpElements(*root), c.tree);
    }
}

// A text that is not UTF-8 anywhere in the tree, the root's own, a deep one
// or one of a sibling after them, refuses the document naming the attribute
// and its element; well-formed texts of two to four bytes load.
TEST_F(XmlDocumentReadingTest, AnAttributeTextThatIsNotUtf8RefusesTheDocumentByName)
{
    const struct
    {
        const char* name;
        const char* bytes;
        const char* error;
    } cases[] = {
        {"the root's own", "<rootnode a=\"\xC0\x80z\"/>",
         "Text of attribute a in node rootnode is not well-formed UTF-8"},
        {"deep, after a good one",
         "<rootnode><group title=\"g\"><label title=\"l\" tip=\"\xC3\xA9\" "
         "text=\"x\xE0\x80\x80y\"/></group></rootnode>",
         "Text of attribute text in node label \"l\" is not well-formed UTF-8"},
        {"a sibling after a nested element",
         "<rootnode><group><label/></group><label text=\"\xF0\x80\x80\x80\"/></rootnode>",
         "Text of attribute text in node label is not well-formed UTF-8"},
        {"a title that is not UTF-8 itself", "<rootnode><label title=\"s\x80t\"/></rootnode>",
         "Text of attribute title in node label is not well-formed UTF-8"},
        {"well-formed", "<rootnode a=\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"><b c=\"d\"/></rootnode>", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        mText.clear();
        mDocument.clear();
        std::string error;
        try
        {
            EXPECT_NE(Load(c.bytes), nullptr);
        }
        catch (const CException& exception)
        {
            error = exception.what();
            // Cuts the location from the last bracket on, so the expected texts don't depend on
            // where the reader throws. An error without a bracket would make erase throw and fail
            // the test.
            error.erase(error.rfind('('));
        }
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(XmlDocumentReadingTest, PinsTheJoinOfATagSplitAtColumnZero)
{
    // "<label" and "title=..." become "<labeltitle=...": the parser takes
    // everything up to the blank, "/" or ">" as the element's name.
    const Ground::XmlNode* root = Load("<rootnode>\n<label\ntitle=\"x\"/>\n</rootnode>\n");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->first_node(), nullptr);
    // The quotes and the equals sign become part of the name and the element has no attribute at
    // all, so a lookup of "title" finds nothing and no parse error tells of it.
    EXPECT_STREQ(root->first_node()->name(), "labeltitle=\"x\"");
    EXPECT_EQ(root->first_node()->first_attribute(), nullptr);
}

// Both name and value must lie between the first and last byte of mText. This is what obliges
// callers to keep the text alive and unchanged while they use the tree.
TEST_F(XmlDocumentReadingTest, ParsesInPlaceIntoTheCallersText)
{
    const Ground::XmlNode* root = Load("<rootnode><components title=\"main\"/></rootnode>");
    ASSERT_NE(root, nullptr);
    const char* begin = mText.data();
    const char* end = begin + mText.size();
    const Ground::XmlAttribute* title = root->first_node("components")->first_attribute("title");
    EXPECT_TRUE(root->name() >= begin && root->name() < end);
    EXPECT_TRUE(title->value() >= begin && title->value() < end);
    EXPECT_STREQ(title->value(), "main");
}

// The name is compared with case, and a rootnode nested in another element doesn't count. Other
// top-level elements before it are passed over, and of two rootnodes the first wins, hence n="2".
TEST_F(XmlDocumentReadingTest, FindsOnlyATopLevelRootnode)
{
    const char* const documents[] = {"<RootNode/>", "<other><rootnode/></other>", "<!-- only -->\n<description/>"};
    for (const char* bytes : documents)
    {
        mText.clear();
        EXPECT_EQ(Load(bytes), nullptr) << bytes;
    }
    mText.clear();
    const Ground::XmlNode* second = Load("<first/><rootnode n=\"2\"/><rootnode n=\"3\"/>");
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->first_attribute("n")->value(), "2");
}

TEST_F(XmlDocumentReadingTest, ReportsEmptyMissingAndMalformedFiles)
{
    try
    {
        // Load must throw here; FAIL leaves the test at once if it returns.
        Load("");
        FAIL() << "no exception for an empty file";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "invalid string position");
    }
    mText.clear();
    // Joining the lines of a file that holds only line feeds leaves nothing, so it fails like an
    // empty one.
    EXPECT_THROW(Load("\n\n"), std::out_of_range);

    mText.clear();
    // Starts as a non-null pointer, so the null found afterwards must come from the call.
    Ground::XmlNode* missing = &mDocument;
    EXPECT_NO_THROW(missing = LoadXmlDocument(mTemp.File("absent.xml"), mDocument, mText));
    EXPECT_EQ(missing, nullptr);
    // A folder in place of a file is answered with null as well, not with an exception.
    EXPECT_EQ(LoadXmlDocument(mTemp.Path(), mDocument, mText), nullptr);

    const struct
    {
        const char* bytes;
        const char* message;
    } malformed[] = {
        {"rootnode", "expected <"},
        {"<rootnode>", "unexpected end of data"},
        {"<rootnode a=1/>", "expected ' or \""},
    };
    // The parser's own exception reaches the caller unchanged, so code that catches only
    // CException doesn't see malformed XML.
    for (const auto& c : malformed)
    {
        mText.clear();
        try
        {
            Load(c.bytes);
            ADD_FAILURE() << "no parse error for " << c.bytes;
        }
        catch (const rapidxml::parse_error& error)
        {
            EXPECT_STREQ(error.what(), c.message) << c.bytes;
        }
    }
}

// The two messages differ in form: the node's has a blank before the bracket of the location, the
// attribute's has none. Both are compared whole, so a change to either text shows here.
TEST(RequireTest, ThrowsWithTheNameAndTheCallersLocation)
{
    try
    {
        RequireNode(nullptr, "DeclarativeUI/UIBuilder", 120, "components");
        FAIL() << "nothing thrown";
    }
    catch (const CException& error)
    {
        EXPECT_STREQ(error.what(), "Node (components) required not defined (DeclarativeUI/UIBuilder::Line 120)");
    }
    try
    {
        RequireAttribute(nullptr, "Quindel::JuceQuindelLib::ADrawable::Create", 7, "title");
        FAIL() << "nothing thrown";
    }
    catch (const CException& error)
    {
        EXPECT_STREQ(error.what(),
                     "Attribute (title) required not defined(Quindel::JuceQuindelLib::ADrawable::Create::Line 7)");
    }

    // An unnamed, empty node and attribute pass: the helpers test the pointer and not the content
    // or the name.
    Ground::XmlNode node(rapidxml::node_element);
    Ground::XmlAttribute attribute;
    EXPECT_NO_THROW(RequireNode(&node, "here", 1, "components"));
    EXPECT_NO_THROW(RequireAttribute(&attribute, "here", 1, "title"));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
