/*
 * Draws a knob from two image strips and restricts the area that reacts to the mouse. Create loads
 * both strips and sizes the component; entering and leaving switch mImageName, and PaintContent
 * uses that key with the current frame number to pick the picture. Colour overlays from MIDI
 * assignment and from a parent VoiceModulator are painted over the frame in its shape.
 */
#include "widgets/sliders/HoverableSlider.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "Midi/IMidiAssignmentManager.h"
#include "core/CException.h"
#include "widgets/buttons/ApplyViewControlledAttributes.h"
#include "widgets/buttons/BoundButtonSupport.h"
#include "widgets/sliders/VoiceModulator.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kHitRadius = "hit-radius";
constexpr const char* kHoverableSliderPlace = "widgets/HoverableSlider";
// Drawn with its own colours.
const juce::Colour kHoverableOpaque = juce::Colours::black;

void LoadStrip(HoverableSlider& slider, const char* key, const std::string& path, int frameCount)
{
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    if (!slider.SetImageStrip(key, path, static_cast<unsigned>(std::max(frameCount, 0))))
        throw CException("Can't find image strip " + path + " for slider " + slider.getName().toStdString(),
                         kHoverableSliderPlace, __LINE__);
}
} // namespace

HoverableSlider::HoverableSlider(const std::string& name, const SliderAttribute& attribute,
                                 IParameterControllerGenerator* generator, std::int32_t paramId)
    : Slider(name, attribute, generator, paramId)
{
}

std::unique_ptr<HoverableSlider> HoverableSlider::Create(const Ground::XmlNode& node, const std::string& name,
                                                         IMidiAssignmentManager* midiManager,
                                                         const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const SliderAttribute attribute = GetSliderAttribute(node, context);
    auto slider = std::make_unique<HoverableSlider>(name, attribute, context.mGenerator, parameters.mParamId);
    LoadStrip(*slider, kImageKey, attribute.mImagePath, attribute.mImageCount);
    ApplyViewControlledAttributes(node, name, context, parameters, slider.get());
    slider->InitMidiAssignables(midiManager, slider.get());

    const DeclarativeUI::AttributeReader reader(node, context, node.name());
    reader.Require(kHoverImageKey, kHoverableSliderPlace, __LINE__);
    // Both strips get the same frame count, so one frame number picks the matching picture in
    // either.
    LoadStrip(*slider, kHoverImageKey, reader.ReplacedText(kHoverImageKey), attribute.mImageCount);
    if (reader.Has(kHitRadius))
    {
        const float radius =
            reader.DrawingNumber(kHitRadius, reader.LeadingNumber(kHitRadius, 0.0), Ground::kDrawingSize, 0.0f);
        // A missing, zero or negative radius leaves the default of 1, which reaches to the
        // component's sides.
        if (radius > 0.0f)
            slider->mHitRadius = radius;
    }
    // The first frame of each strip decides the size: the component takes the wider one, and the
    // hover strip when they are equal.
    const bool normalWider =
        slider->GetStripFrame(kImageKey, 1).getWidth() > slider->GetStripFrame(kHoverImageKey, 1).getWidth();
    slider->SetSizeFromImage(normalWider ? kImageKey : kHoverImageKey);
    return slider;
}

void HoverableSlider::mouseEnter(const juce::MouseEvent&)
{
    mImageName = kHoverImageKey;
}

void HoverableSlider::mouseExit(const juce::MouseEvent&)
{
    mImageName = kImageKey;
}

bool HoverableSlider::hitTest(int x, int y)
{
    const float halfWidth = static_cast<float>(getWidth()) / 2.0f;
    const float dx = static_cast<float>(x) - halfWidth;
    const float dy = static_cast<float>(y) - static_cast<float>(getHeight()) / 2.0f;
    // mHitRadius scales the squared half width, so the reach grows with its square root: at a
    // width of 60 a value of 0.25 gives 30 * 30 * 0.25 = 225, a reach of 15 pixels. The height
    // only places the centre. Points exactly on the edge are outside.
    if (dx * dx + dy * dy >= halfWidth * halfWidth * mHitRadius)
        return false;
    // Points inside the reach still have to pass the base class's own test.
    return Slider::hitTest(x, y);
}

void HoverableSlider::PaintContent(juce::Graphics& g)
{
    const juce::Image frame = GetStripFrame(mImageName, GetStripFrameNumber());
    // Without a frame there is no shape to draw or to colour, so the overlays are skipped too.
    if (!frame.isValid())
        return;
    juce::Rectangle<int> area = getLocalBounds();
    if (mImageName == kImageKey)
    {
        const juce::Image hover = GetStripFrame(kHoverImageKey, GetStripFrameNumber());
        // Keeps the proportion between the strips when the component is resized. A normal frame 60
        // wide against a hover frame 80 wide gives 0.75, so in an 80 by 80 component it is drawn
        // 60 by 60 at (10, 10). An empty hover frame gives 1, which avoids a division by zero.
        const float scale =
            hover.getWidth() > 0 ? static_cast<float>(frame.getWidth()) / static_cast<float>(hover.getWidth()) : 1.0f;
        const float width = static_cast<float>(getWidth());
        const float height = static_cast<float>(getHeight());
        area = juce::Rectangle<float>(width * (1.0f - scale) / 2.0f, height * (1.0f - scale) / 2.0f, width * scale,
                                      height * scale)
                   .toNearestInt();
    }
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    look.DrawSliderImage(g, frame, area, kHoverableOpaque, false);
    // The overlay is drawn in the colour this call has set on g, so nothing may change the colour
    // in between.
    if (SetMidiOverlayColour(*this, g))
        look.DrawSliderImageInCurrentColour(g, frame, area);
    // A lit knob takes its override colour in the shape of its own frame.
    const juce::Colour lit = BackgroundOverrideColour();
    if (lit != Ground::kNoColour)
    {
        // Painted last, so the override colour lies over the MIDI overlay when both apply.
        g.setColour(lit);
        look.DrawSliderImageInCurrentColour(g, frame, area);
    }
}

juce::Colour HoverableSlider::BackgroundOverrideColour()
{
    // The voice modulator holds the override colours of the children it lights.
    if (auto* modulator = dynamic_cast<VoiceModulator*>(getParentComponent()))
        return modulator->GetOverrideColourOf(*this);
    return Ground::kNoColour;
}
} // namespace Quindel::JuceQuindelLib
