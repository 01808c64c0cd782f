#pragma once

#include "DeclarativeUI/Signals/Signals.h"
#include "DeclarativeUI/Signals/Slots.h"

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
// A source with one signal per type code, registered as "S0" ... "S8".
class TestSource : public Signals
{
public:
    TestSource();

    // Emits the signal of the code with fixed arguments.
    void Emit(int type);

    Signal<void()> mVoid;
    Signal<void(int)> mInt;
    Signal<void(int, int)> mIntInt;
    Signal<void(int, float)> mIntFloat;
    Signal<void(const std::string&)> mString;
    Signal<void(const std::string&, const std::string&)> mStringString;
    Signal<void(const std::string&, int)> mStringInt;
    Signal<void(double)> mDouble;
    Signal<void(double, double)> mDoubleDouble;
};

// A destination with one slot per type code, registered as "T0" ... "T8";
// every call appends its owner's label, the slot and its arguments to a
// journal shared with the test.
class TestDestination : public Slots
{
public:
    TestDestination(std::string label, std::shared_ptr<std::vector<std::string>> journal);

    std::string mLabel;
    std::shared_ptr<std::vector<std::string>> mJournal;

private:
    void Record(const std::string& call);
};

// The journal entry of TestSource::Emit(type) reaching the destination label.
std::string ExpectedCall(const std::string& label, int type);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
