#pragma once

#include "Ground/TextConstants.h"
#include "Ground/XmlTypes.h"
#include "core/CSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace juce
{
class AudioThumbnail;
}

namespace Quindel::JuceQuindelLib
{
struct AdditiveWaveformScene;
struct KeyboardRulerScene;
struct ThreeDWaveLook;
struct TimeSliceColours;

// The program's one look and feel: JUCE's version 3 look with a dark, flat
// set of drawing methods, colour identifiers fed from the named colours, five
// numeric look constants and the default text font. The description's
// "lookandfeel" element adjusts it through InitFromXML.
class ALookAndFeel : public juce::LookAndFeel_V3, public CSingleton<ALookAndFeel>
{
public:
    // The look an icon button takes.
    struct IconButtonColours
    {
        juce::Colour mHover;
        juce::Colour mBackground;
        juce::Colour mDisable;
    };

    // The developers' strip of buttons.
    struct DebugToolbarColours
    {
        juce::Colour mBackground;
        juce::Colour mButtonBackground;
        juce::Colour mButtonText;
    };

    // Kills the named colours and the fonts with it.
    ~ALookAndFeel() override;

    // Reads the "user_togglebutton", "colour", "constants" and "skin" children
    // in document order, then applies the colours; a null node only applies
    // them. Throws CException for an unknown child, constant or a missing
    // attribute; children before it keep their effect.
    virtual bool InitFromXML(const Ground::XmlNode* node, const Ground::TextConstantMap& constants);
    // "fontawesome-webfont.ttf", or a plain font of height 15 when it cannot be loaded.
    virtual juce::Font GetIconFont();
    // The default text font file at height 22, or JUCE's default font of that height.
    virtual juce::Font GetDefaultFont();
    virtual void SetDefaultFont(const juce::Font& font);
    // Strokes the path with a soft glow of four widening passes under it.
    virtual void DrawGlow(juce::Graphics& g, juce::Path path, float lineThickness, float glowThickness,
                          juce::Colour colour);
    // Writes the look's JUCE colour identifiers from the named colours.
    virtual void ApplyColours();

    // The current value of a look constant (0 for a name that is none).
    float GetConstant(const std::string& name) const;

    // Scroll bars.
    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                       bool isMouseDown) override;
    int getMinimumScrollbarThumbSize(juce::ScrollBar& scrollbar) override;
    int getDefaultScrollbarWidth() override;
    int getScrollbarButtonSize(juce::ScrollBar& scrollbar) override;

    // Buttons and tick boxes.
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                        bool shouldDrawButtonAsDown) override;
    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                          bool shouldDrawButtonAsDown) override;
    void drawTickBox(juce::Graphics& g, juce::Component& component, float x, float y, float w, float h, bool ticked,
                     bool isEnabled, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // The library's own buttons: state images stretched over the button, their
    // tints and the icon glyph.
    virtual void DrawButtonStateImage(juce::Graphics& g, const juce::Image& image, int width, int height);
    // The colour over the image's opaque pixels, or over the whole button when
    // the image has none.
    virtual void DrawButtonHoverTint(juce::Graphics& g, const juce::Image& image, int width, int height,
                                     juce::Colour colour);
    // The image at the colour's opacity, then tinted with the colour.
    virtual void DrawButtonDisabledImage(juce::Graphics& g, const juce::Image& image, int width, int height,
                                         juce::Colour colour);
    // The colour already set on the graphics over the image's opaque pixels,
    // or over the whole button without an image or when it has none.
    virtual void DrawButtonOverlay(juce::Graphics& g, const juce::Image* image, int width, int height);
    virtual void DrawButtonIcon(juce::Graphics& g, const std::string& text, const juce::Font& font, juce::Colour colour,
                                juce::Rectangle<int> area);
    virtual IconButtonColours GetIconButtonColours() const;

    // The library's sliders. Images are drawn from their whole source into
    // the area: plain they keep their colours at the colour's opacity, tinted
    // their alpha is filled with the colour.
    virtual void DrawSliderImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area,
                                 juce::Colour colour, bool tinted);
    // Tinted with the colour already set on g (the MIDI-learn overlay).
    virtual void DrawSliderImageInCurrentColour(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area);
    virtual void FillSliderArea(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour);
    virtual void FillSliderAreaInCurrentColour(juce::Graphics& g, juce::Rectangle<int> area);
    // From the colour at fromY to transparent white at toY.
    virtual void FillSliderGradient(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour, int fromY,
                                    int toY);
    // Fitted on one line, or drawn in the area as it is, without ellipsis.
    virtual void DrawSliderText(juce::Graphics& g, const std::string& text, const juce::Font& font, juce::Colour colour,
                                juce::Rectangle<int> area, int justification, bool fitted);
    // The typed-value field's own colours: red text, an orange highlight, no outline.
    virtual void InitSliderValueEditor(juce::TextEditor& editor);

    // One stroke of a patch cable's tube: beveled joints, rounded ends, no
    // transform. The cable draws its shading as several of these.
    virtual void DrawCableStroke(juce::Graphics& g, const juce::Path& path, float width, juce::Colour colour);

    // The envelope editors. A draggable point of the width (square), in the
    // colour when active and faded otherwise; shape 0 is round, 1 square.
    virtual void DrawDraggablePoint(juce::Graphics& g, float width, juce::Colour colour, int shape, bool active,
                                    bool selected);
    // The colour points take while their owner does not choose one.
    virtual juce::Colour GetDraggablePointColour() const;
    // An ADSR envelope through its five point centres in the look of its
    // status (0 background, 1 dimmed, 2 highlighted, 3 editing); scale is
    // the height over the reference height.
    virtual void DrawAdsrEnvelope(juce::Graphics& g, const std::array<juce::Point<float>, 5>& centres, int status,
                                  juce::Colour foreground, float scale);
    virtual void DrawAdsrPhaseMarker(juce::Graphics& g, juce::Rectangle<float> area);
    // The path filled from the colour at topAlpha at y 0 to bottomAlpha at y height.
    virtual void FillEnvelopeGradient(juce::Graphics& g, const juce::Path& path, juce::Colour colour, float topAlpha,
                                      float bottomAlpha, float height);
    // A round handle outlined in the colour, filled one pixel inside at half its opacity.
    virtual void DrawEnvelopeHandle(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour, float thickness);
    virtual void DrawEnvelopeSegment(juce::Graphics& g, juce::Line<float> line, float thickness, juce::Colour colour);
    // The whole image scaled into the area.
    virtual void DrawEnvelopeHandleImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area);

    // The panel screens: the equaliser, the waveforms and the effect screens.
    struct WaveformDisplayColours
    {
        juce::Colour mAxis;
        juce::Colour mWave;
    };
    virtual void DrawScreenLine(juce::Graphics& g, juce::Line<float> line, float thickness, juce::Colour colour);
    // Plain text of the font height in the area; shortened with an ellipsis
    // when asked, else drawn whole even when wider.
    virtual void DrawScreenText(juce::Graphics& g, const std::string& text, float fontHeight, juce::Colour colour,
                                juce::Rectangle<int> area, juce::Justification justification, bool shortened);
    virtual void DrawScreenFrame(juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float thickness,
                                 juce::Colour colour);
    virtual void StrokeScreenPath(juce::Graphics& g, const juce::Path& path, float thickness, juce::Colour colour);
    virtual void FillScreenPath(juce::Graphics& g, const juce::Path& path, juce::Colour colour);
    virtual void FillScreenRect(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour);
    virtual void FillScreenDot(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);
    // The whole image scaled into the area.
    virtual void DrawScreenImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area);
    // The equaliser's shaded area: the colour at half its opacity a quarter
    // of the height from the top and from the bottom, clear at the middle.
    virtual void FillEqualiserArea(juce::Graphics& g, const juce::Path& path, juce::Colour colour, float height);
    // A waveform's first channel over the area in the waveform colour,
    // mirrored left to right when asked (a selected waveform).
    virtual void DrawWaveformThumbnail(juce::Graphics& g, juce::AudioThumbnail& thumbnail, juce::Rectangle<int> area,
                                       bool mirrored);
    // The viewer's highlight of the selected column and its column separators.
    virtual void FillWaveformSelection(juce::Graphics& g, juce::Rectangle<int> area);
    virtual void DrawWaveformSeparator(juce::Graphics& g, int x, int height);
    virtual WaveformDisplayColours GetWaveformDisplayColours() const;
    // The reverb room's colour when its element gives none.
    virtual juce::Colour GetReverbScreenColour() const;
    // The bendable-segment editors. A grid line in the grid's colour, dashed
    // by the lengths; the play cursor's colour while the description sets
    // none, and its bar; the arrows of a bend handle, filled in the colour
    // brightened by 0.4.
    virtual void DrawEnvelopeGridLine(juce::Graphics& g, juce::Line<float> line, const std::vector<float>& dashes);
    virtual juce::Colour GetEnvelopeCursorColour() const;
    virtual void FillEnvelopeCursor(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);
    virtual void DrawBendHandleArrows(juce::Graphics& g, const juce::Path& arrows, juce::Colour colour);

    // The curves: the whole background, an axis arrow, a point's dot and the
    // curve's stroke.
    virtual void FillCurveBackground(juce::Graphics& g, juce::Colour colour);
    virtual void DrawCurveArrow(juce::Graphics& g, juce::Line<float> line, float thickness, float headWidth,
                                float headLength, juce::Colour colour);
    virtual void FillCurveDot(juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour);
    virtual void StrokeCurve(juce::Graphics& g, const juce::Path& path, float thickness, juce::Colour colour);
    // The note curve: a dotted grid column (single pixels on even rows), an
    // octave label bottom-left in its box, a marker column (solid from top
    // down, fading to nothing above), one anti-aliased pixel in the colour
    // as given, and a point of the side (outlined ring, filled at 0.8).
    virtual void DrawCurveGridDots(juce::Graphics& g, int x, int height, juce::Colour colour);
    virtual void DrawCurveLabel(juce::Graphics& g, const std::string& text, const juce::Font& font, juce::Colour colour,
                                juce::Rectangle<int> area);
    virtual void DrawCurveMarkerColumn(juce::Graphics& g, int x, float top, float bottom, juce::Colour colour);
    virtual void FillCurvePixel(juce::Graphics& g, int x, int y, juce::Colour colour);
    virtual void DrawCurvePoint(juce::Graphics& g, float size, juce::Colour colour);
    // The plain XY pad and its dots: the pad filled whole, a dot's path
    // filled brighter while the mouse is over it.
    virtual void DrawXYPad(juce::Graphics& g, juce::Rectangle<int> area);
    virtual void DrawXYDot(juce::Graphics& g, const juce::Path& dot, bool hovered);
    // A fading velocity marker of the velocity curve editor: the vertical line
    // at x from top down to bottom, at the opacity (0..1).
    virtual void DrawVelocityLine(juce::Graphics& g, int x, float top, float bottom, float opacity);

    // The keyboards, the ribbon and the meters. The source part of the image
    // drawn with its own colours into the area (the whole image when the
    // source is its bounds).
    virtual void DrawImagePart(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area,
                               juce::Rectangle<int> source);
    // The shade over the keys that do not play.
    virtual void DimInactiveKeys(juce::Graphics& g, juce::Rectangle<int> area);
    virtual void FillMeterArea(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour);
    // The developer views: the toolbar's look and the log view's colour of
    // each log level (0 debug ... 6 assert; black outside them).
    virtual DebugToolbarColours GetDebugToolbarColours() const;
    virtual juce::Colour GetLogLevelColour(int level) const;

    // The instrument displays (their scenes in OrlunDrawing.h): the additive
    // curve over its centre line, the keyboard ruler, and the lights and
    // materials of the 3-D wave surface.
    virtual void DrawAdditiveWaveform(juce::Graphics& g, const AdditiveWaveformScene& scene);
    virtual void DrawKeyboardRuler(juce::Graphics& g, const KeyboardRulerScene& scene);
    virtual ThreeDWaveLook GetThreeDWaveLook() const;
    // The key range's trapezoid: outlined, then filled faintly, in the foreground.
    virtual void DrawKeyboardRange(juce::Graphics& g, const juce::Path& range, juce::Colour foreground,
                                   juce::Colour background);
    // The time-slice line's axis and, when there is one, its playback dot.
    virtual void DrawTimeSliceLine(juce::Graphics& g, int width, int height, const juce::Rectangle<float>* dot);
    virtual TimeSliceColours GetTimeSliceColours() const;

    // The range selector and the step sequencer: the dark shade over what
    // lies outside a range; a range handle without picture (a triangle
    // hanging from the top over a line down the height); an outline of the
    // thickness inside its area; and the trail behind the playing step, clear
    // at fromX and the colour at the area's right edge.
    virtual void ShadeOutsideRange(juce::Graphics& g, juce::Rectangle<float> area);
    virtual void DrawRangeMarker(juce::Graphics& g, float x, int height, juce::Colour colour);
    virtual void DrawStepOutline(juce::Graphics& g, juce::Rectangle<int> area, int thickness, juce::Colour colour);
    virtual void FillStepTrail(juce::Graphics& g, juce::Rectangle<float> area, float fromX, juce::Colour colour);
    // A time ruler's label, centred in its box and shortened with an
    // ellipsis when wider than the box.
    virtual void DrawRulerLabel(juce::Graphics& g, const std::string& text, const juce::Font& font, juce::Colour colour,
                                juce::Rectangle<int> area);

    // The preset browser's marks: a line of icon glyphs at the font's own
    // size, its left edge at the area's left and its line centred on the
    // area's height, never shortened: a glyph wider than the area reaches
    // past its right edge.
    virtual void DrawBrowserIcon(juce::Graphics& g, const std::string& text, const juce::Font& font,
                                 juce::Colour colour, juce::Rectangle<float> area);

    // Alert windows.
    void drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                      juce::TextLayout& textLayout) override;
    int getAlertBoxWindowFlags() override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowFont() override;

    // Menus.
    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void drawMenuBarBackground(juce::Graphics& g, int width, int height, bool isMouseOverBar,
                               juce::MenuBarComponent& menuBar) override;

    // Combo boxes and sliders.
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                          float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    // Windows.
    void drawCornerResizer(juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    void drawResizableWindowBorder(juce::Graphics& g, int w, int h, const juce::BorderSize<int>& border,
                                   juce::ResizableWindow& window) override;
    void drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int w, int h, int titleSpaceX,
                                    int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
    // The close button shows the image cache's close-button bitmaps; the others are JUCE's.
    juce::Button* createDocumentWindowButton(int buttonType) override;

    // Tooltips, trees, text editors and bubbles.
    void drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height) override;
    void drawTreeviewPlusMinusBox(juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour backgroundColour,
                                  bool isOpen, bool isMouseOver) override;
    // A tree row's text in the current colour and font, left-aligned and
    // vertically centred, shortened with an ellipsis; its images scaled whole
    // into an area.
    virtual void DrawTreeItemText(juce::Graphics& g, const std::string& text, juce::Rectangle<int> area);
    virtual void DrawTreeItemImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area);
    void drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawBubble(juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                    const juce::Rectangle<float>& body) override;

private:
    friend class CSingleton<ALookAndFeel>;
    ALookAndFeel();

    // Sets one declared look constant from a "constants" child.
    void SetConstant(const std::string& name, const std::string& value);
    // A line of glyphs at the font's own size justified in the area, never
    // shortened: Graphics::drawText drops a glyph that passes its box's edge,
    // this draws what passes it too.
    static void DrawWholeLine(juce::Graphics& g, const std::string& text, const juce::Font& font, juce::Colour colour,
                              juce::Rectangle<float> area, juce::Justification justification);

    bool mUseDefaultToggleButton = true;
    std::map<std::string, float> mConstants;
    juce::Font mDefaultFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ALookAndFeel)
};
} // namespace Quindel::JuceQuindelLib
