#include "BrowserPanelDescription.h"

#include <regex>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// (name, element) of each child, in the panel's order.
const std::vector<std::pair<std::string, std::string>>& Children()
{
    static const std::vector<std::pair<std::string, std::string>> children = {
        {"User Packs Filter", R"(<smartfilledcomponent title="User Packs Filter" x="0" y="0" w="80" h="10" )"
                              R"(table="Packs" column="pack" filter-column="factory" filter-value="0" item-h="10"/>)"},
        {"Factory Packs Filter",
         R"(<smartfilledcomponent title="Factory Packs Filter" x="0" y="10" w="80" h="10" )"
         R"(table="Packs" column="pack" filter-column="factory" filter-value="1" item-h="10"/>)"},
        {"Types Filter", R"(<smartfilledcomponent title="Types Filter" x="0" y="20" w="80" h="10" )"
                         R"(table="Types" column="type" item-h="10"/>)"},
        {"Characteristics Filter", R"(<filtercharacteristicsholder title="Characteristics Filter" x="0" y="30" )"
                                   R"(w="80" h="10" table="Characteristics" item-h="10"/>)"},
        {"Playlists Filter", R"(<playlistcomponent title="Playlists Filter" x="0" y="40" w="80" h="10" )"
                             R"(table="Playlists" item-h="10"/>)"},
        {"clear_filter_button", R"(<button title="clear_filter_button" x="0" y="50" w="10" h="10"/>)"},
        {"PRL Body", R"(<zoomablecomponent title="PRL Viewport" x="80" y="10" w="120" h="80" attached_comp="PRL Body">)"
                     R"(<presetbrowserresultlist title="PRL Body" x="0" y="0" w="120" h="80"/></zoomablecomponent>)"},
        {"PRL Header", R"(<presetbrowserresultlistheader title="PRL Header" x="80" y="0" w="120" h="10">)"
                       R"(<button title="PRL Header Sort Button 1" x="0" y="0" w="10" h="10"/>)"
                       R"(<button title="PRL Header Sort Button 2" x="60" y="0" w="10" h="10"/>)"
                       R"(<button title="PRL Header Sel Button" x="100" y="0" w="10" h="10"/>)"
                       R"(</presetbrowserresultlistheader>)"},
        {"PRL Footer", R"(<presetbrowserresultlistfooter title="PRL Footer" x="80" y="90" w="120" h="10"/>)"},
        {"searchbar", R"(<smartsearchbar title="searchbar" x="0" y="60" w="80" h="10"/>)"},
        {"Filter Viewport", R"(<zoomablecomponent title="Filter Viewport" x="0" y="70" w="80" h="30" )"
                            R"(attached_comp="filter content"><smartcomponent title="filter content" x="0" y="0" )"
                            R"(w="80" h="30"/></zoomablecomponent>)"},
        {"missing playlist delete dialog", R"(<okcanceldialog title="missing playlist delete dialog" x="0" y="0" )"
                                           R"(w="100" h="60" window-title="Delete Playlist"/>)"},
    };
    return children;
}
} // namespace

std::string BrowserLookConstants()
{
    std::string constants = R"(<constants><string name="BROWSER_FONT" value="DejaVu Sans"/>)";
    const char* const colours[] = {"BROWSER_GLOB_COLOR_1", "BROWSER_GLOB_COLOR_2", "BROWSER_GLOB_COLOR_3",
                                   "BROWSER_GLOB_COLOR_6", "BROWSER_SPEC_COLOR_2", "BROWSER_SPEC_COLOR_3",
                                   "BROWSER_SPEC_COLOR_4"};
    for (const char* colour : colours)
        constants += std::string(R"(<string name=")") + colour + R"(" value="ff203040"/>)";
    const char* const numbers[] = {"BROWSER_FONTSIZE_TEXT", "BROWSER_FONTSIZE_TITLE_1", "BROWSER_FONTSIZE_TITLE_2",
                                   "BROWSER_LINE_HEIGHT", "BROWSER_SCROLLBAR_WIDTH"};
    for (const char* number : numbers)
        constants += std::string(R"(<double name=")") + number + R"(" value="20"/>)";
    return constants + "</constants>";
}

std::string BrowserPanelChildren(const std::string& omitted)
{
    std::string children;
    for (const auto& [name, element] : Children())
        if (name != omitted)
            children += element;
    return children;
}

std::string CompactBrowserPanelChildren()
{
    // Every child at the origin, 10 by 10.
    static const std::regex place(R"re(\b(x|y)="[0-9]+")re");
    static const std::regex size(R"re(\b(w|h)="[0-9]+")re");
    return std::regex_replace(std::regex_replace(BrowserPanelChildren(), place, "$1=\"0\""), size, "$1=\"10\"");
}

std::string BrowserPanelBody(const std::string& omitted)
{
    return R"(<presetbrowser title="browser" x="0" y="0" w="200" h="100" highlight-color="ff112233" )"
           R"(darker-color-coef="0.25">)" +
           BrowserPanelChildren(omitted) + "</presetbrowser>";
}
} // namespace Quindel::JuceQuindelLib::Testing
