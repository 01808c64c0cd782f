/*
 * Assembles, as XML text, the description of a browser panel and the constants its look reads, for
 * tests to place in a larger description. One static table pairs a name with the complete element
 * of each direct child. BrowserPanelChildren joins those elements in table order and can leave one
 * out, and BrowserPanelBody wraps the result in a panel element. BrowserLookConstants is
 * independent of both, so a test has to add its text to the description separately.
 */
#include "BrowserPanelDescription.h"

#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// (name, element) of each child, in the panel's order.
const std::vector<std::pair<std::string, std::string>>& Children()
{
    // Built on the first call and then shared, so the returned reference stays valid for later
    // callers. The name is the key for omission and need not be the outer title: "PRL Body" stands
    // for the "PRL Viewport" element with the list inside it, so omitting it drops both.
    static const std::vector<std::pair<std::string, std::string>> children = {
        {"User Packs Filter", R"(<smartfilledcomponent title="User Packs Filter" x="0" y="0" w="200" h="40" )"
                              R"(table="Packs" column="pack" filter-column="factory" filter-value="0" item-h="20"/>)"},
        {"Factory Packs Filter",
         R"(<smartfilledcomponent title="Factory Packs Filter" x="0" y="40" w="200" h="40" )"
         R"(table="Packs" column="pack" filter-column="factory" filter-value="1" item-h="20"/>)"},
        {"Types Filter", R"(<smartfilledcomponent title="Types Filter" x="0" y="80" w="200" h="40" )"
                         R"(table="Types" column="type" item-h="20"/>)"},
        {"Characteristics Filter", R"(<filtercharacteristicsholder title="Characteristics Filter" x="0" y="120" )"
                                   R"(w="200" h="40" table="Characteristics" item-h="20"/>)"},
        {"Playlists Filter", R"(<playlistcomponent title="Playlists Filter" x="0" y="160" w="200" h="40" )"
                             R"(table="Playlists" item-h="20"/>)"},
        {"clear_filter_button", R"(<button title="clear_filter_button" x="200" y="0" w="20" h="20"/>)"},
        {"PRL Body",
         R"(<zoomablecomponent title="PRL Viewport" x="220" y="40" w="300" h="300" attached_comp="PRL Body">)"
         R"(<presetbrowserresultlist title="PRL Body" x="0" y="0" w="300" h="300"/></zoomablecomponent>)"},
        {"PRL Header", R"(<presetbrowserresultlistheader title="PRL Header" x="220" y="0" w="300" h="40">)"
                       R"(<button title="PRL Header Sort Button 1" x="0" y="0" w="20" h="20"/>)"
                       R"(<button title="PRL Header Sort Button 2" x="150" y="0" w="20" h="20"/>)"
                       R"(<button title="PRL Header Sel Button" x="200" y="0" w="20" h="20"/>)"
                       R"(</presetbrowserresultlistheader>)"},
        {"PRL Footer", R"(<presetbrowserresultlistfooter title="PRL Footer" x="220" y="340" w="300" h="20"/>)"},
        {"searchbar", R"(<smartsearchbar title="searchbar" x="0" y="300" w="200" h="20"/>)"},
        {"Filter Viewport", R"(<zoomablecomponent title="Filter Viewport" x="0" y="320" w="200" h="40" )"
                            R"(attached_comp="filter content"><smartcomponent title="filter content" x="0" y="0" )"
                            R"(w="200" h="40"/></zoomablecomponent>)"},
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
    // The std::string around the first literal is needed, since two character pointers cannot be
    // joined with +.
    for (const char* colour : colours)
        constants += std::string(R"(<string name=")") + colour + R"(" value="ff203040"/>)";
    const char* const numbers[] = {"BROWSER_FONTSIZE_TEXT", "BROWSER_FONTSIZE_TITLE_1", "BROWSER_FONTSIZE_TITLE_2",
                                   "BROWSER_LINE_HEIGHT", "BROWSER_SCROLLBAR_WIDTH"};
    // Each number, font sizes and scrollbar width alike, gets the value 20.
    for (const char* number : numbers)
        constants += std::string(R"(<double name=")") + number + R"(" value="20"/>)";
    return constants + "</constants>";
}

std::string BrowserPanelChildren(const std::string& omitted)
{
    std::string children;
    // The match is exact and looks at the table's names only. "PRL Header" drops the header with
    // its three buttons, while a nested title such as "filter content", or an unknown name, drops
    // nothing.
    for (const auto& [name, element] : Children())
        if (name != omitted)
            children += element;
    return children;
}

std::string BrowserPanelBody(const std::string& omitted)
{
    // The size just encloses the children: the result list ends at x 220 + 300 = 520 and the
    // footer at y 340 + 20 = 360.
    return R"(<presetbrowser title="browser" x="0" y="0" w="520" h="360" highlight-color="ff112233" )"
           R"(darker-color-coef="0.25">)" +
           BrowserPanelChildren(omitted) + "</presetbrowser>";
}
} // namespace Quindel::JuceQuindelLib::Testing
