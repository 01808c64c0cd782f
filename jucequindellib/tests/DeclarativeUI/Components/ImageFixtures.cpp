/*
 * Writes PNG files for image tests, throwing when the file can't be opened or encoded.
 */
#include "ImageFixtures.h"

#include <stdexcept>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
void WriteImage(const std::string& path, const juce::Image& image)
{
    const juce::File file{juce::String(path)};
    file.getParentDirectory().createDirectory();
    // juce::FileOutputStream appends to an existing file, so an old image has to go first.
    file.deleteFile();
    juce::FileOutputStream stream(file);
    if (!stream.openedOk() || !juce::PNGImageFormat().writeImageToStream(image, stream))
        throw std::runtime_error("cannot write " + path);
}

void WritePng(const std::string& path, int width, int height, juce::Colour colour)
{
    // The pixels start uninitialised (false) because clear fills them all.
    juce::Image image(juce::Image::ARGB, width, height, false);
    image.clear(image.getBounds(), colour);
    WriteImage(path, image);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
