/*
 * Puts the look-and-feel fonts, the bold text font and the project icon font into the environment
 * under fixed file names.
 */
#include "WidgetEnvironment.h"

namespace Quindel::JuceQuindelLib::Testing
{
const std::string kProjectIconFontFile = QUINDEL_PROJECT_ICON_FONT_FILE;

WidgetEnvironment::WidgetEnvironment()
{
    mEnvironment.AddLookAndFeelFonts();
    mEnvironment.AddFont(kBoldTextFontFile, "DejaVuSans-Bold.ttf");
    mEnvironment.AddFont(kProjectIconFontFile, "Quindel.ttf");
}
} // namespace Quindel::JuceQuindelLib::Testing
