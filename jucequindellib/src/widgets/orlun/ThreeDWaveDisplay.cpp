/*
 * Draws the harmonic levels of one partial as a three-dimensional surface with OpenGL, over an
 * optional background image. Create checks ids and image and widens the id list;
 * OnParameterChanged then follows camera, partial and cursor, while Update loads the slices of the
 * chosen partial. State, image and placement are written under mStateMutex and copied under it by
 * RenderOpenGL, because JUCE renders on a thread of its own. Frames are drawn on request, so a
 * change needs RequestFrame to become visible.
 */
#include "widgets/orlun/ThreeDWaveDisplay.h"

#include "DeclarativeUI/Components/OpenGLRoot.h"
#include "DeclarativeUI/Parameters/IParameterController.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "core/CException.h"
#include "widgets/orlun/GlxAvailability.h"
#include "widgets/orlun/RequiredParamIds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kThreeDWaveDisplayCreatePlace = "Quindel::JuceQuindelLib::ThreeDWaveDisplay::Create";
constexpr int kMissingImageLine = 252;
constexpr int kThreeDWaveDisplayMissingIdsLine = 245;

constexpr int kViewPoints = 6;
constexpr int kPartialPosition = 6;
constexpr int kCursorPosition = 7;
constexpr int kSlicesPerPartial = ThreeDWaveState::kSlices;
constexpr int kSliceIds = ThreeDWaveDisplay::kPartials * kSlicesPerPartial;
constexpr int kLevelFloat = 16;
// The cursor block holds one record per partial, of which the last two floats are read. For
// partial index 2 the record starts at byte 48, its position at 64 and its level at 68.
constexpr int kCursorRecordSize = 24;
constexpr int kCursorPositionByte = 16;
constexpr int kCursorLevelByte = 20;
constexpr float kTickLength = 0.02f;
constexpr float kAxisWidth = 2.0f;
constexpr float kTickWidth = 0.5f;

// The little-endian float at the byte offset.
float FloatAt(const DataBlock& block, int offset)
{
    // memcpy is used because the offset need not be aligned, and the bytes are swapped as an
    // integer before they become a float. Nothing is checked here, so the caller has to test the
    // block's size and pointer first.
    std::uint32_t bits = 0;
    std::memcpy(&bits, block.mData + offset, sizeof bits);
    bits = juce::ByteOrder::swapIfBigEndian(bits);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A level that is no number draws flat.
float Level(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}
} // namespace

// Hands the context's frames to the display.
class ThreeDWaveDisplay::Renderer : public juce::OpenGLRenderer
{
public:
    explicit Renderer(ThreeDWaveDisplay& display) : mDisplay(display) {}
    // There is nothing to create or release with the context: frames are drawn in immediate mode
    // and keep no buffers or shaders between them.
    void newOpenGLContextCreated() override {}
    void renderOpenGL() override { mDisplay.RenderOpenGL(); }
    void openGLContextClosing() override {}

private:
    ThreeDWaveDisplay& mDisplay;
};

ThreeDWaveDisplay::ThreeDWaveDisplay(const std::string& name, IParameterControllerGenerator* generator,
                                     const std::vector<std::int32_t>& paramIds, const std::string& imagePath)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), mParamIds(paramIds),
      mLook(CSingleton<ALookAndFeel>::GetInstance()->GetThreeDWaveLook())
{
    RegisterSlot(kUpdateSlot, DeclarativeUI::kSignalVoid, DeclarativeUI::Slot<void()>([this] { Update(); }));
    SetImage(kBackgroundImageAttribute, imagePath);
    SetUsesOpenGL(true);
    // Without GLX, mRenderer and mContext stay null. Parameters still update the state, and
    // RequestFrame and the destructor test for the missing context.
    if (!IsGlxAvailable())
    {
        CSingleton<CLog>::GetInstance()->LogError(Ground::kGuiLog, "No OpenGL on this display: 3dwavedisplay ", name,
                                                  " stays blank");
        return;
    }
    mRenderer = std::make_unique<Renderer>(*this);
    mContext = std::make_unique<juce::OpenGLContext>();
    // JUCE wants the renderer and the painting flag set before attachTo, since rendering can begin
    // once the context is attached.
    mContext->setRenderer(mRenderer.get());
    mContext->setComponentPaintingEnabled(false);
    mContext->attachTo(*this);
}

ThreeDWaveDisplay::~ThreeDWaveDisplay()
{
    // Detaching ends the rendering while the members still exist; Renderer holds a plain reference
    // to this display and a running frame uses its mutex and state.
    if (mContext != nullptr)
        mContext->detach();
}

std::vector<std::int32_t> ThreeDWaveDisplay::ExpandParamIds(const std::vector<std::int32_t>& given)
{
    // The last given id is the first slice id and grows into a consecutive run, partial after
    // partial. A list ending in 500 ends in 500, 501, 502 and so on, kSliceIds in number. The list
    // must not be empty.
    std::vector<std::int32_t> ids(given.begin(), given.end() - 1);
    const std::int32_t first = given.back();
    for (std::int32_t offset = 0; offset < kSliceIds; ++offset)
        ids.push_back(first + offset);
    return ids;
}

std::unique_ptr<ThreeDWaveDisplay> ThreeDWaveDisplay::Create(const Ground::XmlNode& node, const std::string& name,
                                                             const DeclarativeUI::UIBuildContext& context)
{
    const std::vector<std::int32_t> paramIds = RequiredParamIds(
        node, name, context, kGivenIds, kThreeDWaveDisplayCreatePlace, kThreeDWaveDisplayMissingIdsLine);
    const DeclarativeUI::AttributeReader reader(node, context, name);
    const std::string imagePath = reader.ReplacedText(kBackgroundImageAttribute);
    std::string resolved;
    // An empty path is accepted and means no background. The lookup only makes a wrong path fail
    // here; the display receives the path as given, not the resolved one.
    if (!imagePath.empty() &&
        !CSingleton<QuindelImageManager>::GetInstance()->ResolveImagePath(imagePath, resolved, false))
        throw CException("Can't find image " + imagePath + " for 3dwavedisplay " + name, kThreeDWaveDisplayCreatePlace,
                         kMissingImageLine);
    // Surplus ids are cut off because ExpandParamIds takes the last one as the first slice id, and
    // an extra id would shift the whole range.
    const std::vector<std::int32_t> given(paramIds.begin(), paramIds.begin() + kGivenIds);
    return std::make_unique<ThreeDWaveDisplay>(name, context.mGenerator, ExpandParamIds(given), imagePath);
}

ThreeDWaveState ThreeDWaveDisplay::GetState() const
{
    const std::lock_guard<std::mutex> lock(mStateMutex);
    return mState;
}

void ThreeDWaveDisplay::UpdateAfterChildrenLoading()
{
    // Pulls in the current values as if each had just changed. The partial's position comes before
    // the cursor's, so ReadCursor already knows which record to read.
    for (const std::int32_t paramId : mParamIds)
        OnParameterChanged(paramId);
    {
        const std::lock_guard<std::mutex> lock(mStateMutex);
        // The loop above may have loaded slices that are wiped here, which is why Update has to
        // run once more afterwards.
        for (auto& slice : mState.mSlices)
            slice.fill(0.0f);
        if (const juce::Image* image = GetImage(kBackgroundImageAttribute))
            mBackgroundImage = *image;
    }
    Update();
}

void ThreeDWaveDisplay::OnParameterChanged(std::int32_t paramId)
{
    const auto found = std::find(mParamIds.begin(), mParamIds.end(), paramId);
    if (found == mParamIds.end())
        return;
    // Slice ids match none of the branches below; their data is read by Update, on a partial
    // change or through the update slot.
    const auto position = static_cast<int>(found - mParamIds.begin());
    if (position < kViewPoints)
    {
        // The controller is asked before the lock is taken, so the renderer does not wait for it.
        // The value is spread around zero: 0 becomes -1, 0.5 becomes 0 and 0.75 becomes 0.5.
        const float value = GetParameterController(paramId)->GetValue();
        {
            const std::lock_guard<std::mutex> lock(mStateMutex);
            mState.mViewPoints[static_cast<std::size_t>(position)] = 2.0f * value - 1.0f;
        }
        // The context renders on request only, so the camera asks for its frame.
        RequestFrame();
    }
    else if (position == kPartialPosition)
    {
        const int partial = GetParameterController(paramId)->GetStepIndex() - 1;
        // Steps beyond the twelve partials select none, as step 0 does.
        mPartialIndex = partial >= 0 && partial < kPartials ? partial : -1;
        Update();
    }
    else if (position == kCursorPosition)
        ReadCursor();
}

void ThreeDWaveDisplay::ReadCursor()
{
    const DataBlock block = GetParameterController(mParamIds[kCursorPosition])->GetData();
    // FloatAt tests no bounds, hence the exact size test. Without a fitting block or a chosen
    // partial the former cursor stays.
    if (block.mSize != static_cast<std::uint32_t>(kCursorBlockSize) || block.mData == nullptr || mPartialIndex < 0)
        return;
    const int record = mPartialIndex * kCursorRecordSize;
    const float position = FloatAt(block, record + kCursorPositionByte);
    const float level = FloatAt(block, record + kCursorLevelByte);
    if (!std::isfinite(position) || !std::isfinite(level))
        return;
    // Clamped while still a float, because converting a float outside the int range is undefined.
    // A position of 1.0 would give one slice too many and is held at the last one.
    const float slice = std::clamp(std::trunc(position * static_cast<float>(kSlicesPerPartial)), -1.0f,
                                   static_cast<float>(kSlicesPerPartial - 1));
    {
        const std::lock_guard<std::mutex> lock(mStateMutex);
        mState.mCursorSlice = static_cast<int>(slice);
        mState.mCursorLevel = level;
    }
    // A hidden display keeps its state current but asks for no frame.
    if (isShowing())
        RequestFrame();
}

void ThreeDWaveDisplay::Update()
{
    // Slices are gathered locally, so the controllers are read without the lock and the renderer
    // cannot meet a half-loaded surface.
    std::vector<std::array<float, ThreeDWaveState::kHarmonics>> loaded;
    if (mPartialIndex >= 0)
        for (int slice = 0; slice < kSlicesPerPartial; ++slice)
        {
            const auto position =
                static_cast<std::size_t>(kFirstSlicePosition + kSlicesPerPartial * mPartialIndex + slice);
            const DataBlock block = GetParameterController(mParamIds[position])->GetData();
            // The first unusable block ends the loading, so the slices form an unbroken run from
            // 0. If slice 3 fails, slices 0-2 are kept and a good slice 4 is ignored. The size and
            // pointer tests must precede FloatAt.
            if (block.mSize != static_cast<std::uint32_t>(kSliceBlockSize) || block.mData == nullptr ||
                FloatAt(block, 0) != 1.0f)
                break;
            auto& levels = loaded.emplace_back();
            // Levels start at float 16, so harmonic 0 is read at byte 64 and harmonic 2 at byte
            // 72.
            for (int harmonic = 0; harmonic < ThreeDWaveState::kHarmonics; ++harmonic)
                levels[static_cast<std::size_t>(harmonic)] =
                    Level(FloatAt(block, static_cast<int>(sizeof(float)) * (kLevelFloat + harmonic)));
        }
    {
        const std::lock_guard<std::mutex> lock(mStateMutex);
        // Entries past the loaded run keep old levels; mLastSliceIndex marks where the current
        // data ends, and is -1 when nothing was loaded.
        std::copy(loaded.begin(), loaded.end(), mState.mSlices.begin());
        mState.mLastSliceIndex = static_cast<int>(loaded.size()) - 1;
    }
    RequestFrame();
}

void ThreeDWaveDisplay::resized()
{
    SmartComponent::resized();
    // Under an OpenGLRoot the image is placed in the root's coordinates and drawn with its
    // context, otherwise in the display's own. It is worked out here so that the render thread
    // need not query component bounds.
    const juce::Component* root = mOpenGLRoot != nullptr ? mOpenGLRoot->mComponent : nullptr;
    BackgroundPlacement placement;
    placement.mContext = root != nullptr ? &mOpenGLRoot->mContext : mContext.get();
    placement.mTargetWidth = root != nullptr ? root->getWidth() : getWidth();
    placement.mTargetHeight = root != nullptr ? root->getHeight() : getHeight();
    placement.mArea = root != nullptr ? root->getLocalArea(this, getLocalBounds()) : getLocalBounds();
    const std::lock_guard<std::mutex> lock(mStateMutex);
    mBackgroundPlacement = placement;
}

void ThreeDWaveDisplay::RequestFrame()
{
    if (mContext != nullptr)
        mContext->triggerRepaint();
}

void ThreeDWaveDisplay::DrawBackgroundImage(const juce::Image& image, const BackgroundPlacement& placement)
{
    juce::OpenGLContext* context = placement.mContext;
    if (context == nullptr || !image.isValid() || placement.mTargetWidth <= 0 || placement.mTargetHeight <= 0)
        return;
    using namespace juce::gl;
    // The 2-D drawing sets its own viewport, so the present one is kept and restored at the end
    // for the scene.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    {
        // The inner block destroys the graphics context before the GL state is reset, so its
        // closing work cannot undo the reset.
        const std::unique_ptr<juce::LowLevelGraphicsContext> drawing(
            juce::createOpenGLGraphicsContext(*context, placement.mTargetWidth, placement.mTargetHeight));
        juce::Graphics g(*drawing);
        g.drawImage(image, placement.mArea.toFloat(), juce::RectanglePlacement::stretchToFit);
    }
    // The 2-D drawing leaves its shader, texture and blending behind.
    context->extensions.glUseProgram(0);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void ThreeDWaveDisplay::RenderOpenGL()
{
    ThreeDWaveState state;
    juce::Image image;
    BackgroundPlacement placement;
    {
        // Copied in one go and released before any drawing, so that a slow frame does not hold up
        // parameter changes.
        const std::lock_guard<std::mutex> lock(mStateMutex);
        state = mState;
        image = mBackgroundImage;
        placement = mBackgroundPlacement;
    }
    using namespace juce::gl;
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glClearColor(mLook.mClearColour[0], mLook.mClearColour[1], mLook.mClearColour[2], mLook.mClearColour[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Comes after the clear, which would erase it, and before the scene, which is drawn over it.
    DrawBackgroundImage(image, placement);

    const auto& view = state.mViewPoints;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The camera goes into the projection matrix and the model-view matrix stays identity. OpenGL
    // transforms a light's position by the model-view matrix, so the light keeps its place
    // relative to the surface when the camera moves.
    glMultMatrixf(LookAtMatrix({view[0], view[1], view[2]}, {view[3], view[4], view[5]}, {0.0f, 1.0f, 0.0f}).data());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, mLook.mLightPosition.data());

    glLineWidth(kAxisWidth);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, mLook.mAxisDiffuse.data());
    glBegin(GL_LINES);
    for (const WaveVertex& end :
         {WaveVertex{1.0f, 0.0f, 0.0f}, WaveVertex{0.0f, 1.0f, 0.0f}, WaveVertex{0.0f, 0.0f, 1.0f}})
    {
        glVertex3f(0.0f, 0.0f, 0.0f);
        glVertex3f(end.mX, end.mY, end.mZ);
    }
    glEnd();

    // The ticks need a batch of their own because the line width cannot change between glBegin and
    // glEnd. They keep the axis material set above.
    glLineWidth(kTickWidth);
    glBegin(GL_LINES);
    for (int harmonic = 0; harmonic < ThreeDWaveState::kHarmonics; ++harmonic)
    {
        const float x = HarmonicX(harmonic);
        glVertex3f(x, 0.0f, 0.0f);
        glVertex3f(x, 0.0f, -kTickLength);
    }
    glEnd();

    // Each strip has its own green, so the material is set before its glBegin; in a quad strip
    // each further pair of vertices adds one quad.
    for (const WaveStrip& strip : BuildWaveStrips(state))
    {
        const GLfloat diffuse[4] = {0.0f, strip.mGreen, 0.0f, mLook.mSurfaceAlpha};
        glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
        glMaterialfv(GL_FRONT, GL_AMBIENT, mLook.mSurfaceAmbient.data());
        glMaterialfv(GL_FRONT, GL_SPECULAR, mLook.mSurfaceSpecular.data());
        glMaterialf(GL_FRONT, GL_SHININESS, mLook.mSurfaceShininess);
        glBegin(GL_QUAD_STRIP);
        for (const WaveVertex& vertex : strip.mVertices)
            glVertex3f(vertex.mX, vertex.mY, vertex.mZ);
        glEnd();
    }
}
} // namespace Quindel::JuceQuindelLib
