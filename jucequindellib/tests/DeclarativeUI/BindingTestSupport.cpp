/*
 * The context holds a pointer to mControllers and a lambda that captures this, so it must not
 * outlive the object.
 */
#include "BindingTestSupport.h"

namespace Quindel::JuceQuindelLib::Testing
{
DefaultModelContext::DefaultModelContext()
{
    mContext.mGenerator = &mControllers;
    mContext.mParameterNameResolver = [this](const std::string& component, const std::string& name, bool& internal)
    { return static_cast<unsigned>(mResolver.GetParamIdFromName(component, name, internal)); };
}
} // namespace Quindel::JuceQuindelLib::Testing
