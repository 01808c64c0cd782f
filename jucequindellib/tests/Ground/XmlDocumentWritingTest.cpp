/*
 * Builds documents through the append helpers, saves them and compares the file byte for byte,
 * then covers the ways a save can fail. Nodes and attributes are allocated in the document that is
 * passed first, and a node is printed only once it hangs below that document. SaveXmlDocument
 * answers with a bool, and the failure tests also check what is left on disk: the old content, no
 * new file and no stray helper file. ScopedFileSizeLimit makes a write fail halfway on an ordinary
 * file.
 */
#include "Ground/XmlDocumentWriting.h"
#include "Ground/XmlDocumentReading.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Quindel::Testing::ReadFile;
using Quindel::Testing::TempFolder;
using Quindel::Testing::WriteFile;

// Files of this process may not grow beyond the limit while it lives; a
// write past it fails (EFBIG) instead of raising SIGXFSZ.
class ScopedFileSizeLimit
{
public:
    // The signal is ignored before the limit drops, since SIGXFSZ would by default end the test
    // process. Only the soft limit is lowered; the hard one keeps its value, which lets the
    // destructor raise the soft limit again without special rights.
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &mPrevious);
        mPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mPrevious;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse order, so the old signal handler returns only when the low limit
    // is gone.
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &mPrevious);
        std::signal(SIGXFSZ, mPreviousHandler);
    }
    // A copy would restore the limit and the handler a second time, perhaps while another object
    // still relies on them.
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    // Both limits as they were found. The setting holds for the whole process, so the object
    // should live only around the save under test.
    rlimit mPrevious{};
    void (*mPreviousHandler)(int);
};

class XmlDocumentWritingTest : public ::testing::Test
{
protected:
    // "rootnode" with one attribute whose value needs entities, and one child.
    std::unique_ptr<Ground::XmlDocument> MakeDocument(const std::string& title = "q\"a&b<c>") const
    {
        auto document = std::make_unique<Ground::XmlDocument>();
        // Passing the document as parent makes the node top-level; the first argument only says
        // whose memory it is allocated from.
        Ground::XmlNode* root = AppendNewNode(*document, "rootnode", document.get());
        AppendNewAttribute(*document, *root, "title", title);
        AppendNewNode(*document, "child", root);
        return document;
    }

    // Saves under one fixed name, so a second call in the same test also goes over the file of the
    // first.
    std::string Saved(const std::unique_ptr<Ground::XmlDocument>& document)
    {
        const std::string path = mTemp.File("saved.xml");
        EXPECT_TRUE(SaveXmlDocument(path, document));
        return ReadFile(path);
    }

    TempFolder mTemp;
};

// The printer ends the root element with a line feed and the document with another, which is why
// files end in two and an empty document is a single one.
TEST_F(XmlDocumentWritingTest, WritesThePrintersFormat)
{
    // A value holding a double quote is quoted with single quotes; the other
    // quote character needs no entity.
    EXPECT_EQ(Saved(MakeDocument()), "<rootnode title='q\"a&amp;b&lt;c&gt;'>\n\t<child/>\n</rootnode>\n\n");
    EXPECT_EQ(Saved(MakeDocument("it's")), "<rootnode title=\"it's\">\n\t<child/>\n</rootnode>\n\n");
    EXPECT_EQ(Saved(std::make_unique<Ground::XmlDocument>()), "\n");
}

// The second "assignment" hangs below "group" and so gets two tabs. Attributes appear in the order
// they were appended, cc before param.
TEST_F(XmlDocumentWritingTest, KeepsCallOrderAndIndentsEveryLevel)
{
    auto document = std::make_unique<Ground::XmlDocument>();
    Ground::XmlNode* root = AppendNewNode(*document, "midiconfig", document.get());
    Ground::XmlNode* first = AppendNewNode(*document, "assignment", root);
    AppendNewAttribute(*document, *first, "cc", "7");
    AppendNewAttribute(*document, *first, "param", "Volume");
    Ground::XmlNode* second = AppendNewNode(*document, "group", root);
    AppendNewNode(*document, "assignment", second);
    EXPECT_EQ(Saved(document), "<midiconfig>\n"
                               "\t<assignment cc=\"7\" param=\"Volume\"/>\n"
                               "\t<group>\n"
                               "\t\t<assignment/>\n"
                               "\t</group>\n"
                               "</midiconfig>\n\n");
}

TEST_F(XmlDocumentWritingTest, CopiesNamesAndValuesUpToTheirFirstNul)
{
    auto document = std::make_unique<Ground::XmlDocument>();
    Ground::XmlNode* root;
    {
        // The length is given because a string made from the literal alone would already stop at
        // the NUL, and the helpers would never see the bytes behind it.
        const std::string name("ab\0cd", 5);
        const std::string value("x\0y", 3);
        root = AppendNewNode(*document, name, document.get());
        AppendNewAttribute(*document, *root, std::string("k\0z", 3), value);
    }
    // The three strings are gone by now, so the printed names and values must come from copies
    // held by the document.
    EXPECT_EQ(Saved(document), "<ab k=\"x\"/>\n\n");
}

TEST_F(XmlDocumentWritingTest, PrintsAnUnattachedNodeOnlyOnceAttached)
{
    auto document = MakeDocument("t");
    // A null parent allocates the node without linking it. It belongs to the document's memory all
    // the same and can be appended later.
    Ground::XmlNode* later = AppendNewNode(*document, "later", nullptr);
    EXPECT_EQ(Saved(document), "<rootnode title=\"t\">\n\t<child/>\n</rootnode>\n\n");
    document->first_node()->append_node(later);
    EXPECT_EQ(Saved(document), "<rootnode title=\"t\">\n\t<child/>\n\t<later/>\n</rootnode>\n\n");
}

TEST_F(XmlDocumentWritingTest, ReadsBackThroughTwoIndependentReaders)
{
    auto document = MakeDocument();
    Ground::XmlNode* extra = AppendNewNode(*document, "item", document->first_node());
    AppendNewAttribute(*document, *extra, "name", "it's <b> & \"c\"");
    const std::string path = mTemp.File("round.xml");
    ASSERT_TRUE(SaveXmlDocument(path, document));

    const std::string expected = "rootnode title=[q\"a&b<c>]\n"
                                 "  child\n"
                                 "  item name=[it's <b> & \"c\"]\n";
    // Python's reader shares no code with this one, so a mistake made alike by our writer and
    // reader can't hide. Both dumps must equal the same text, with the entities turned back into
    // characters.
    EXPECT_EQ(Testing::DumpWithPython(path), expected);
    Ground::XmlDocument loaded;
    std::string text;
    const Ground::XmlNode* root = LoadXmlDocument(path, loaded, text);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Testing::DumpElements(*root), expected);
}

// The file shrinks from 200 bytes to a longer and then a shorter document, so any tail left from
// earlier content would show. The folder listing proves that no helper file stays behind.
TEST_F(XmlDocumentWritingTest, ReplacesTheWholeFile)
{
    const std::string path = mTemp.File("twice.xml");
    WriteFile(path, std::string(200, 'x'));
    ASSERT_TRUE(SaveXmlDocument(path, MakeDocument("first and longer")));
    ASSERT_TRUE(SaveXmlDocument(path, MakeDocument("2")));
    EXPECT_EQ(ReadFile(path), "<rootnode title=\"2\">\n\t<child/>\n</rootnode>\n\n");
    EXPECT_EQ(mTemp.EntryNames(), std::vector<std::string>{"twice.xml"});
}

// A missing document is refused before a file comes into being. A folder as target stays a folder,
// and a missing parent folder is not created.
TEST_F(XmlDocumentWritingTest, AnswersFalseWithoutDocumentOrFile)
{
    const std::string path = mTemp.File("none.xml");
    EXPECT_FALSE(SaveXmlDocument(path, std::unique_ptr<Ground::XmlDocument>()));
    EXPECT_FALSE(std::filesystem::exists(path));

    const std::string folder = mTemp.Folder("folder");
    EXPECT_FALSE(SaveXmlDocument(folder, MakeDocument()));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(SaveXmlDocument(mTemp.File("missing/none.xml"), MakeDocument()));
    EXPECT_EQ(mTemp.EntryNames(), std::vector<std::string>{"folder"});
}

TEST_F(XmlDocumentWritingTest, AnswersFalseWhenAWriteFailsAfterOpening)
{
    // The full device opens and refuses every write.
    EXPECT_FALSE(SaveXmlDocument("/dev/full", MakeDocument()));

    const std::string path = mTemp.File("kept.xml");
    const std::string previous = "<rootnode/>\n\n";
    WriteFile(path, previous);
    {
        // The previous text has 13 bytes, so the limit is 17: enough for the old content, too
        // little for the new document, whose first line alone is longer.
        const ScopedFileSizeLimit limit(previous.size() + 4);
        EXPECT_FALSE(SaveXmlDocument(path, MakeDocument()));
    }
    EXPECT_EQ(ReadFile(path), previous);
    EXPECT_EQ(mTemp.EntryNames(), std::vector<std::string>{"kept.xml"});
}

// Replacing the link itself by a new file would also leave the right text under link.xml; the
// check that it is still a link and the read of real.xml rule that out.
TEST_F(XmlDocumentWritingTest, WritesThroughALinkIntoItsFile)
{
    const std::string file = mTemp.File("real.xml");
    const std::string link = mTemp.File("link.xml");
    WriteFile(file, "old");
    std::filesystem::create_symlink(file, link);
    ASSERT_TRUE(SaveXmlDocument(link, MakeDocument("t")));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(file), "<rootnode title=\"t\">\n\t<child/>\n</rootnode>\n\n");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
