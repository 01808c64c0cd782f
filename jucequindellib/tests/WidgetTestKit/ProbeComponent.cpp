/*
 * Offers a slot for each signal type and turns every call into a line of text in mCalls. The
 * constructor registers the slots, each lambda formats its arguments, and Record adds the slot's
 * name around them. SlotFor is the single source of slot names: ConnectToProbe uses it as well, so
 * the generated connect elements match the registered slots.
 */
#include "ProbeComponent.h"

#include <sstream>

namespace Quindel::JuceQuindelLib::Testing
{
using namespace DeclarativeUI;

namespace
{
// Writes the values in order with commas between them. The separator starts empty and becomes a
// comma after the first value, so 2 and 0.5 give "2,0.5". Numbers use the stream's default format
// of six significant digits.
template <typename... Values>
std::string Joined(const Values&... values)
{
    std::ostringstream text;
    const char* separator = "";
    ((text << separator << values, separator = ","), ...);
    return text.str();
}
} // namespace

// The signature given to RegisterSlot and the type value beside it must describe the same
// arguments. The lambdas capture this, which fits a class that cannot be copied.
ProbeComponent::ProbeComponent(const std::string& name) : SmartComponent(name)
{
    RegisterSlot<void()>(SlotFor(kSignalVoid), kSignalVoid, [this]() { Record(kSignalVoid, ""); });
    RegisterSlot<void(int)>(SlotFor(kSignalInt), kSignalInt, [this](int a) { Record(kSignalInt, Joined(a)); });
    RegisterSlot<void(int, int)>(SlotFor(kSignalIntInt), kSignalIntInt,
                                 [this](int a, int b) { Record(kSignalIntInt, Joined(a, b)); });
    RegisterSlot<void(int, float)>(SlotFor(kSignalIntFloat), kSignalIntFloat,
                                   [this](int a, float b) { Record(kSignalIntFloat, Joined(a, b)); });
    RegisterSlot<void(const std::string&)>(SlotFor(kSignalString), kSignalString,
                                           [this](const std::string& a) { Record(kSignalString, a); });
    RegisterSlot<void(const std::string&, const std::string&)>(SlotFor(kSignalStringString), kSignalStringString,
                                                               [this](const std::string& a, const std::string& b)
                                                               { Record(kSignalStringString, Joined(a, b)); });
    RegisterSlot<void(const std::string&, int)>(SlotFor(kSignalStringInt), kSignalStringInt,
                                                [this](const std::string& a, int b)
                                                { Record(kSignalStringInt, Joined(a, b)); });
    RegisterSlot<void(double)>(SlotFor(kSignalDouble), kSignalDouble,
                               [this](double a) { Record(kSignalDouble, Joined(a)); });
    RegisterSlot<void(double, double)>(SlotFor(kSignalDoubleDouble), kSignalDoubleDouble,
                                       [this](double a, double b) { Record(kSignalDoubleDouble, Joined(a, b)); });
}

std::string ProbeComponent::SlotFor(SignalType type)
{
    // The name is built from the enum's number, so reordering SignalType changes the names and the
    // texts that tests expect.
    return "Record" + std::to_string(static_cast<int>(type));
}

void ProbeComponent::Record(SignalType type, const std::string& arguments)
{
    mCalls.push_back(SlotFor(type) + "(" + arguments + ")");
}

std::string ConnectToProbe(const std::string& source, const std::string& signal, SignalType type,
                           const std::string& probe)
{
    const std::string slot = ProbeComponent::SlotFor(type);
    // For "pad", "MouseDown" and the string type, the title becomes "pad_MouseDown_Record4". The
    // names are inserted unescaped, so they must be valid inside a quoted attribute.
    return "<connect title=\"" + source + "_" + signal + "_" + slot + "\" src=\"" + source + "\" signal=\"" + signal +
           "\" dest=\"" + probe + "\" slot=\"" + slot + "\"/>";
}
} // namespace Quindel::JuceQuindelLib::Testing
