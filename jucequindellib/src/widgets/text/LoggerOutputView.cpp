#include "widgets/text/LoggerOutputView.h"

#include "Ground/LibraryLog.h"
#include "widgets/text/LenientUtf8.h"

#include <algorithm>
#include <cstddef>

namespace Quindel::JuceQuindelLib
{
namespace
{
// The message loop runs, or may still run: lines queued now will be inserted.
bool MessageLoopAlive()
{
    const juce::MessageManager* messages = juce::MessageManager::getInstanceWithoutCreating();
    return messages != nullptr && !messages->hasStopMessageBeenSent();
}

// The one line that says how many lines gave way, and why.
std::string LoggerOutputViewDropped(std::size_t count, const char* reason)
{
    return "[LoggerOutputView] " + std::to_string(count) + " earlier lines dropped: " + reason + "\n";
}

constexpr const char* kLoggerOutputViewQueueFull = "they came faster than the view could show them";
constexpr const char* kLoggerOutputViewDocumentFull = "the view keeps the newest lines only";
// What the document holds at most: the bounds of the queue, and one line
// that says what gave way.
constexpr std::size_t kLoggerOutputViewMaxLines = LoggerOutputView::kMaxPendingLines + 1;
constexpr std::size_t kLoggerOutputViewMaxCharacters =
    LoggerOutputView::kMaxPendingBytes + LoggerOutputView::kMaxNoteLength;

// Where the newest lines of the text that the document can hold start, the
// last line whole however long: lines that would give way at once are never
// made.
std::size_t LoggerOutputViewNewestStart(const std::string& text)
{
    std::size_t start = text.size();
    std::size_t lines = 0;
    while (start > 0)
    {
        const std::size_t previous = start >= 2 ? text.rfind('\n', start - 2) : std::string::npos;
        const std::size_t lineStart = previous == std::string::npos ? 0 : previous + 1;
        if (lines > 0 &&
            (lines + 1 > kLoggerOutputViewMaxLines || text.size() - lineStart > kLoggerOutputViewMaxCharacters))
            break;
        start = lineStart;
        ++lines;
    }
    return start;
}
} // namespace

LoggerOutputView::LoggerOutputView(const std::string& name) : SmartComponent(name), mEditor(mDocument, &mTokeniser)
{
    addAndMakeVisible(mEditor);
}

LoggerOutputView::~LoggerOutputView()
{
    // Waits for a Write of another thread still running, and keeps a later
    // view's place.
    Ground::Log().ReleaseOutput(this);
    cancelPendingUpdate();
    const std::lock_guard<std::mutex> lock(mQueueMutex);
    mQueue.clear();
    mQueueBytes = 0;
    mDropped = 0;
}

std::unique_ptr<LoggerOutputView> LoggerOutputView::Create(const Ground::XmlNode&, const std::string& name,
                                                           const DeclarativeUI::UIBuildContext&)
{
    auto view = std::make_unique<LoggerOutputView>(name);
    Ground::Log().SetOutput(view.get());
    return view;
}

void LoggerOutputView::Write(const std::string& line)
{
    if (!MessageLoopAlive())
        return;
    {
        const std::lock_guard<std::mutex> lock(mQueueMutex);
        mQueue.push_back(line);
        mQueueBytes += line.size();
        // The newest line always stays, however long.
        while (mQueue.size() > 1 && (mQueue.size() > kMaxPendingLines || mQueueBytes > kMaxPendingBytes))
        {
            mQueueBytes -= mQueue.front().size();
            mQueue.pop_front();
            ++mDropped;
        }
    }
    if (juce::MessageManager::existsAndIsCurrentThread())
        InsertQueued();
    else
        triggerAsyncUpdate();
}

void LoggerOutputView::ResizeChildren()
{
    SmartComponent::ResizeChildren();
    mEditor.setBounds(0, 0, getWidth(), getHeight());
}

void LoggerOutputView::handleAsyncUpdate()
{
    if (MessageLoopAlive())
        InsertQueued();
}

void LoggerOutputView::InsertQueued()
{
    // A line logged while a batch goes in waits for the next round, after it.
    if (mInserting)
        return;
    const juce::ScopedValueSetter<bool> inserting(mInserting, true);
    const std::string batch = TakeQueued();
    if (!batch.empty())
        Insert(batch);
    // Lines that came meanwhile wait for the next round, so that a thread
    // logging without pause never holds the message thread here.
    const std::lock_guard<std::mutex> lock(mQueueMutex);
    if (!mQueue.empty())
        triggerAsyncUpdate();
}

std::string LoggerOutputView::TakeQueued()
{
    const std::lock_guard<std::mutex> lock(mQueueMutex);
    std::string batch;
    if (mDropped != 0)
        batch = LoggerOutputViewDropped(mDropped, kLoggerOutputViewQueueFull);
    batch.reserve(batch.size() + mQueueBytes);
    for (const std::string& line : mQueue)
        batch += line;
    mQueue.clear();
    mQueueBytes = 0;
    mDropped = 0;
    return batch;
}

void LoggerOutputView::Insert(const std::string& text)
{
    // The caret is a maintained position of the document: text inserted at
    // it leaves it after the text.
    const std::size_t newest = LoggerOutputViewNewestStart(text);
    mDocument.insertText(mEditor.getCaretPos(), FromLenientUtf8(newest == 0 ? text : text.substr(newest)));
    KeepNewestLines(
        static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(newest), '\n')));
    // A log is never undone; the undo history would keep every line twice.
    mDocument.clearUndoHistory();
}

void LoggerOutputView::KeepNewestLines(std::size_t droppedBefore)
{
    using Position = juce::CodeDocument::Position;
    constexpr auto kMaxLines = static_cast<int>(kLoggerOutputViewMaxLines);
    constexpr auto kMaxCharacters = static_cast<int>(kLoggerOutputViewMaxCharacters);
    const int characters = mDocument.getNumCharacters();
    // Lines [first, end) are kept, after the note when there is one; an
    // empty last line (after a final line end) is no line of its own.
    const int note = mShownDropped > 0 ? 1 : 0;
    const int lines = mDocument.getNumLines();
    const int allEnd = mDocument.getLine(lines - 1).isEmpty() ? lines - 1 : lines;
    const auto start = [this, allEnd, characters](int line)
    { return line >= allEnd ? characters : Position(mDocument, line, 0).getPosition(); };
    int first = note;
    int end = allEnd;
    const auto over = [&]
    {
        return end - first + 1 > kMaxLines ||
               start(end) - start(first) + static_cast<int>(kMaxNoteLength) > kMaxCharacters;
    };
    if (droppedBefore == 0 && allEnd <= kMaxLines && characters <= kMaxCharacters)
        return;
    const Position caret = mEditor.getCaretPos();
    // The line of the newest character, which always stays.
    const int newest = Position(mDocument, std::max(0, caret.getPosition() - 1)).getLineNumber();
    // Below the caret first: those lines are older than all that came in at it.
    const int below = caret.getIndexInLine() == 0 && caret.getLineNumber() > newest ? caret.getLineNumber()
                                                                                    : caret.getLineNumber() + 1;
    while (end > below && over())
        --end;
    // The caret moved into the note: it keeps its count until it is written again.
    const bool noteFree = newest >= note;
    while (noteFree && first < newest && over())
        ++first;
    const std::size_t dropped =
        droppedBefore + static_cast<std::size_t>(first - note) + static_cast<std::size_t>(allEnd - end);
    if (dropped == 0)
        return;
    mShownDropped += dropped;
    // The end first: the positions above it stay as they are.
    mDocument.deleteSection(start(end), characters);
    if (!noteFree)
        return;
    mDocument.deleteSection(0, start(first));
    mDocument.insertText(0, LoggerOutputViewDropped(mShownDropped, kLoggerOutputViewDocumentFull));
}
} // namespace Quindel::JuceQuindelLib
