#include "Converters/Corrin/QuindelPresetFormat.h"

#include <stdexcept>

namespace Quindel::QuindelPresetFormat
{
std::string ReadTag(juce::InputStream& input)
{
    std::string tag;
    char c = 0;
    while (input.read(&c, 1) == 1 && c != 0)
        tag += c;
    return tag;
}

int ReadXmlLength(juce::InputStream& input, const juce::File& file)
{
    const int length = input.readInt();
    const juce::int64 left = input.getTotalLength() - input.getPosition();
    if (length < 0 || length > left)
        throw std::runtime_error("Invalid XML length " + std::to_string(length) + " in " +
                                 file.getFullPathName().toStdString() + " (" + std::to_string(left) + " bytes left)");
    return length;
}

bool IsSkippedByScan(const juce::File& file)
{
    juce::FileInputStream input(file);
    if (!input.openedOk())
        throw std::runtime_error("Cannot open " + file.getFullPathName().toStdString());
    if (ReadTag(input) == kXmlTag)
        input.skipNextBytes(ReadXmlLength(input, file));
    return ReadTag(input) == kDataTag && (input.readInt() & kSkippedByScanFlag) != 0;
}
} // namespace Quindel::QuindelPresetFormat
