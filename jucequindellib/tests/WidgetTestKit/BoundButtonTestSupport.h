#pragma once

#include "ButtonTestSupport.h"

#include "Builder/BasicUIBuilder.h"
#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "Midi/BasicMidiAssignmentManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// The default parameter model with declared parameters, its generator and
// name resolver in the build context, and a MIDI assignment manager.
class ParameterEnvironment : public ButtonEnvironment
{
public:
    ParameterEnvironment();
    ~ParameterEnvironment();

    // Declares a parameter: steps 0 makes it continuous.
    void Declare(std::int32_t id, const std::string& name, int steps, float value);
    float Value(std::int32_t id) const;
    void SetValue(std::int32_t id, float value);

    // Builds the element with the factory of the type.
    template <typename Widget>
    std::unique_ptr<Widget> Build(const std::string& element, const std::string& name = "b")
    {
        const ParsedXml xml(element);
        return std::unique_ptr<Widget>(Widget::Create(*xml.Root(), name, &MidiManager(), mContext));
    }

    static BasicMidiAssignmentManager& MidiManager() { return *CSingleton<BasicMidiAssignmentManager>::GetInstance(); }

    DeclarativeUI::SmartComponent mRoot{"root"};
    BasicUIBuilder mGenerator{&mRoot};
};
} // namespace Quindel::JuceQuindelLib::Testing
