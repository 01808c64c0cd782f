/*
 * Provides the source and destination that the signal tests connect, with one signal and one slot
 * for each type code from 0 to 8. Emit sends fixed arguments, the matching slot turns them into
 * text, and Record appends that to a journal. ExpectedCall holds the same text ready made, so the
 * arguments in Emit, the formatting in the slots and its table must be changed together.
 */
#include "SignalTestObjects.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
// Each signature has to fit its code, because connecting casts the stored handle to the type that
// the code implies. The table keeps addresses of members, so the entries refer to this very
// object.
TestSource::TestSource()
{
    RegisterSignal<void()>("S0", kSignalVoid, &mVoid);
    RegisterSignal<void(int)>("S1", kSignalInt, &mInt);
    RegisterSignal<void(int, int)>("S2", kSignalIntInt, &mIntInt);
    RegisterSignal<void(int, float)>("S3", kSignalIntFloat, &mIntFloat);
    RegisterSignal<void(const std::string&)>("S4", kSignalString, &mString);
    RegisterSignal<void(const std::string&, const std::string&)>("S5", kSignalStringString, &mStringString);
    RegisterSignal<void(const std::string&, int)>("S6", kSignalStringInt, &mStringInt);
    RegisterSignal<void(double)>("S7", kSignalDouble, &mDouble);
    RegisterSignal<void(double, double)>("S8", kSignalDoubleDouble, &mDoubleDouble);
}

void TestSource::Emit(int type)
{
    // Most numbers begin with their code, such as 21 and 22 for code 2, which makes a mixed-up
    // delivery easy to spot. The fractions are exact in binary and print without rounding. A code
    // outside 0 to 8 emits nothing.
    switch (type)
    {
    case 0: mVoid(); break;
    case 1: mInt(11); break;
    case 2: mIntInt(21, 22); break;
    case 3: mIntFloat(31, 0.5f); break;
    case 4: mString("forty"); break;
    case 5: mStringString("fifty", "one"); break;
    case 6: mStringInt("sixty", 61); break;
    case 7: mDouble(0.25); break;
    case 8: mDoubleDouble(0.75, 1.5); break;
    default: break;
    }
}

// The slots capture this, so they write with the label and journal of this object and are valid
// only while it lives.
TestDestination::TestDestination(std::string label, std::shared_ptr<std::vector<std::string>> journal)
    : mLabel(std::move(label)), mJournal(std::move(journal))
{
    RegisterSlot<void()>("T0", kSignalVoid, [this]() { Record("T0()"); });
    RegisterSlot<void(int)>("T1", kSignalInt, [this](int a) { Record("T1(" + std::to_string(a) + ")"); });
    RegisterSlot<void(int, int)>("T2", kSignalIntInt,
                                 [this](int a, int b)
                                 { Record("T2(" + std::to_string(a) + "," + std::to_string(b) + ")"); });
    // std::to_string prints six decimals, so 0.5 is recorded as 0.500000.
    RegisterSlot<void(int, float)>("T3", kSignalIntFloat,
                                   [this](int a, float b)
                                   { Record("T3(" + std::to_string(a) + "," + std::to_string(b) + ")"); });
    RegisterSlot<void(const std::string&)>("T4", kSignalString,
                                           [this](const std::string& a) { Record("T4(" + a + ")"); });
    RegisterSlot<void(const std::string&, const std::string&)>("T5", kSignalStringString,
                                                               [this](const std::string& a, const std::string& b)
                                                               { Record("T5(" + a + "," + b + ")"); });
    RegisterSlot<void(const std::string&, int)>("T6", kSignalStringInt,
                                                [this](const std::string& a, int b)
                                                { Record("T6(" + a + "," + std::to_string(b) + ")"); });
    RegisterSlot<void(double)>("T7", kSignalDouble, [this](double a) { Record("T7(" + std::to_string(a) + ")"); });
    RegisterSlot<void(double, double)>("T8", kSignalDoubleDouble,
                                       [this](double a, double b)
                                       { Record("T8(" + std::to_string(a) + "," + std::to_string(b) + ")"); });
}

void TestDestination::Record(const std::string& call)
{
    // Destinations that share a journal append to the same vector, so its order is the order of
    // the calls across all of them.
    mJournal->push_back(mLabel + "." + call);
}

std::string ExpectedCall(const std::string& label, int type)
{
    // Indexed by type without a range check, so only 0 to 8 may be passed. Label first with type 2
    // gives first.T2(21,22).
    static const char* const calls[] = {
        "T0()",          "T1(11)",       "T2(21,22)",    "T3(31,0.500000)",      "T4(forty)",
        "T5(fifty,one)", "T6(sixty,61)", "T7(0.250000)", "T8(0.750000,1.500000)"};
    return label + "." + calls[type];
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
