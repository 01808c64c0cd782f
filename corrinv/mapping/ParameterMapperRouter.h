#pragma once

#include "mapping/ParameterMapper.h"

#include <array>

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

class ParameterMapping;

// A modulation routing (source selector, destination selector, amount) realised as at most one
// connection of a program's connection list. Up to three table indices share one router.
class ParameterMapperRouter : public ParameterMapper
{
public:
    static constexpr int kMaxEntries = 16;

    // Value texts: plain "%.3f" of the value, or bipolar "%+.3f" of 2v - 1.
    static constexpr int kPlainText = 0;
    static constexpr int kBipolarText = 1;

    // A parameter index of -1 means the router has no such parameter.
    ParameterMapperRouter(const juce::String& id, const juce::String& name, ParameterMapping* mapping,
                          corrinv::CorrinKernelProgram* model, int programNumber, int sourceParameter,
                          int destinationParameter, int amountParameter, int sourceSubIndex);

    // Appended in call order, which gives the selector steps; entries past 16 are ignored.
    void AddSource(int instance, int output);
    // Instance and input -1 stand for "no destination".
    void AddDestination(int instance, int input, int amount2);
    void SetValueTextStyle(int style) { mTextStyle = style; }

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    juce::String& GetID(juce::String& out, int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

protected:
    // The connection the router drives: source entry s to destination entry d. With preferGiven the
    // given pair wins when it exists; otherwise the first existing pair (sources outer). Not found
    // leaves s, d and amount as they were.
    bool FindActiveConnection(int& s, int& d, float& amount, bool preferGiven) const;
    // Starts from the owner's cached selector and amount values, then looks for the connection.
    bool CurrentRouting(int& s, int& d, float& amount) const;
    void Connect(int s, int d, float amount);
    void Disconnect(int s, int d);
    void SetAmount(int s, int d, float amount);

    bool IsSourceSelector(int index) const { return mSourceParameter >= 0 && index == mSourceParameter; }
    bool IsDestinationSelector(int index) const { return mDestinationParameter >= 0 && index == mDestinationParameter; }
    bool IsAmountParameter(int index) const { return mAmountParameter >= 0 && index == mAmountParameter; }

    ParameterMapping* mMapping;
    corrinv::CorrinKernelProgram* mModel;
    int mProgramNumber;
    int mSourceSubIndex;
    int mSourceParameter;
    int mDestinationParameter;
    int mAmountParameter;

private:
    struct Source
    {
        int instance;
        int output;
    };
    struct Destination
    {
        int instance;
        int input;
        int amount2;
    };

    // Whether both entries exist in the lists and name real ports.
    bool IsRoutable(int s, int d) const;
    bool Exists(int s, int d) const;

    std::array<Source, kMaxEntries> mSources{};
    int mSourceCount = 0;
    std::array<Destination, kMaxEntries> mDestinations{};
    int mDestinationCount = 0;
    int mTextStyle = kPlainText;
};

} // namespace Quindel::Processor
