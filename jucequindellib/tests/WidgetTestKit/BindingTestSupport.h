#pragma once

#include "ParameterTestSupport.h"

#include "Builder/BasicUIBuilder.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"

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

// The build context of a default builder over its own root: its generator
// makes BasicParameterControllers, its resolver looks names up in the table.
class DefaultModelContext
{
public:
    DeclarativeUI::SmartComponent mRoot{"Root"};
    BasicUIBuilder mBuilder{&mRoot};
    DeclarativeUI::UIBuildContext& mContext = mBuilder.GetContext();
};
} // namespace Quindel::JuceQuindelLib::Testing
