#include "Conversion/Riff/JucedFileInputStream.h"

namespace Quindel
{
JucedFileInputStream::JucedFileInputStream(const juce::File& file)
    : JucedInputStream(std::make_unique<juce::FileInputStream>(file))
{
}
} // namespace Quindel
