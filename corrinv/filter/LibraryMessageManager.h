#pragma once

namespace Quindel::Processor
{

// The library's own JUCE message manager. Its message thread is the thread that first asks
// for it; it lives while an audio filter uses it and is deleted with the last one, so that
// the next filter starts with a fresh manager and message thread.
namespace LibraryMessageManager
{

// One call per live audio filter, in its constructor and destructor.
void Acquire();
void Release();

// Whether the calling thread is the message thread (creating the manager if needed).
bool IsMessageThread();

// Whether some thread serves the message loop now, so that posted updates get delivered.
bool IsLoopServed();

// Held by whoever runs the library's message loop, for as long as it runs it.
class ScopedLoopService
{
public:
    ScopedLoopService();
    ~ScopedLoopService();
    ScopedLoopService(const ScopedLoopService&) = delete;
    ScopedLoopService& operator=(const ScopedLoopService&) = delete;
};

} // namespace LibraryMessageManager

} // namespace Quindel::Processor
