/*
 * Picks a key's picture from three on/off facts: its own toggle state and the two neighbour flags
 * set from outside. UpdatePosition packs them into an index, GetPositionPath turns the index into
 * a file path for the current resolution, and LoadPositionImage keeps the loaded picture in
 * mImage. Painting and hit testing both read that one picture, so the clickable shape follows what
 * is drawn. The path templates have to be added in index order before the first UpdatePosition,
 * since the index is their place in the vector.
 */
#include "widgets/keyboards/EightPositionsKeyboardKey.h"

#include "Log/CLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "core/CException.h"
#include "core/PathHelpers.h"
#include "widgets/buttons/BoundButtonSupport.h"
#include "widgets/keyboards/KeyVelocity.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kEightPositionsKeyPlace =
    "Quindel::JuceQuindelLib::EightPositionsKeyboardKey::EightPositionsKeyboardKey";
constexpr const char* kEightPositionsKeyGuiEventLog = "gui_event";
constexpr const char* kEightPositionsKeyInternalLog = "internal";
constexpr const char* kEightPositionsKeySizePlaceholder = "__SIZE__";
constexpr float kEightPositionsKeyMaxVelocity = 127.0f;
// Pixels up to this alpha let the mouse through to the keys below.
constexpr int kEightPositionsKeyHitAlpha = 63;

CLog& EightPositionsKeyLog()
{
    return *CSingleton<CLog>::GetInstance();
}
} // namespace

EightPositionsKeyboardKey::EightPositionsKeyboardKey(const std::string& name, int note,
                                                     IParameterControllerGenerator* generator, std::int32_t paramId)
    : ButtonControlled(name, true, generator, paramId), mNote(note)
{
    SetClickOnMouseDown(true);
    // The base class has to bind the parameter first, because the check reads the controller from
    // the finished base. A key without a controller is accepted; WriteKeyVelocity then returns
    // without writing.
    if (const IParameterController* controller = FirstController(*this);
        controller != nullptr && controller->IsDiscrete())
        throw CException("Do not use a discrete parameter for EightPositionsKeyboard keys - it makes the top part of "
                         "the keys inactive due to a velocity < 0.5",
                         kEightPositionsKeyPlace, __LINE__);
}

void EightPositionsKeyboardKey::SetLeftWhiteKeyDown(bool down)
{
    // An unchanged flag leaves the index as it is, so the setter can be called repeatedly without
    // reloading or repainting.
    if (down == mLeftWhiteKeyDown)
        return;
    mLeftWhiteKeyDown = down;
    UpdatePosition();
}

void EightPositionsKeyboardKey::SetLeftBlackKeyDown(bool down)
{
    if (down == mLeftBlackKeyDown)
        return;
    mLeftBlackKeyDown = down;
    UpdatePosition();
}

int EightPositionsKeyboardKey::UpdatePosition()
{
    // Three independent bits: a key that is on, with the left white key down and the left black
    // key up, gives 1 + 0 + 4 = 5.
    const int index = (GetToggleState() ? 1 : 0) + 2 * (mLeftBlackKeyDown ? 1 : 0) + 4 * (mLeftWhiteKeyDown ? 1 : 0);
    // The index starts at 0, which is also the index of a key at rest, so the image test is what
    // makes the first call load a picture.
    if (index != mPositionIndex || !mImage.isValid())
    {
        mPositionIndex = index;
        LoadPositionImage();
    }
    return mPositionIndex;
}

void EightPositionsKeyboardKey::ReloadImage()
{
    LoadPositionImage();
}

void EightPositionsKeyboardKey::LoadPositionImage()
{
    const std::string path = GetPositionPath(mPositionIndex);
    // An empty path clears the old picture instead of leaving a wrong one on screen; PaintContent
    // then draws nothing and hitTest falls back to the background colour.
    mImage = path.empty() ? juce::Image() : CSingleton<QuindelImageManager>::GetInstance()->LoadImageFile(path);
    repaint();
}

std::string EightPositionsKeyboardKey::GetPositionPath(int index) const
{
    // The negative case is tested before the cast, which would turn it into a huge unsigned
    // number.
    if (index < 0 || static_cast<std::size_t>(index) >= mPositionPaths.size())
    {
        EightPositionsKeyLog().LogError(kEightPositionsKeyInternalLog,
                                        "[EightPositionsKeyboard] Trying to access an element at an invalid position, "
                                        "mPositionPaths size : ",
                                        mPositionPaths.size(), " , position : ", index);
        return {};
    }
    const std::string& path = mPositionPaths[static_cast<std::size_t>(index)];
    if (path.empty())
        EightPositionsKeyLog().LogError(kEightPositionsKeyInternalLog,
                                        "[EightPositionsKeyboard] Position path is an empty string");
    return ReplaceAll(path, kEightPositionsKeySizePlaceholder,
                      CSingleton<QuindelImageManager>::GetInstance()->GetResolution());
}

void EightPositionsKeyboardKey::SendVelocity(int velocity)
{
    WriteKeyVelocity(*this, static_cast<float>(velocity) * (1.0f / kEightPositionsKeyMaxVelocity),
                     "EightPositionsKeyboard key clicked, param:");
}

void EightPositionsKeyboardKey::mouseDown(const juce::MouseEvent& event)
{
    // Calls SmartComponent directly, past ButtonControlled, so a press does not run button
    // handling defined there.
    SmartComponent::mouseDown(event);
}

void EightPositionsKeyboardKey::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
}

bool EightPositionsKeyboardKey::hitTest(int x, int y)
{
    EightPositionsKeyLog().LogNotice(kEightPositionsKeyGuiEventLog, "Down  on component ", getName().toStdString());
    if (!mImage.isValid())
        return !GetBackgroundColour().isTransparent();
    // The size is the divisor below.
    if (getWidth() <= 0 || getHeight() <= 0)
        return false;
    // Scales the point from the component to the picture: with a picture 80 wide in a key 40 wide,
    // x 10 reads pixel column 20.
    const double pixelX = static_cast<double>(mImage.getWidth()) / getWidth() * x;
    const double pixelY = static_cast<double>(mImage.getHeight()) / getHeight() * y;
    return mImage.getPixelAt(static_cast<int>(pixelX), static_cast<int>(pixelY)).getAlpha() >
           kEightPositionsKeyHitAlpha;
}

void EightPositionsKeyboardKey::PaintContent(juce::Graphics& g)
{
    if (mImage.isValid())
        CSingleton<ALookAndFeel>::GetInstance()->DrawImagePart(g, mImage, getLocalBounds(), mImage.getBounds());
}
} // namespace Quindel::JuceQuindelLib
