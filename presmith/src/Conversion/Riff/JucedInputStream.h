#pragma once

#include "Conversion/Riff/JuceInputAdapter.h"

#include <memory>

namespace Quindel
{
// A read-only IBStream over a JUCE input stream, borrowed or owned (then
// destroyed with the adapter). Construction rewinds the stream.
class JucedInputStream : public JuceInputAdapter
{
public:
    explicit JucedInputStream(juce::InputStream& stream);
    explicit JucedInputStream(std::unique_ptr<juce::InputStream> stream);
    ~JucedInputStream() override = default;

protected:
    juce::InputStream& GetInput() override { return mStream; }

private:
    std::unique_ptr<juce::InputStream> mOwned;
    juce::InputStream& mStream;
};
} // namespace Quindel
