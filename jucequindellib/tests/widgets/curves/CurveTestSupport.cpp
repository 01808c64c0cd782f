/*
 * Builds the markup for curve editor tests and hands back the widgets made from it. Pins and
 * VelocityParams produce child elements, Element wraps them in an editor of fixed size, and
 * MakeBasic runs the result through the builder and looks the editor up by its title "curve". Pin
 * finds a child by prefix and index in the same way, so a build has to come first.
 */
#include "CurveTestSupport.h"

namespace Quindel::JuceQuindelLib::Testing
{
std::string Pins(int count, const std::string& prefix, int firstParam)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += "<xyparameterpin title=\"" + prefix + std::to_string(k) + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\">" +
                "<multiple_params param=\"" + std::to_string(firstParam + 2 * k) + "\"/>" +
                "<multiple_params param=\"" + std::to_string(firstParam + 2 * k + 1) + "\"/></xyparameterpin>";
    return text;
}

std::string VelocityParams(int count)
{
    std::string text;
    for (int slot = 0; slot < count; ++slot)
        text += "<multiple_params param=\"" + std::to_string(kFirstVelocityParam + slot) + "\"/>";
    return text;
}

std::string PinCurveEditorTest::Element(const std::string& element, const std::string& title,
                                        const std::string& attributes, const std::string& children)
{
    return "<" + element + " title=\"" + title + "\" x=\"0\" y=\"0\" w=\"138\" h=\"100\" " + attributes + ">" +
           children + "</" + element + ">";
}

BasicCurveEditor& PinCurveEditorTest::MakeBasic(const std::string& attributes, int pinCount)
{
    // EXPECT is used because googletest's ASSERT macros return without a value, which a function
    // returning a reference cannot do.
    EXPECT_TRUE(Build(Element("basiccurveeditor", "curve", attributes, Pins(pinCount)))) << ErrorMessage();
    return Get<BasicCurveEditor>("curve");
}

void PinCurveEditorTest::Rebuild()
{
    // The old builder goes first, then its widgets and log; references fetched before this call
    // have to be fetched again.
    mBuilder.reset();
    mRoot.ClearSmartChildren();
    mWidgets.mEnvironment.mLog.mLines.clear();
    mBuilder = std::make_unique<KitBuilder>(mMidi, mRoot, mModel);
}

XYParameterPin& PinCurveEditorTest::Pin(int index, const std::string& prefix) const
{
    return Get<XYParameterPin>(prefix + std::to_string(index));
}
} // namespace Quindel::JuceQuindelLib::Testing
