/*
 * Walks the tree of child components to render through OpenGL and to pass on the creation and
 * closing of the context. Children of another type are skipped together with all that lies below
 * them. Rendering depends on mOpenGLRoot, which a component copies from its parent, so a parent
 * must have its root before its children are updated.
 */
#include "DeclarativeUI/Components/OpenGLRoot.h"
#include "DeclarativeUI/Components/SmartComponent.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
void SmartComponent::RenderOpenGL()
{
    if (!isShowing())
        return;
    for (int i = 0; i < getNumChildComponents(); ++i)
    {
        auto* child = dynamic_cast<SmartComponent*>(getChildComponent(i));
        if (child == nullptr)
            continue;
        if (mOpenGLRoot == nullptr)
            return;
        if (child->mUsesOpenGL)
        {
            const juce::Component* root = mOpenGLRoot->mComponent;
            if (root == nullptr)
                return;
            // Both rectangles are in screen coordinates, so how deeply the child is nested below
            // the root does not matter.
            const auto viewport = GetOpenGLViewport(child->getScreenBounds(), root->getScreenBounds());
            if (!viewport)
                return;
            juce::gl::glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            juce::gl::glViewport(viewport->mX, viewport->mY, viewport->mWidth, viewport->mHeight);
        }
        // Children that don't use OpenGL are entered too, since one of their own children may use
        // it.
        child->RenderOpenGL();
    }
}

void SmartComponent::OpenGLContextCreated()
{
    for (int i = 0; i < getNumChildComponents(); ++i)
        if (auto* child = dynamic_cast<SmartComponent*>(getChildComponent(i)))
            child->OpenGLContextCreated();
}

void SmartComponent::OpenGLContextClosing()
{
    for (int i = 0; i < getNumChildComponents(); ++i)
        if (auto* child = dynamic_cast<SmartComponent*>(getChildComponent(i)))
            child->OpenGLContextClosing();
}

void SmartComponent::UpdateOpenGLRoot()
{
    if (SmartComponent* parent = GetParentSmartComponent())
        mOpenGLRoot = parent->mOpenGLRoot;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
