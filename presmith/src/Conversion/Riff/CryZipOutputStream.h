#pragma once

#include "Conversion/Riff/IBOutputStreamWrapper.h"
#include "Conversion/Riff/JuceOutputAdapter.h"

#include <memory>

namespace Quindel
{
// Writes a packed container's content to a borrowed target: through a zlib
// compressor when compressed, else unchanged. A compressed stream is complete
// in the target only once this object is destroyed. The second flag has no
// effect.
class CryZipOutputStream : public JuceOutputAdapter
{
public:
    CryZipOutputStream(Platform::IBStream& target, bool compressed, bool secondFlag);
    ~CryZipOutputStream() override;

protected:
    juce::OutputStream& GetOutput() override { return *mCurrent; }

private:
    std::unique_ptr<IBOutputStreamWrapper> mWrapper;
    std::unique_ptr<juce::GZIPCompressorOutputStream> mCompressor;
    juce::OutputStream* mCurrent;
};
} // namespace Quindel
