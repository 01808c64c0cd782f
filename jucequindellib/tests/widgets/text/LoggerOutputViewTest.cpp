// The log view: lines coloured by the level they name, inserted at the caret,
// from the message thread at once and from other threads through its queue,
// without the logger ever waiting for the message thread.
#include "WidgetBuild.h"

#include "TestSupport/CoutCapture.h"
#include "widgets/text/LoggerOutputView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace
{
// The pattern that checks the logged lines in the threads test spells this name out, so the two
// have to change together.
constexpr const char* kCategory = "logview";

// The logger is one object for the whole process. An output set in one test is therefore still set
// in the next unless something removes it.
CLog& Log()
{
    return *CSingleton<CLog>::GetInstance();
}

// Texts with bytes beyond ASCII have to be decoded explicitly, as juce::String's constructor from
// a plain char pointer expects ASCII.
juce::String Utf8(const char* text)
{
    return juce::String::fromUTF8(text);
}

// The token type of every line of the text, as the editor reads them (the
// empty line after a final line end has none).
std::vector<int> LineTypes(const std::string& text)
{
    juce::CodeDocument document;
    document.replaceAllContent(Utf8(text.c_str()));
    // One tokeniser reads the whole text rather than a new one for each line, because a line that
    // names no level takes the type of the line before it.
    LoggerOutputView::CodeTok tokeniser;
    juce::CodeDocument::Iterator source(document);
    std::vector<int> types;
    // The loop ends at the iterator's end or at a null next character, whichever shows first. It
    // relies on each call of the tokeniser moving the iterator on, one line per token; a call that
    // consumed nothing would keep it here forever.
    while (!source.isEOF() && source.peekNextChar() != 0)
        types.push_back(tokeniser.readNextToken(source));
    return types;
}

struct TokenCase
{
    const char* mText;
    // One type per line, each an index into the colour scheme checked below: 0 is debug, 3 is
    // warning, 6 is assert.
    std::vector<int> mTypes;
};

class LogLevelTokens : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(LogLevelTokens, EachLineTakesTheHighestLevelItNames)
{
    EXPECT_EQ(LineTypes(GetParam().mText), GetParam().mTypes) << GetParam().mText;
}

// The first line names both warning (3) and error (4) and gets 4. A level is also found inside a
// longer word: "information" gives 1, the type of info. A line naming none follows the one before
// it, so "continued" after the except line is 5 and the empty line after the warning is 3; with no
// line before it the type is 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, LogLevelTokens,
    ::testing::Values(TokenCase{"[LOG] 12 | 1 | gui | warning | disk error\n", {4}},
                      TokenCase{"startup information\n", {1}}, TokenCase{"nothing named here\n", {0}},
                      TokenCase{"assert before debug\n", {6}},
                      TokenCase{"x | except | thrown\ncontinued\nx | notice | n\nmore\n", {5, 5, 2, 2}},
                      TokenCase{"x | warning | w\n\nx | debug | d\n", {3, 3, 0}},
                      TokenCase{"no line end at the end | error", {4}}));

TEST(LogLevelColours, SchemeNamesTheLevelsInOrderWithTheirColours)
{
    LoggerOutputView::CodeTok tokeniser;
    const juce::CodeEditorComponent::ColourScheme scheme = tokeniser.getDefaultColourScheme();
    // The order matters as much as the colours, since the tokeniser's types are positions in this
    // list. A level put in between would shift the numbers expected by the token cases above.
    const std::vector<std::pair<const char*, juce::uint32>> expected = {
        {"debug", 0xFF0000FF}, {"info", 0xFF000000},   {"notice", 0xFF000000}, {"warning", 0xFFFFA500},
        {"error", 0xFFFF0000}, {"except", 0xFF800080}, {"assert", 0xFFFF0000}};
    // Asserted before the loop because juce::Array answers an index past its end with a default
    // value, which would turn one missing type into a confusing series of mismatches.
    ASSERT_EQ(scheme.types.size(), static_cast<int>(expected.size()));
    for (std::size_t type = 0; type < expected.size(); ++type)
    {
        EXPECT_EQ(scheme.types[static_cast<int>(type)].name, expected[type].first);
        EXPECT_EQ(scheme.types[static_cast<int>(type)].colour.getARGB(), expected[type].second) << type;
    }
}

// The view and the lines the logger writes, its standard output captured.
class LoggerOutputViewTest : public ::testing::Test
{
protected:
    // The logger outlives the test, so whatever output is still set is removed here, also when an
    // assertion ended the test early.
    ~LoggerOutputViewTest() override { Log().mOutput = nullptr; }

    static int LineCount(LoggerOutputView& view)
    {
        // Counts line ends, so an unfinished last line is not counted and neither is the empty
        // line the document has after a final line end.
        return view.GetDocument().getAllContent().retainCharacters("\n").length();
    }

    // Runs the message loop until the document holds the count of lines, or
    // a generous limit is reached.
    static bool RunUntilLines(LoggerOutputView& view, int lines)
    {
        // At most 2000 rounds of 5 ms, about ten seconds of running the loop. A run that gets its
        // lines sooner stops sooner.
        for (int round = 0; round < 2000 && LineCount(view) < lines; ++round)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        // Equality, not "at least": a document that ends up with more lines than expected fails as
        // well.
        return LineCount(view) == lines;
    }

    Quindel::Testing::CoutCapture mCout;
};

// The writes come from the message thread, so the document can be compared right after each of
// them without running the message loop.
TEST_F(LoggerOutputViewTest, LinesGoInAtTheCaretWhichStaysAfterThem)
{
    LoggerOutputView view("log");
    view.setSize(300, 200);
    EXPECT_EQ(view.GetEditor().getBounds(), juce::Rectangle<int>(0, 0, 300, 200));
    view.Write("first\n");
    view.Write("second\n");
    EXPECT_EQ(view.GetDocument().getAllContent(), "first\nsecond\n");
    // Position 6 is just after "first\n". The next two lines are 6 and 7 characters long and push
    // the caret to 12 and then 19, so "fourth" lands after "third" and both stand before "second".
    view.GetEditor().moveCaretTo(juce::CodeDocument::Position(view.GetDocument(), 6), false);
    view.Write("third\n");
    view.Write("fourth\n");
    EXPECT_EQ(view.GetDocument().getAllContent(), "first\nthird\nfourth\nsecond\n");
    EXPECT_EQ(view.GetEditor().getCaretPos().getPosition(), 19);
    // The log keeps no undo history of its lines.
    EXPECT_FALSE(view.GetDocument().getUndoManager().canUndo());
}

TEST_F(LoggerOutputViewTest, BytesThatAreNotUtf8ShowAsReplacementCharacters)
{
    LoggerOutputView view("log");
    // The valid two-byte letter stays. FF gives one replacement, C3 before "(" gives one and
    // leaves the bracket, and the cut sequence E2 82 gives two, one for each byte.
    view.Write("caf\xc3\xa9 \xff\xc3( \xe2\x82\n");
    EXPECT_EQ(view.GetDocument().getAllContent(),
              Utf8("caf\xc3\xa9 \xef\xbf\xbd\xef\xbf\xbd( \xef\xbf\xbd\xef\xbf\xbd\n"));
}

// Lines of different threads may mix in whatever order, but each must be whole and those of one
// thread must keep their order. The 5000 lines stay below the number at which the view drops the
// oldest; a much larger kLines would bring in the notice about dropped lines and break the count.
TEST_F(LoggerOutputViewTest, ThreadsLoggingWithTheMessageThreadKeepEveryLineWholeAndInOrder)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 1000;
    LoggerOutputView view("log");
    Log().SetOutput(&view);
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kThreads; ++worker)
        workers.emplace_back(
            [worker, &go]
            {
                // Workers wait here until all of them exist, so that they log at the same time
                // instead of one after another as they are started.
                while (!go)
                    std::this_thread::yield();
                for (int line = 0; line < kLines; ++line)
                    Log().LogWarning(kCategory, "worker ", worker, " line ", line);
            });
    go = true;
    // The message thread logs too, while it serves the queued lines.
    for (int line = 0; line < kLines; ++line)
    {
        Log().LogWarning(kCategory, "worker ", kThreads, " line ", line);
        // Serving the queue in the middle of its own logging makes the message thread's direct
        // lines and the workers' queued lines alternate in the document.
        if (line % 50 == 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    }
    // The message loop does not run during these joins. They can finish because a logging thread
    // does not wait for the message thread; if it did, the test would hang here.
    for (std::thread& worker : workers)
        worker.join();
    const int total = (kThreads + 1) * kLines;
    ASSERT_TRUE(RunUntilLines(view, total)) << LineCount(view);

    // The category is padded with spaces to a width, hence the " +" after it. The worker is
    // matched as a single digit, which limits kThreads to 9.
    const std::regex whole(R"(\[LOG\] .* \| logview +\| warning \| worker (\d) line (\d+))");
    // The line number expected next from each worker, with the message thread in the last place.
    std::vector<int> next(kThreads + 1, 0);
    for (int index = 0; index < total; ++index)
    {
        // The document gives the line with its line end, which the pattern does not cover.
        const std::string line = view.GetDocument().getLine(index).trimCharactersAtEnd("\n").toStdString();
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, whole)) << index << ": " << line;
        const int worker = std::stoi(match[1]);
        // Comparing with a running count per worker finds a lost, doubled or swapped line at the
        // place where it happens.
        EXPECT_EQ(std::stoi(match[2]), next[static_cast<std::size_t>(worker)]) << line;
        ++next[static_cast<std::size_t>(worker)];
    }
    EXPECT_EQ(next, std::vector<int>(kThreads + 1, kLines));
}

// The view is destroyed on the message thread while a worker is logging into it. The worker has to
// go on logging without the view, and nothing queued earlier may touch it.
TEST_F(LoggerOutputViewTest, ViewDestroyedWhileAnotherThreadLogsIsLeftAlone)
{
    auto view = std::make_unique<LoggerOutputView>("log");
    Log().SetOutput(view.get());
    // The worker uses both atomics and the lambda by reference, so it has to be joined before this
    // scope ends.
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread worker(
        [&]
        {
            while (!stop)
            {
                Log().LogWarning(kCategory, "still logging");
                ++written;
            }
        });
    // The message thread keeps coming back from the queued lines while the
    // other thread logs without pause.
    while (written < 200)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    // Twenty more rounds under constant logging: each must come back, which it would not if
    // serving the queue went on for as long as lines kept arriving.
    for (int round = 0; round < 20; ++round)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    // The checks made while the worker runs are EXPECT, not ASSERT. An ASSERT would leave the
    // function with the thread still joinable, and destroying such a std::thread ends the process.
    EXPECT_GT(view->GetDocument().getNumCharacters(), 0);
    view.reset();
    // The view's destructor takes itself out of the logger, so nobody has to reset the output by
    // hand.
    EXPECT_EQ(Log().mOutput, nullptr);
    const int afterDestruction = written;
    // Waits until the worker has logged 200 lines more, which shows that it carries on with no
    // output set and is not stuck in a call that had already begun.
    while (written < afterDestruction + 200)
        std::this_thread::yield();
    // An update queued before the end must not reach the destroyed view.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    stop = true;
    worker.join();
    EXPECT_EQ(Log().mOutput, nullptr);
}

// A thread that logs while the message thread is away: only the newest lines
// wait, within the bounds, after one line telling how many gave way.
TEST_F(LoggerOutputViewTest, LinesWaitingBeyondTheBoundsGiveWayOldestFirst)
{
    struct Case
    {
        const char* mName;
        std::size_t mLines;
        std::size_t mLength;
        // How many of the newest lines are expected to be left once the queue has been served.
        std::size_t mKept;
    };
    // Long enough that a few lines reach the limit on size while their number stays far below the
    // limit on count.
    constexpr std::size_t kLong = 65536;
    // Each bound is passed by itself, so a case shows which one acted. The last case has a single
    // line larger than the size bound; it is kept whole, since the newest line does not give way
    // even when it alone is too large.
    const Case cases[] = {
        {"within both bounds", 100, 10, 100},
        {"more lines than the count", LoggerOutputView::kMaxPendingLines + 300, 10, LoggerOutputView::kMaxPendingLines},
        {"more bytes than the size", 20, kLong, LoggerOutputView::kMaxPendingBytes / kLong},
        {"one line beyond the size alone", 1, LoggerOutputView::kMaxPendingBytes + 5, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        LoggerOutputView view("log");
        // Line i is "<i>:" padded with dots to its length, the line end included.
        const auto line = [&c](std::size_t index)
        {
            std::string text = std::to_string(index) + ":";
            text.resize(c.mLength - 1, '.');
            return text + "\n";
        };
        // Joined at once, and the message loop does not run meanwhile, so all lines are waiting
        // before the first is shown. That makes the number dropped exact rather than a matter of
        // timing.
        std::thread(
            [&]
            {
                for (std::size_t index = 0; index < c.mLines; ++index)
                    view.Write(line(index));
            })
            .join();
        const std::size_t dropped = c.mLines - c.mKept;
        // The notice is a line of its own and is added to those kept. With 300 lines beyond the
        // count bound, the document gets the kept lines plus one; with none dropped there is no
        // notice.
        const int expectedLines = static_cast<int>(c.mKept) + (dropped > 0 ? 1 : 0);
        ASSERT_TRUE(RunUntilLines(view, expectedLines)) << LineCount(view);
        std::string expected;
        if (dropped > 0)
            expected = "[LoggerOutputView] " + std::to_string(dropped) +
                       " earlier lines dropped: they came faster than the view could show them\n";
        for (std::size_t index = dropped; index < c.mLines; ++index)
            expected += line(index);
        // Compared as a truth value, so that a failure does not print two texts of up to a million
        // characters.
        EXPECT_TRUE(view.GetDocument().getAllContent() == juce::String(expected))
            << "the newest lines, whole and in order";
    }
}

// Lines written on the message thread go in at once, however many: the
// document keeps the newest within the queue's bounds, the oldest give way
// (below the caret first: older than all that came in at it), and its first
// line says how many did.
TEST_F(LoggerOutputViewTest, TheDocumentKeepsTheNewestLinesWithinTheBounds)
{
    constexpr std::size_t kLong = 65536;
    // Line i is "<i>:" padded with dots to its length, the line end included.
    const auto line = [](std::size_t index, std::size_t length)
    {
        std::string text = std::to_string(index) + ":";
        text.resize(length - 1, '.');
        return text + "\n";
    };
    // Lines from the first index up to but not including the second, ten characters each. Even
    // "11999:" fits into that length without being cut.
    const auto lines = [&line](std::size_t from, std::size_t to)
    {
        std::string text;
        for (std::size_t index = from; index < to; ++index)
            text += line(index, 10);
        return text;
    };
    struct Case
    {
        const char* mName;
        // Writes the lines; the caret may move between them.
        std::function<void(LoggerOutputView&)> mWrite;
        // The number the notice must show, which is the total over all writes of the case.
        std::size_t mDropped;
        std::string mKept;
    };
    std::string longLines;
    for (std::size_t index = 4; index < 20; ++index)
        longLines += line(index, kLong);
    // Larger than the size bound by itself. Numbered 2 because two short lines are written before
    // it, and both have to go.
    const std::string beyond = line(2, LoggerOutputView::kMaxPendingBytes + 500);
    // The functions hold references to the helpers and to the long line above, so those must stay
    // in scope for as long as the cases are run.
    const Case cases[] = {
        {"more lines than the count",
         [&lines](LoggerOutputView& view)
         {
             // Neither write passes the bound alone. Together they make 12000 lines, of which
             // 10000 stay, so the limit applies to the whole document and not to one write.
             view.Write(lines(0, 6000));
             view.Write(lines(6000, 12000));
         },
         2000, lines(2000, 12000)},
        {"one write of more lines than the count", [&lines](LoggerOutputView& view) { view.Write(lines(0, 12000)); },
         2000, lines(2000, 12000)},
        {"more characters than the size",
         [&line](LoggerOutputView& view)
         {
             for (std::size_t index = 0; index < 20; ++index)
                 view.Write(line(index, kLong));
         },
         4, longLines},
        {"one line beyond the size alone",
         [&line, &beyond](LoggerOutputView& view)
         {
             view.Write(line(0, 10));
             view.Write(line(1, 10));
             view.Write(beyond);
         },
         2, beyond},
        {"the caret moved up",
         [&line, &lines](LoggerOutputView& view)
         {
             for (std::size_t index = 0; index < 10; ++index)
                 view.Write(line(index, 10));
             view.GetEditor().moveCaretTo(juce::CodeDocument::Position(view.GetDocument(), 5, 0), false);
             view.Write(lines(100, 100 + LoggerOutputView::kMaxPendingLines));
         },
         10, lines(100, 100 + LoggerOutputView::kMaxPendingLines)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        LoggerOutputView view("log");
        c.mWrite(view);
        // There is one notice with the running total, however many writes caused the dropping, and
        // it does not count against the bounds: the kept lines fill them completely.
        const std::string expected = "[LoggerOutputView] " + std::to_string(c.mDropped) +
                                     " earlier lines dropped: the view keeps the newest lines only\n" + c.mKept;
        EXPECT_TRUE(view.GetDocument().getAllContent() == juce::String(expected))
            << view.GetDocument().getNumLines() << " lines, " << view.GetDocument().getNumCharacters() << " characters";
        // Removing lines and rewriting the notice must leave no undo steps either, or the dropped
        // text would stay in memory.
        EXPECT_FALSE(view.GetDocument().getUndoManager().canUndo());
    }
}

TEST_F(LoggerOutputViewTest, AViewGoingAwayKeepsTheLoggerOnALaterView)
{
    auto earlier = std::make_unique<LoggerOutputView>("earlier");
    Log().SetOutput(earlier.get());
    LoggerOutputView later("later");
    Log().SetOutput(&later);
    // A view that goes away clears the logger's output only if it is still that output. Clearing
    // it regardless would silence the later view.
    earlier.reset();
    EXPECT_EQ(Log().mOutput, &later);
    Log().LogWarning(kCategory, "for the later view");
    EXPECT_TRUE(later.GetDocument().getAllContent().contains("for the later view"));
}

// Telling the loop to stop cannot be undone in a process, so this runs in a
// child process of its own.
TEST(LoggerOutputViewEnd, NothingIsInsertedOnceTheLoopWasToldToStop)
{
    // In this style the child process starts the test program anew and runs this test alone,
    // instead of forking a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the result, as checks made in the child do not reach the parent. Code
    // 0 needs the line written directly before the stop to be there, and the line still queued at
    // the stop and both later ones to be absent. std::_Exit leaves without running static
    // destructors.
    EXPECT_EXIT(
        {
            const Quindel::Testing::CoutCapture cout;
            LoggerOutputView view("log");
            Log().SetOutput(&view);
            Log().LogWarning(kCategory, "before the end");
            std::thread([] { Log().LogWarning(kCategory, "queued before the end"); }).join();
            juce::MessageManager::getInstance()->stopDispatchLoop();
            Log().LogWarning(kCategory, "after the end");
            std::thread([] { Log().LogWarning(kCategory, "from a thread after the end"); }).join();
            juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
            const juce::String text = view.GetDocument().getAllContent();
            const bool kept = text.contains("before the end") && !text.contains("queued before the end") &&
                              !text.contains("after the end");
            Log().ReleaseOutput(&view);
            std::_Exit(kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

class LoggerOutputElementTest : public Testing::WidgetBuildTest
{
protected:
    // Needed here too, since this fixture does not derive from the one above.
    ~LoggerOutputElementTest() override { Log().mOutput = nullptr; }
};

TEST_F(LoggerOutputElementTest, TheElementMakesTheViewTheLoggersOutput)
{
    ASSERT_TRUE(Build(R"(<logger_output title="log" x="0" y="0" w="120" h="80"/>)")) << ErrorMessage();
    auto& view = Get<LoggerOutputView>("log");
    EXPECT_EQ(Log().mOutput, &view);
    EXPECT_EQ(view.GetEditor().getBounds(), juce::Rectangle<int>(0, 0, 120, 80));
    // With the builder and the root's children gone the view is gone as well, and the reference
    // taken above must not be used any more.
    mBuilder.reset();
    mRoot.ClearSmartChildren();
    EXPECT_EQ(Log().mOutput, nullptr);
}
} // namespace
} // namespace Quindel::JuceQuindelLib
