#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/NormalizedValues.h"
#include "DeclarativeUI/Components/SmartChildRecord.h"
#include "DeclarativeUI/Drawables/ADrawable.h"
#include "DeclarativeUI/Signals/Signals.h"
#include "DeclarativeUI/Signals/Slots.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
struct OpenGLRoot;

// The base of every component a description builds: a JUCE component with
// its own drawable, named signals and slots, owned named children whose
// bounds follow its size, listeners, named images and a fixed set of
// operations the builder, the behaviour objects and the widgets call.
// The base order matters: the actions cast between these four.
class SmartComponent : public juce::Component, public ADrawable, public Slots, public Signals
{
public:
    explicit SmartComponent(const std::string& name);
    ~SmartComponent() override;

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void setVisible(bool shouldBeVisible) override;
    void enablementChanged() override;
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void moved() override;
    std::string GetSignalsOwnerName() const override;

    // The builder's hooks: after the element's children, after the whole
    // description, and last of all.
    virtual void UpdateAfterChildrenLoading() {}
    virtual void InitAfterAllGUILoaded(SmartComponent* root) {}
    virtual void InitAsynchronouslyAtTheEnd() {}
    virtual void PaintContent(juce::Graphics& g);
    virtual void PaintOverChildrenContent(juce::Graphics& g) {}
    virtual void RenderOpenGL();
    virtual void OpenGLContextCreated();
    virtual void OpenGLContextClosing();
    virtual void UpdateOpenGLRoot();
    virtual void UpdateDrawablesBounds();
    virtual void ResizeChildren();
    virtual void SetIsResizing(bool isResizing);
    virtual void SetSkin(const std::string& skin);
    virtual void UpdateSkin();
    // The name is not used; the folder becomes the image cache's resolution.
    virtual void SetResolution(const std::string& name, const std::string& folder);
    virtual void SetHeight(int height);
    virtual void SetWidth(int width);
    virtual int GetMaxHeight() { return INT_MAX; }
    // A hook for a change of the named colours.
    virtual void UpdateOnColorChanged() {}
    virtual void OpenComponent(const std::string& text);
    virtual void CloseComponent(const std::string& text);
    virtual void OpenOrClose(int value);
    virtual void CloseOrOpen(int value);
    virtual bool ShouldSaveBounds();
    virtual void SetShouldSaveBounds(bool shouldSave);
    virtual void SetSizeFromImage(const std::string& attributeName);
    virtual std::map<std::string, std::string> GetProperties();
    virtual bool SetProperties(const std::map<std::string, std::string>& properties);

    // Reads the attributes common to every built component, in their fixed
    // order: bounds (with the layout macros bound in a private copy of the
    // context), images, colours, flags, the own drawable and the "graphics"
    // drawables. The component is already a JUCE child of its parent but not
    // yet registered with it. Every failure throws CException.
    static void GetSmartComponentAttribute(const Ground::XmlNode& element, SmartComponent& component,
                                           const UIBuildContext& context);

    // Listeners: not owned, each once, told in pointer order.
    void AddListener(ISmartComponentListener* listener);
    void RemoveListener(ISmartComponentListener* listener);

    // Registers a child that is already a JUCE child of this component and
    // takes ownership of it.
    void AddSmartChild(SmartComponent* child);
    void ClearSmartChildren();
    SmartComponent* GetChild(const std::string& name, bool recursive, int depth = 0);
    SmartComponent* GetChildAt(unsigned index);
    unsigned GetChildCount() const;
    SmartComponent* GetLastAddedChild();
    // Replaces the stored fractions of the child; its bounds stay.
    void SetChildRelativeBounds(SmartComponent* child, int x, int y, int width, int height);

    // Named images, held by path in the image cache.
    bool SetImage(const std::string& attributeName, const std::string& path);
    bool SetImageStrip(const std::string& attributeName, const std::string& path, unsigned frameCount);
    juce::Image* GetImage(const std::string& attributeName);
    juce::Image GetImageFromStrip(const std::string& attributeName, int frameNumber);
    bool GetImageSize(const std::string& attributeName, int& width, int& height);
    juce::Image* GetBackgroundImage();
    juce::Image* GetBackgroundImageHover();
    bool SetBackgroundImage(const std::string& path);
    bool SetBackgroundImageHover(const std::string& path);
    // Drawn after the own drawable, in order; owned from here.
    void AddDrawable(std::unique_ptr<IDrawable> drawable);

    // While drawn as image, paint shows the snapshot taken when it was set.
    // A component whose snapshot would pass the image bound is not drawn as
    // image.
    void SetDrawAsImage(bool drawAsImage);
    bool IsDrawnAsImage() const;
    // Every call starts a fresh, cleared buffer that PaintContent then draws
    // alone, until it is released. Beyond the image bound there is none and
    // GetBufferGraphics gives null.
    void CreateBufferImage();
    juce::Graphics* GetBufferGraphics();
    void ReleaseBufferImage();
    // The shadow is drawn while the image JUCE draws it through, the whole
    // component's at the display's scale, fits the image bound.
    void SetDropShadow(bool dropShadow);

    void SetHoverColour(juce::Colour colour);
    juce::Colour& GetHoverColour();
    void SetForegroundColour(juce::Colour colour);
    juce::Colour GetForegroundColour() const;
    void SetDisableColour(juce::Colour colour) { mDisableColour = colour; }
    void SetUrl(const std::string& url);
    void SetUsesOpenGL(bool usesOpenGL);
    void SetCheckBounds(bool checkBounds);
    bool GetCheckBounds() const;
    void SetClickOnMouseDown(bool clickOnMouseDown);
    bool IsClickOnMouseDown() const { return mClickOnMouseDown; }
    // Components that test their images' pixels do so only while the alpha
    // hit test is on, counting the pixels whose alpha reaches the threshold.
    void SetAlphaHitTest(bool enabled) { mAlphaHitTest = enabled; }
    void SetAlphaHitTestThreshold(float threshold) { mAlphaHitTestThreshold = threshold; }
    bool IsAlphaHitTest() const { return mAlphaHitTest; }
    float GetAlphaHitTestThreshold() const { return mAlphaHitTestThreshold; }
    bool IsVisibleRequested() const;
    std::string GetPositionDescription(int x, int y) const;
    // Tells the listeners, then the visible registered children, recursively.
    void NotifyVisibilityChanged(bool showing);

protected:
    // Calls every listener of a copy of the set that is still registered
    // when its turn comes, so a callback may add or remove listeners.
    template <typename Call>
    void ForEachListener(Call call);
    // The default drawing with the hover and pressed states given.
    void PaintDefaultContent(juce::Graphics& g, bool hovered, bool pressed);
    // The drop shadow set or taken off for the current size.
    void UpdateDropShadow();

    bool mDrawAsImage = false;
    bool mParentDrawsAsImage = false;
    juce::Image mSnapshot;
    juce::Colour mDisableColour{0xD4555555};
    juce::Colour mForegroundColour = Ground::kNoColour;
    juce::Colour mHoverColour;
    std::string mUrl;
    bool mCheckBounds = true;
    bool mShouldSaveBounds = true;
    bool mUsesOpenGL = false;
    bool mVisibleRequested = true;
    juce::DropShadowEffect mDropShadow;
    bool mDropShadowWanted = false;
    std::vector<std::pair<std::string, std::string>> mImages;
    std::unique_ptr<juce::Image> mBufferImage;
    std::unique_ptr<juce::Graphics> mBufferGraphics;
    std::vector<std::unique_ptr<IDrawable>> mDrawables;
    bool mClickOnMouseDown = false;
    bool mAlphaHitTest = true;
    float mAlphaHitTestThreshold = 64.0f / 255.0f;
    std::set<ISmartComponentListener*> mListeners;
    std::vector<SmartChildRecord> mChildren;
    OpenGLRoot* mOpenGLRoot = nullptr;
    bool mIsResizing = true;
    std::string mLastChildName;

    Signal<void(const std::string&)> mComponentChanged;
    Signal<void(const std::string&)> mMouseDownSignal;
    Signal<void()> mMouseDownVoid;
    Signal<void()> mMouseUpVoid;
    Signal<void()> mIsVisible;
    Signal<void()> mIsNotVisible;
    Signal<void(int)> mHeightChanged;
    Signal<void(int)> mWidthChanged;
    Signal<void(int)> mComponentDraggedY;

private:
    void RegisterSignals();
    void RegisterSlots();
    void LogMouseEvent(const char* verb, const juce::MouseEvent& event) const;
    SmartComponent* GetParentSmartComponent() const;
    std::pair<std::string, std::string>* FindImageEntry(const std::string& attributeName);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SmartComponent)
};

template <typename Call>
void SmartComponent::ForEachListener(Call call)
{
    const std::set<ISmartComponentListener*> listeners = mListeners;
    for (ISmartComponentListener* listener : listeners)
        if (mListeners.count(listener) != 0)
            call(*listener);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
