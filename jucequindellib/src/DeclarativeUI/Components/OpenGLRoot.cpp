/*
 * Turns a child's screen rectangle into one relative to the root, flipping y because OpenGL counts
 * from the bottom: in a root 600 high, a child 50 high at top 100 gets y 450.
 */
#include "DeclarativeUI/Components/OpenGLRoot.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
std::optional<OpenGLViewport> GetOpenGLViewport(const juce::Rectangle<int>& childOnScreen,
                                                const juce::Rectangle<int>& rootOnScreen)
{
    const int x = childOnScreen.getX() - rootOnScreen.getX();
    const int top = childOnScreen.getY() - rootOnScreen.getY();
    if (x > rootOnScreen.getWidth() || top > rootOnScreen.getHeight())
        return std::nullopt;
    return OpenGLViewport{x, rootOnScreen.getHeight() - childOnScreen.getHeight() - top, childOnScreen.getWidth(),
                          childOnScreen.getHeight()};
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
