#pragma once

#include "LookAndFeelTestSupport.h"

#include "DeclarativeUI/Reading/UIBuildContext.h"

#include <string>

namespace Quindel::JuceQuindelLib::Testing
{
// The project's icon font, made by the build.
extern const std::string kProjectIconFontFile;

// The look-and-feel environment (a temporary resources folder first in the
// search list, the "gui" and "description" lines captured, the look-and-feel
// singletons fresh) with every font the widgets ask for in its "fonts/"
// folder: "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "fontawesome-webfont.ttf"
// and "Quindel.ttf"; and an empty build context.
class WidgetEnvironment
{
public:
    WidgetEnvironment();

    // The full path of a file inside the temporary folder.
    std::string PathOf(const std::string& relative) const { return mEnvironment.mTemp / relative; }
    std::string TempPath() const { return mEnvironment.mTemp.Path(); }
    const std::vector<std::string>& LogLines() const { return mEnvironment.mLog.mLines; }

    LookAndFeelEnvironment mEnvironment;
    DeclarativeUI::UIBuildContext mContext;
};
} // namespace Quindel::JuceQuindelLib::Testing
