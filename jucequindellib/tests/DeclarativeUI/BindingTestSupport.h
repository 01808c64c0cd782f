#pragma once

#include "ParameterTestSupport.h"

#include "DeclarativeUI/BasicUIBuilder.h"
#include "DeclarativeUI/UIBuildContext.h"

#include <exception>
#include <string>

namespace Quindel::JuceQuindelLib::Testing
{
// The message of what f throws without the location CException appends;
// "no exception" when it returns.
template <typename F>
std::string ThrownMessage(F&& f)
{
    try
    {
        f();
    }
    catch (const std::exception& error)
    {
        const std::string text = error.what();
        const std::size_t location = text.rfind('(');
        return location == std::string::npos || text.find("::Line ", location) == std::string::npos
                   ? text
                   : text.substr(0, location);
    }
    return "no exception";
}

// A build context over the default parameter model: its generator makes
// BasicParameterControllers, its resolver is the default builder's lookup.
class DefaultModelContext
{
public:
    DefaultModelContext();
    DefaultModelContext(const DefaultModelContext&) = delete;
    DefaultModelContext& operator=(const DefaultModelContext&) = delete;
    DeclarativeUI::UIBuildContext mContext;

private:
    BasicControllers mControllers;
    BasicUIBuilder mResolver;
};
} // namespace Quindel::JuceQuindelLib::Testing
