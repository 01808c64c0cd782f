#pragma once

namespace Quindel::Processor
{
// Held by every processor of the library. When the last one goes, the
// library's own JUCE message manager is deleted, so the next processor starts
// with a fresh one; a manager still in use by another processor is never
// deleted.
class MessageManagerLease
{
public:
    MessageManagerLease();
    ~MessageManagerLease();
    MessageManagerLease(const MessageManagerLease&) = delete;
    MessageManagerLease& operator=(const MessageManagerLease&) = delete;

    // Processors of this library alive now.
    static int HolderCount();
};
} // namespace Quindel::Processor
