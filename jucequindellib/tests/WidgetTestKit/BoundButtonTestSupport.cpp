/*
 * Gives button tests a private parameter model built on process-wide singletons. The constructor
 * kills the descriptor table and the MIDI manager, then hooks this object's generator and name
 * resolver into the build context. Declared parameters go into the shared table, where Value and
 * SetValue reach them by id. The destructor kills both singletons again, so one test's parameters
 * don't leak into the next.
 */
#include "BoundButtonTestSupport.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
BasicParametersDescriptors& Table()
{
    return *CSingleton<BasicParametersDescriptors>::GetInstance();
}
} // namespace

ParameterEnvironment::ParameterEnvironment()
{
    CSingleton<BasicParametersDescriptors>::Kill();
    CSingleton<BasicMidiAssignmentManager>::Kill();
    mContext.mGenerator = &mGenerator;
    // The lambda captures this, so the context must not resolve names once the environment is
    // gone.
    mContext.mParameterNameResolver = [this](const std::string& component, const std::string& name, bool& internal)
    { return static_cast<unsigned>(mGenerator.GetParamIdFromName(component, name, internal)); };
}

ParameterEnvironment::~ParameterEnvironment()
{
    CSingleton<BasicParametersDescriptors>::Kill();
    CSingleton<BasicMidiAssignmentManager>::Kill();
}

void ParameterEnvironment::Declare(std::int32_t id, const std::string& name, int steps, float value)
{
    ParameterDescriptor descriptor;
    descriptor.mName = name;
    // With steps 3 the parameter is discrete with texts "step 0" to "step 2"; with 0 the list
    // stays empty.
    descriptor.mIsDiscrete = steps > 0;
    for (int step = 0; step < steps; ++step)
        descriptor.mTextArray.push_back("step " + std::to_string(step));
    descriptor.mValue = value;
    Table().DeclareParameter(id, descriptor);
}

float ParameterEnvironment::Value(std::int32_t id) const
{
    return Table().GetDescriptor(id).mValue;
}

void ParameterEnvironment::SetValue(std::int32_t id, float value)
{
    Table().SetValue(id, value, true);
}
} // namespace Quindel::JuceQuindelLib::Testing
