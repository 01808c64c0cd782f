#pragma once

#include "Conversion/Riff/IBInputStreamWrapper.h"
#include "Conversion/Riff/JuceInputAdapter.h"

#include <memory>

namespace Quindel
{
// Reads a packed container's content from a borrowed source: through a zlib
// decompressor when compressed, else unchanged. The second flag has no effect.
class CryZipInputStream : public JuceInputAdapter
{
public:
    CryZipInputStream(Platform::IBStream& source, bool compressed, bool secondFlag);
    ~CryZipInputStream() override;

protected:
    juce::InputStream& GetInput() override { return *mCurrent; }

private:
    std::unique_ptr<IBInputStreamWrapper> mWrapper;
    std::unique_ptr<juce::GZIPDecompressorInputStream> mDecompressor;
    juce::InputStream* mCurrent;
};
} // namespace Quindel
