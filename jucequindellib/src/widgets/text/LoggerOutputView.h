#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "Log/CLog.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The program's log inside the interface: every line the logger writes is
// inserted at the editor's caret and coloured by the level it names. Lines
// written on the message thread go in at once; lines of other threads wait in
// a queue for the message thread, so a logging thread never waits for it.
// The queue is bounded: when the message thread falls behind, the oldest
// waiting lines give way, and one line says how many did. The document keeps
// the newest lines within the same bounds: the oldest give way, and its first
// line says how many did.
class LoggerOutputView : public DeclarativeUI::SmartComponent, public CLog::Output, private juce::AsyncUpdater
{
public:
    // One token per line, of the type of the highest log level that the line
    // names anywhere (so "information" counts as "info"); a line naming none
    // keeps the type of the line read before it, debug at first.
    class CodeTok : public juce::CodeTokeniser
    {
    public:
        CodeTok() = default;
        ~CodeTok() override = default;

        int readNextToken(juce::CodeDocument::Iterator& source) override;
        // The level names, in level order, with the look's colours.
        juce::CodeEditorComponent::ColourScheme getDefaultColourScheme() override;

    private:
        int mLastType = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CodeTok)
    };

    // The most lines, and bytes, that wait for the message thread; the
    // document keeps as many lines and characters, and one line more of up
    // to kMaxNoteLength characters to say what gave way.
    static constexpr std::size_t kMaxPendingLines = 10000;
    static constexpr std::size_t kMaxPendingBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxNoteLength = 128;

    explicit LoggerOutputView(const std::string& name);
    // Stops being the logger's listener (when it still is) before anything
    // goes, then forgets the lines still queued.
    ~LoggerOutputView() override;

    // The factory of "logger_output": the view becomes the logger's listener,
    // replacing any earlier one.
    static std::unique_ptr<LoggerOutputView> Create(const Ground::XmlNode& node, const std::string& name,
                                                    const DeclarativeUI::UIBuildContext& context);

    // Any thread. Nothing is inserted once the message loop has been told to stop.
    void Write(const std::string& line) override;
    void ResizeChildren() override;

    juce::CodeDocument& GetDocument() { return mDocument; }
    juce::CodeEditorComponent& GetEditor() { return mEditor; }

private:
    void handleAsyncUpdate() override;
    // Inserts the lines queued now, in order, as one text.
    void InsertQueued();
    // Under the queue's lock: the waiting lines as one text, the queue emptied.
    std::string TakeQueued();
    void Insert(const std::string& text);
    // Drops the oldest lines beyond the bounds: below the caret first (older
    // than all that came in at it), then from the top, never the newest line,
    // and writes how many went, with those of the text just inserted that
    // gave way before it went in, as the document's first line.
    void KeepNewestLines(std::size_t droppedBefore);

    CodeTok mTokeniser;
    juce::CodeDocument mDocument;
    juce::CodeEditorComponent mEditor;
    std::mutex mQueueMutex;
    // The lines not inserted yet, oldest first, their bytes, and how many
    // older ones were dropped to keep within the bounds.
    std::deque<std::string> mQueue;
    std::size_t mQueueBytes = 0;
    std::size_t mDropped = 0;
    // Message thread only.
    bool mInserting = false;
    // The lines dropped from the document; once there are any, its first
    // line says how many.
    std::size_t mShownDropped = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoggerOutputView)
};
} // namespace Quindel::JuceQuindelLib
