#pragma once

#include <juce_opengl/juce_opengl.h>

#include <optional>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// What the component that owns the OpenGL context shares with its
// descendants; the component comes first, as the children read it.
struct OpenGLRoot
{
    juce::Component* mComponent = nullptr;
    juce::OpenGLContext mContext;
};

// A child's area in the root's OpenGL coordinates, counted from the bottom.
struct OpenGLViewport
{
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
};

// None when the child starts beyond the root's right or bottom edge, which
// ends the walk over the children.
std::optional<OpenGLViewport> GetOpenGLViewport(const juce::Rectangle<int>& childOnScreen,
                                                const juce::Rectangle<int>& rootOnScreen);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
