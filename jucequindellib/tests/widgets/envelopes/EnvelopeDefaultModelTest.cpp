// Each envelope widget built from a description on the default parameter
// model, its parameters named, and edited through it.
#include "EnvelopeTestSupport.h"

#include "BoundButtonTestSupport.h"

#include "widgets/envelopes/ADSREnvelope.h"
#include "widgets/envelopes/EnvelopeEditor.h"
#include "widgets/envelopes/EnvelopeMixer.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Fourteen parameters are declared because a mixer with coefficients takes that many, ten
// coordinates and four coefficients; the other two widgets use the first five or eleven. They
// start at 0.5.
class EnvelopeDefaultModelTest : public ::testing::Test
{
protected:
    EnvelopeDefaultModelTest()
    {
        for (int id = 1; id <= 14; ++id)
            mParameters.Declare(id, "p" + std::to_string(id), 0, 0.5f);
    }

    template <typename Widget>
    std::unique_ptr<Widget> Build(const std::string& element)
    {
        // The parsed description ends with this method, so the widget must have taken what it
        // needs from it before Build returns.
        const ParsedXml xml(element);
        auto widget = Widget::Create(*xml.Root(), "env", mParameters.mContext);
        widget->setSize(400, 200);
        widget->UpdateAfterChildrenLoading();
        return widget;
    }

    // "<multiple_params param="p<id>" .../>" for ids from the first on.
    static std::string Params(int first, const std::vector<std::string>& titles)
    {
        std::string text;
        // The number of titles sets the number of elements, so a vector of eleven empty strings
        // gives p1 to p11. An empty title leaves the attribute out.
        for (std::size_t i = 0; i < titles.size(); ++i)
            text += "<multiple_params param=\"p" + std::to_string(first + static_cast<int>(i)) + "\"" +
                    (titles[i].empty() ? std::string() : " title=\"" + titles[i] + "\"") + "/>";
        return text;
    }

    ParameterEnvironment mParameters;
};

TEST_F(EnvelopeDefaultModelTest, TheADSREnvelopeEditsItsNamedParameters)
{
    auto envelope =
        Build<ADSREnvelope>("<adsrenvelope index=\"1\">" +
                            Params(1, {"attack", "peak", "decay", "sustain", "release"}) + "</adsrenvelope>");
    // "sustain" is the fourth title and the ids start at 1, hence 4.
    EXPECT_EQ(envelope->GetRoleParamId(ADSREnvelope::kSustain), 4);
    // Attack 0.5 over a linear 0 ... 1 is an eighth of 400 pixels.
    EXPECT_EQ(envelope->GetPoint(2).GetCentre(), juce::Point<int>(50, 116));
    DraggablePoint& point = envelope->GetPoint(2);
    // Both positions are in the point's own coordinates, so the travel is 50 pixels to the right.
    // Attack 0.5 lies at 50 pixels and 1.0 at 100, so it reaches 1, and parameter 2 stays because
    // there is no vertical travel.
    Drag(point, {32, 32}, {82, 32});
    EXPECT_FLOAT_EQ(mParameters.Value(1), 1.0f);
    EXPECT_FLOAT_EQ(mParameters.Value(2), 0.5f);
    EXPECT_EQ(envelope->GetPoint(2).GetCentre(), juce::Point<int>(100, 116));
}

TEST_F(EnvelopeDefaultModelTest, TheEnvelopeEditorEditsItsNamedParameters)
{
    auto editor =
        Build<EnvelopeEditor>("<envelopeeditor>" + Params(1, std::vector<std::string>(11)) + "</envelopeeditor>");
    // Point 2 sits at (0.5, 0.5) units; the drag follows the mouse.
    const juce::Point<int> from = editor->ToPixels(editor->GetPoint(2));
    const juce::Point<float> start = from.toFloat();
    Drag(*editor, start, start + juce::Point<float>(0.0f, 20.0f));
    // The height of 200 pixels covers 1.06 units, so 20 pixels down take 0.106 off the level and
    // leave 0.394.
    EXPECT_NEAR(mParameters.Value(3), 0.5f - 20.0f / 200.0f * 1.06f, 1e-4f);
    EXPECT_FLOAT_EQ(mParameters.Value(2), 0.5f);
}

TEST_F(EnvelopeDefaultModelTest, TheEnvelopeMixerEditsItsNamedParameters)
{
    // Point 0 goes to (0, 0) and the other four to (1, 1), so the press below can pick no other
    // point.
    for (int id = 1; id <= 10; ++id)
        mParameters.SetValue(id, id <= 2 ? 0.0f : 1.0f);
    auto mixer = Build<EnvelopeMixer>("<envelopemixer compute-coeff=\"1\">" + Params(1, std::vector<std::string>(14)) +
                                      "</envelopemixer>");
    const juce::Point<float> start = mixer->ToPixels({0.0f, 0.0f}).toFloat();
    // A drag without travel still writes the coefficients. They were at 0.5 before, so the 1 and
    // the three zeros must come from this drag.
    Drag(*mixer, start, start);
    EXPECT_FLOAT_EQ(mParameters.Value(11), 1.0f);
    EXPECT_FLOAT_EQ(mParameters.Value(12), 0.0f);
    EXPECT_FLOAT_EQ(mParameters.Value(13), 0.0f);
    EXPECT_FLOAT_EQ(mParameters.Value(14), 0.0f);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
