/*
 * Paints components into in-memory images and reads pixels back to check what is drawn, in which
 * order, and what stands in for normal painting. A probe subclass counts its paint calls and sets
 * the hover state, so no real mouse or window is needed. Further tests check the size bounds on
 * images made from a component, and the path of a skin change through components and drawables.
 * The image manager is a singleton holding skin and resolution, so the fixture kills it after each
 * test.
 */
#include "DeclarativeUI/Components/SmartComponent.h"

#include "DeclarativeUI/Components/ComponentImages.h"
#include "ImageFixtures.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "Resources/Resources.h"
#include "SmartComponentTestSupport.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Testing::AddChild;

// Counts the content painting and paints with a chosen hover state.
class PaintProbe : public SmartComponent
{
public:
    using SmartComponent::SmartComponent;

    // The count goes up before painting, so zero means that the component's content was not asked
    // for at all. Hover comes from the field, not from the mouse.
    void PaintContent(juce::Graphics& g) override
    {
        ++mContentPaints;
        PaintDefaultContent(g, mHovered, false);
    }
    // Counts only and draws nothing, so it cannot alter a pixel under test.
    void PaintOverChildrenContent(juce::Graphics& g) override { ++mOverChildrenPaints; }

    bool mHovered = false;
    int mContentPaints = 0;
    int mOverChildrenPaints = 0;
};

// The image starts cleared, so a pixel that nothing painted has alpha 0. Several tests rely on
// this to tell "not drawn" from "drawn in some colour".
juce::Image Paint(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
    return image;
}

class SmartComponentPaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each image is one flat colour, so a single pixel tells which of them was drawn.
        Testing::WritePng(mTemp / "img/bg.png", 4, 4, juce::Colours::red);
        Testing::WritePng(mTemp / "img/hover.png", 4, 4, juce::Colours::lime);
        CSingleton<Resources>::GetInstance()->AddNewResourcesPath(mTemp.Path() + "/");
        mComponent.setSize(20, 10);
    }
    // Without this, a skin or resolution set by one test would still be in force in the next.
    void TearDown() override { CSingleton<QuindelImageManager>::Kill(); }

    Quindel::Testing::TempFolder mTemp;
    PaintProbe mComponent{"c"};
};

TEST_F(SmartComponentPaintTest, HoverImageReplacesTheBackgroundImageWhileHovered)
{
    // Loading is asserted, since the pixel checks would mean nothing if an image were missing.
    ASSERT_TRUE(mComponent.SetImage("bg-image", "img/bg.png"));
    ASSERT_TRUE(mComponent.SetBackgroundImageHover("img/hover.png"));
    EXPECT_EQ(Paint(mComponent).getPixelAt(10, 5), juce::Colours::red);
    mComponent.mHovered = true;
    EXPECT_EQ(Paint(mComponent).getPixelAt(10, 5), juce::Colours::lime);
}

TEST_F(SmartComponentPaintTest, HoverColourReplacesTheBackgroundColourWhileHovered)
{
    mComponent.SetBackgroundColour(juce::Colours::blue);
    mComponent.SetHoverColour(juce::Colours::yellow);
    EXPECT_EQ(Paint(mComponent).getPixelAt(3, 3), juce::Colours::blue);
    mComponent.mHovered = true;
    EXPECT_EQ(Paint(mComponent).getPixelAt(3, 3), juce::Colours::yellow);
}

TEST_F(SmartComponentPaintTest, ForegroundVeilCoversImagesTextAndDrawables)
{
    // Image, text and an extra drawable are stacked up first, so the veil has something of each
    // kind to cover.
    ASSERT_TRUE(mComponent.SetImage("bg-image", "img/bg.png"));
    mComponent.SetText("WWWW");
    mComponent.SetTextColour(juce::Colours::white);
    auto extra = std::make_unique<ADrawable>("extra");
    // The drawable gets the component's own size of 20 x 10.
    extra->SetParentBounds(20, 10);
    extra->SetBackgroundColour(juce::Colours::lime);
    mComponent.AddDrawable(std::move(extra));
    const juce::Image unveiled = Paint(mComponent);
    // Makes sure that the blue found later comes from the veil.
    EXPECT_NE(unveiled.getPixelAt(10, 5), juce::Colours::blue);

    mComponent.SetForegroundColour(juce::Colours::blue);
    const juce::Image veiled = Paint(mComponent);
    // All 200 pixels must match exactly, so not even a soft text edge may show through. The
    // assertion ends the test at the first mismatch.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(veiled.getPixelAt(x, y), juce::Colours::blue) << x << "," << y;
}

TEST_F(SmartComponentPaintTest, SnapshotIsDrawnAloneWhileDrawnAsImage)
{
    mComponent.SetBackgroundColour(juce::Colours::red);
    auto* child = new PaintProbe("child");
    child->setBounds(0, 0, 5, 5);
    // A child is added twice: to the JUCE parent, which paints it, and to the smart children,
    // through which component-wide settings such as this one travel down.
    mComponent.addAndMakeVisible(child);
    mComponent.AddSmartChild(child);

    // The snapshot is taken here, while the background is still red.
    mComponent.SetDrawAsImage(true);
    EXPECT_TRUE(mComponent.IsDrawnAsImage());
    // The change to blue must stay invisible: red below proves that the old picture is drawn and
    // not the current state.
    mComponent.SetBackgroundColour(juce::Colours::blue);
    // Taking the snapshot may itself paint the contents, so the counters restart before the paint
    // that is measured.
    mComponent.mContentPaints = 0;
    mComponent.mOverChildrenPaints = 0;
    child->mContentPaints = 0;
    const juce::Image whileSnapshotted = Paint(mComponent);
    EXPECT_EQ(whileSnapshotted.getPixelAt(10, 5), juce::Colours::red);
    EXPECT_EQ(mComponent.mContentPaints, 0);
    EXPECT_EQ(mComponent.mOverChildrenPaints, 0);
    EXPECT_EQ(child->mContentPaints, 0);
    // The mode has been handed on to the registered child.
    EXPECT_TRUE(child->IsDrawnAsImage());

    // Leaving the mode brings back live painting: the new blue appears, and component and child
    // each paint exactly once.
    mComponent.SetDrawAsImage(false);
    EXPECT_EQ(Paint(mComponent).getPixelAt(10, 5), juce::Colours::blue);
    EXPECT_EQ(mComponent.mContentPaints, 1);
    EXPECT_EQ(child->mContentPaints, 1);
}

TEST_F(SmartComponentPaintTest, BufferImageIsDrawnAloneAndStartsClearedEachTime)
{
    mComponent.SetBackgroundColour(juce::Colours::red);
    juce::Graphics* buffer = mComponent.GetBufferGraphics();
    ASSERT_NE(buffer, nullptr);
    // Lime differs from the red background, so the pixel shows that the buffer replaces the
    // component's own painting.
    buffer->fillAll(juce::Colours::lime);
    EXPECT_EQ(Paint(mComponent).getPixelAt(10, 5), juce::Colours::lime);

    // Asking again discards the lime. Alpha 0 also proves that the red background is not painted
    // beneath an empty buffer.
    mComponent.GetBufferGraphics();
    EXPECT_EQ(Paint(mComponent).getPixelAt(10, 5).getAlpha(), 0) << "a fresh, cleared buffer";

    // After the release the component paints itself again.
    mComponent.ReleaseBufferImage();
    EXPECT_EQ(Paint(mComponent).getPixelAt(10, 5), juce::Colours::red);
}

struct ComponentImageCase
{
    const char* mName;
    // Makes the component's image, painting its parent as needed; true when
    // the image was made.
    std::function<bool(PaintProbe&, juce::Component&)> mMake;
};

// A component size and whether an image of it is expected to be made.
struct ComponentSize
{
    int mWidth;
    int mHeight;
    bool mWithinBound;
};

// A component can be far larger than image memory holds: the snapshot of
// "draw as image", the offscreen buffer, the buffered-to-image painting and
// the image JUCE draws a drop shadow through are made within the skin
// bitmaps' bound (256 MiB of pixels) only; beyond it the component paints
// itself (without its shadow). Each paints red where its parent shows it.
TEST_F(SmartComponentPaintTest, NoImageOfAComponentPassesTheImageBound)
{
    // Only the parent's 40 x 40 pixels are rendered, so checking a huge component costs no huge
    // image here.
    const auto paintParent = [](juce::Component& parent) { return parent.createComponentSnapshot({0, 0, 40, 40}); };
    const std::vector<ComponentImageCase> cases = {
        {"drawn as image",
         [](PaintProbe& component, juce::Component&)
         {
             component.SetDrawAsImage(true);
             return component.IsDrawnAsImage();
         }},
        {"offscreen buffer",
         [](PaintProbe& component, juce::Component&)
         {
             // Null means that the buffer was refused. A granted one is filled red, because it is
             // drawn instead of the component and the pixel check below expects red either way.
             juce::Graphics* buffer = component.GetBufferGraphics();
             if (buffer != nullptr)
                 buffer->fillAll(juce::Colours::red);
             return buffer != nullptr;
         }},
        {"buffered to image",
         [&paintParent](PaintProbe& component, juce::Component& parent)
         {
             // Two paints tell the cases apart: with a buffered image the content is painted once,
             // without one it is painted both times and the count is 2.
             SetBufferedToBoundedImage(component, true);
             component.mContentPaints = 0;
             paintParent(parent);
             paintParent(parent);
             // The buffered image is painted once, then only drawn.
             return component.mContentPaints == 1;
         }},
        {"drop shadow",
         [](PaintProbe& component, juce::Component&)
         {
             // The effect is the shadow's drawing step in JUCE, so a null effect means no shadow.
             component.SetDropShadow(true);
             return component.getComponentEffect() != nullptr;
         }},
    };
    // 1,048,576 x 64 pixels are the bound exactly.
    const ComponentSize sizes[] = {{20, 10, true}, {1 << 20, 65, false}, {1 << 20, 1 << 20, false}};
    // At 4 bytes a pixel, 1,048,576 x 64 takes 256 MiB, so 65 rows are one too many. The last size
    // has 2^40 pixels, a count that wraps to 0 in 32 bits, so it also catches a bound check done
    // in too narrow a type.
    for (const ComponentImageCase& c : cases)
        for (const ComponentSize& size : sizes)
        {
            const std::string name =
                std::string(c.mName) + " of " + std::to_string(size.mWidth) + " x " + std::to_string(size.mHeight);
            // Parent and component are new on each pass, so no image or effect carries over from
            // the case before.
            juce::Component parent;
            parent.setSize(40, 40);
            PaintProbe component("big");
            component.setSize(size.mWidth, size.mHeight);
            component.SetBackgroundColour(juce::Colours::red);
            parent.addAndMakeVisible(component);
            EXPECT_EQ(c.mMake(component, parent), size.mWithinBound) << name;
            // Red is expected within and beyond the bound: refusing the image must not leave the
            // component blank.
            EXPECT_EQ(paintParent(parent).getPixelAt(5, 5), juce::Colours::red) << name;
        }
    // The shadow follows the size.
    PaintProbe shadowed("shadowed");
    // Switched on before the component has a size; the effect then has to be decided again on each
    // resize.
    shadowed.SetDropShadow(true);
    for (const ComponentSize& size : sizes)
    {
        shadowed.setSize(size.mWidth, size.mHeight);
        EXPECT_EQ(shadowed.getComponentEffect() != nullptr, size.mWithinBound) << size.mWidth << " x " << size.mHeight;
    }
    // Back within the bound the shadow returns, so the request for it was kept while the effect
    // was gone.
    shadowed.setSize(20, 10);
    EXPECT_NE(shadowed.getComponentEffect(), nullptr);
}

// A component's size and the size its drag picture must have.
struct DragImageSize
{
    int mWidth;
    int mHeight;
    int mImageWidth;
    int mImageHeight;
};

// A drag picture of a component is its snapshot, scaled down as a whole so
// that no side passes 2048 pixels, and at least one pixel each side.
TEST_F(SmartComponentPaintTest, ADragPictureIsTheSnapshotScaledDownToItsBound)
{
    // One factor serves both sides: 4096 x 1024 is halved to 2048 x 512. For 3 x 1,048,576 the
    // factor is 1/512, which would leave the width below one pixel, so it is raised to 1. The
    // first two sizes fit and stay as they are; small ones are not enlarged.
    const DragImageSize sizes[] = {{20, 10, 20, 10},
                                   {2048, 2048, 2048, 2048},
                                   {4096, 1024, 2048, 512},
                                   {1 << 20, 1, 2048, 1},
                                   {3, 1 << 20, 1, 2048}};
    for (const DragImageSize& size : sizes)
    {
        const std::string name = std::to_string(size.mWidth) + " x " + std::to_string(size.mHeight);
        PaintProbe component("dragged");
        component.setSize(size.mWidth, size.mHeight);
        component.SetBackgroundColour(juce::Colours::red);
        const juce::Image image = ComponentDragImage(component);
        EXPECT_EQ(image.getWidth(), size.mImageWidth) << name;
        EXPECT_EQ(image.getHeight(), size.mImageHeight) << name;
        // Pictures one pixel thick are checked by their size alone.
        if (size.mImageWidth > 1 && size.mImageHeight > 1)
        {
            EXPECT_EQ(image.getPixelAt(size.mImageWidth / 2, size.mImageHeight / 2), juce::Colours::red) << name;
        }
    }
    // At 20 x 10 no scaling applies, so the picture has to equal a plain snapshot pixel for pixel.
    // The text gives it more than one flat colour to compare.
    PaintProbe small("small");
    small.setSize(20, 10);
    small.SetText("ab");
    small.SetTextColour(juce::Colours::white);
    const juce::Image picture = ComponentDragImage(small);
    const juce::Image snapshot = small.createComponentSnapshot(small.getLocalBounds());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(picture.getPixelAt(x, y), snapshot.getPixelAt(x, y)) << x << "," << y;
}

TEST_F(SmartComponentPaintTest, SvgBackgroundIsDrawnCentredInTheTextColour)
{
    Quindel::Testing::WriteFile(mTemp / "img/square.svg",
                                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#000000\"/></svg>");
    ASSERT_TRUE(mComponent.SetImage("bg-image", "img/square.svg"));
    // The file fills its square with black, so lime in the result shows that the drawing is
    // recoloured.
    mComponent.SetTextColour(juce::Colours::lime);
    const juce::Image painted = Paint(mComponent);
    // A 10 x 10 drawing in a 20 x 10 component: centred, 5 pixels each side.
    EXPECT_EQ(painted.getPixelAt(10, 5), juce::Colours::lime);
    // The drawing covers x from 5 to 14; 2 and 17 lie in the margins, which stay transparent as no
    // background colour is set.
    EXPECT_EQ(painted.getPixelAt(2, 5).getAlpha(), 0);
    EXPECT_EQ(painted.getPixelAt(17, 5).getAlpha(), 0);
}

// Records the skin updates it receives, through the virtual table.
class SkinProbe : public SmartComponent
{
public:
    SkinProbe(const std::string& name, Testing::Journal journal) : SmartComponent(name), mJournal(std::move(journal)) {}
    // Records before calling the base, which passes the skin on. The journal thus lists a parent
    // ahead of its children.
    void UpdateSkin() override
    {
        mJournal->push_back("UpdateSkin " + getName().toStdString());
        SmartComponent::UpdateSkin();
    }

private:
    Testing::Journal mJournal;
};

// An extra drawable that records the skins it is given.
class SkinRecorder : public IDrawable
{
public:
    SkinRecorder(Testing::Journal journal) : IDrawable("recorder"), mJournal(std::move(journal)) {}
    void Draw(juce::Graphics&) override {}
    void UpdateSkin(const std::string& skin) override { mJournal->push_back("drawable skin " + skin); }

private:
    Testing::Journal mJournal;
};

// Builds root, child and grandchild, with a recording drawable on the child, and checks the order
// of the walk.
TEST_F(SmartComponentPaintTest, SkinTravelsDownTheRegisteredTree)
{
    auto journal = std::make_shared<std::vector<std::string>>();
    SkinProbe root("root", journal);
    root.setSize(10, 10);
    auto* child = new SkinProbe("child", journal);
    root.addAndMakeVisible(child);
    root.AddSmartChild(child);
    auto* grandchild = new SkinProbe("grandchild", journal);
    child->addAndMakeVisible(grandchild);
    child->AddSmartChild(grandchild);
    child->AddDrawable(std::make_unique<SkinRecorder>(journal));

    // One call on the root sets the skin in the shared image manager and then walks the tree. Each
    // component comes before its contents, and the child's drawable comes before the grandchild.
    root.SetSkin("dark");
    EXPECT_EQ(CSingleton<QuindelImageManager>::GetInstance()->GetSkin(), "dark");
    EXPECT_EQ(*journal, (std::vector<std::string>{"UpdateSkin root", "UpdateSkin child", "drawable skin dark",
                                                  "UpdateSkin grandchild"}));
    journal->clear();
    // The second argument is the one the image manager reports back.
    root.SetResolution("big", "2x");
    EXPECT_EQ(CSingleton<QuindelImageManager>::GetInstance()->GetResolution(), "2x");
    EXPECT_TRUE(journal->empty()) << "a resolution change only repaints";
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
