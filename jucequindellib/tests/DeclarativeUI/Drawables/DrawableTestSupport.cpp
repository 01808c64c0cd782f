/*
 * Gives the drawable tests their context, parsed elements, images and exception texts. Message and
 * Location cut the same thrown text on either side of its last opening parenthesis, so both depend
 * on the place being written there.
 */
#include "DrawableTestSupport.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
DrawableTest::DrawableTest()
{
    mEnvironment.AddLookAndFeelFonts();
    mContext.mNumericConstants = {{"PW", 100.0}, {"GAP", 4.0}};
    mContext.mTextConstants = {{"$LABEL", "Cutoff"}};
}

const Ground::XmlNode& DrawableTest::Parse(const std::string& element)
{
    // The vector holds pointers, so its growth does not move the documents and earlier references
    // stay valid.
    mDocuments.push_back(std::make_unique<JuceQuindelLib::Testing::ParsedXml>(element));
    return *mDocuments.back()->Root();
}

std::unique_ptr<ADrawable> DrawableTest::Read(const std::string& element, int width, int height, bool skipBounds)
{
    auto drawable = std::make_unique<ADrawable>("d1");
    drawable->SetParentBounds(width, height);
    ADrawable::GetDrawableAttribute(Parse(element), *drawable, mContext, skipBounds);
    return drawable;
}

juce::Image Paint(IDrawable& drawable)
{
    // The image starts cleared, so a non-zero alpha in Painted means that Draw touched the pixel.
    juce::Image image(juce::Image::ARGB, drawable.GetParentWidth(), drawable.GetParentHeight(), true);
    juce::Graphics g(image);
    drawable.Draw(g);
    return image;
}

std::string Message(const std::function<void()>& action)
{
    const std::string text = JuceQuindelLib::Testing::ThrownText(action);
    const auto open = text.rfind('(');
    return open == std::string::npos ? text : text.substr(0, open);
}

std::string Location(const std::function<void()>& action)
{
    const std::string text = JuceQuindelLib::Testing::ThrownText(action);
    const auto open = text.rfind('(');
    const auto line = text.rfind("::Line ");
    return open == std::string::npos || line == std::string::npos ? text : text.substr(open + 1, line - open - 1);
}

bool Painted(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y).getAlpha() != 0;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
