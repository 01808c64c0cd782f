#include "widgets/text/LoggerOutputView.h"

#include "Ground/LibraryLog.h"
#include "widgets/text/LenientUtf8.h"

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
} // namespace

LoggerOutputView::LoggerOutputView(const std::string& name) : SmartComponent(name), mEditor(mDocument, &mTokeniser)
{
    addAndMakeVisible(mEditor);
}

LoggerOutputView::~LoggerOutputView()
{
    // Waits for a Write of another thread still running, and keeps a later
    // view's place.
    Log().ReleaseOutput(this);
    cancelPendingUpdate();
    const std::lock_guard<std::mutex> lock(mQueueMutex);
    mQueue.clear();
    mQueueBytes = 0;
    mDropped = 0;
}

std::unique_ptr<LoggerOutputView> LoggerOutputView::Create(const DeclarativeUI::XmlNode&, const std::string& name,
                                                           const DeclarativeUI::UIBuildContext&)
{
    auto view = std::make_unique<LoggerOutputView>(name);
    Log().SetOutput(view.get());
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
        batch = "[LoggerOutputView] " + std::to_string(mDropped) +
                " earlier lines dropped: they came faster than the view could show them\n";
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
    mDocument.insertText(mEditor.getCaretPos(), FromLenientUtf8(text));
    // A log is never undone; the undo history would keep every line twice.
    mDocument.clearUndoHistory();
}
} // namespace Quindel::JuceQuindelLib
