#include "Conversion/Riff/JucedFileInputStream.h"

namespace Quindel
{
JucedFileInputStream::JucedFileInputStream(const juce::File& file)
    : JucedInputStream(new juce::FileInputStream(file), true)
{
}
} // namespace Quindel
