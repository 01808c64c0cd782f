/*
 * Turns a horizontal drag into a value relative to the press point and draws a cursor at the
 * matching place. The mouse handlers only write the parameter; OnParameterChanged then shows the
 * cursor and starts the timer that hides it. mouseDrag and PaintContent use the same travel and
 * centre, so the drawn cursor matches the drag.
 */
#include "widgets/sliders/Ribbon.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TruncatedInt.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "core/CException.h"
#include "widgets/buttons/BoundButtonSupport.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kRibbonCreatePlace = "Quindel::JuceQuindelLib::Ribbon::Create";
constexpr float kCentreValue = 0.5f;
} // namespace

Ribbon::Ribbon(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId)
    : SmartComponent(name), IViewControlled(generator, paramId, this)
{
}

Ribbon::~Ribbon()
{
    // No callback may reach a ribbon that is being destroyed.
    stopTimer();
}

std::unique_ptr<Ribbon> Ribbon::Create(const Ground::XmlNode& node, const std::string& name,
                                       const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, node.name(),
                                                DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    reader.Require(kImage, kRibbonCreatePlace, __LINE__);
    const std::string path = reader.ReplacedText(kImage);
    auto ribbon = std::make_unique<Ribbon>(name, context.mGenerator, parameters.mParamId);
    // An empty path is accepted: such a ribbon has no travel, so it writes and draws nothing.
    if (!path.empty() && !ribbon->SetImage(kImage, path))
        throw CException("Can't find image " + path + " for ribbon " + name, kRibbonCreatePlace, __LINE__);
    return ribbon;
}

int Ribbon::Travel()
{
    const juce::Image* image = GetImage(kImage);
    if (image == nullptr || !image->isValid())
        return 0;
    // An image wider than the ribbon gives 0, not a negative travel.
    return std::max(getWidth() - image->getWidth(), 0);
}

int Ribbon::Centre(int travel) const
{
    // -1 marks that no press is remembered; the middle serves as the centre then.
    return mPressX == -1 ? travel / 2 : mPressX;
}

void Ribbon::mouseDown(const juce::MouseEvent& event)
{
    mPressX = event.x;
}

// Without an image or travel the strip has no scale: it writes nothing.
void Ribbon::mouseDrag(const juce::MouseEvent& event)
{
    const int travel = Travel();
    if (travel <= 0)
        return;
    const int x = std::clamp(event.x, 0, travel);
    // With a travel of 200 and a press at 50, dragging to 150 gives (150 - 50 + 200) / 400 = 0.75;
    // at the press point itself the result is 0.5.
    const float value = static_cast<float>(x - Centre(travel) + travel) / static_cast<float>(2 * travel);
    // A press may lie right of the travel, as the image takes up the rest of the width. A drag to
    // 0 from there would fall below 0 without the clamp.
    SetValue(std::clamp(value, 0.0f, 1.0f), true);
}

void Ribbon::mouseUp(const juce::MouseEvent&)
{
    if (Travel() > 0)
        SetValue(kCentreValue, true);
}

void Ribbon::OnParameterChanged(std::int32_t)
{
    mActive = true;
    // Starting a running timer restarts its interval, so the cursor stays while changes keep
    // coming.
    startTimer(kCursorMs);
    repaint();
}

void Ribbon::timerCallback()
{
    stopTimer();
    mActive = false;
    // Forgotten here and not at the release, so the 0.5 written by mouseUp shows the cursor at the
    // press point and not in the middle. Later changes from elsewhere are drawn around the middle.
    mPressX = -1;
    repaint();
}

void Ribbon::PaintContent(juce::Graphics& g)
{
    const juce::Image* image = GetImage(kImage);
    if (!mActive || image == nullptr || !image->isValid())
        return;
    const int travel = Travel();
    const double value = FirstValue(*this);
    // The inverse of mouseDrag: 0.75 with a travel of 200 and a press at 50 gives 300 + 50 - 200 =
    // 150. The clamp keeps the cursor inside when the press was off centre.
    const int x = std::clamp(Ground::TruncatedInt(value * 2 * travel + Centre(travel) - travel), 0, travel);
    CSingleton<ALookAndFeel>::GetInstance()->DrawImagePart(g, *image, {x, 0, image->getWidth(), getHeight()},
                                                           image->getBounds());
}
} // namespace Quindel::JuceQuindelLib
