/*
 * Supplies the result list tests with look constants, ready-made lists and a listener that logs
 * its calls. One table of texts and one of numbers feed both the build context and the XML
 * section, so the two forms cannot drift apart. A test builds a list from that context, attaches
 * the recorder, then compares the recorded lines in order.
 */
#include "ResultListSupport.h"

namespace Quindel::JuceQuindelLib::Testing
{
std::vector<std::pair<std::string, std::string>> BrowserLookTexts()
{
    return {{"BROWSER_FONT", "DejaVu Sans"},      {"BROWSER_GLOB_COLOR_1", "FF101010"},
            {"BROWSER_GLOB_COLOR_2", "FF202020"}, {"BROWSER_GLOB_COLOR_3", "FF303030"},
            {"BROWSER_GLOB_COLOR_6", "FF606060"}, {"BROWSER_SPEC_COLOR_2", "FF00C000"},
            {"BROWSER_SPEC_COLOR_3", "FF0000C0"}, {"BROWSER_SPEC_COLOR_4", "FFC00000"}};
}

std::vector<std::pair<std::string, double>> BrowserLookNumbers(double lineHeight)
{
    return {{"BROWSER_LINE_HEIGHT", lineHeight},
            {"BROWSER_FONTSIZE_TEXT", 12.0},
            {"BROWSER_FONTSIZE_TITLE_1", 10.0},
            {"BROWSER_FONTSIZE_TITLE_2", 14.0},
            {"BROWSER_SCROLLBAR_WIDTH", 10.0}};
}

DeclarativeUI::UIBuildContext BrowserLookContext(double lineHeight)
{
    DeclarativeUI::UIBuildContext context;
    for (const auto& [name, value] : BrowserLookTexts())
        context.mTextConstants[name] = value;
    for (const auto& [name, value] : BrowserLookNumbers(lineHeight))
        context.mNumericConstants[name] = value;
    return context;
}

std::string BrowserLookSection()
{
    std::string section = "<constants>";
    for (const auto& [name, value] : BrowserLookTexts())
        section += "<string name=\"" + name + "\" value=\"" + value + "\"/>";
    // Takes the default line height of 20, and std::to_string writes six decimals: "20.000000".
    for (const auto& [name, value] : BrowserLookNumbers())
        section += "<double name=\"" + name + "\" value=\"" + std::to_string(value) + "\"/>";
    return section + "</constants>";
}

std::vector<PresetBrowserResultList::Row> NamedRows(int rowCount)
{
    std::vector<PresetBrowserResultList::Row> rows;
    // Both flags start false; tests needing a favourite or multi row set them afterwards. A count
    // of 0 gives no rows.
    for (int i = 0; i < rowCount; ++i)
        rows.push_back({"r" + std::to_string(i), "s" + std::to_string(i), false, false});
    return rows;
}

std::unique_ptr<PresetBrowserResultList> MakeLoadedList(int rowCount, int width, double lineHeight)
{
    const DeclarativeUI::UIBuildContext context = BrowserLookContext(lineHeight);
    const Ground::XmlNode node(rapidxml::node_element);
    auto list = PresetBrowserResultList::Create(node, "PRL Body", context);
    // The width must be set before loading, as rows scale from it: 20 high when loaded at 200,
    // they become 40 at 400. The height of 100 is provisional, since three such rows make the list
    // 60 high.
    list->setSize(width, 100);
    list->UpdateAfterChildrenLoading();
    list->SetRows(NamedRows(rowCount));
    return list;
}

void RecordingResultListener::OnPlaylistEntryChanged(int entry, int sourceRow)
{
    // A source row of -1 marks an emptied place, as in "entry 1 -1".
    mCalls.push_back("entry " + std::to_string(entry) + " " + std::to_string(sourceRow));
}

void RecordingResultListener::OnSelectionChanged(const std::vector<std::int32_t>& selection)
{
    // An empty selection is recorded as the bare word, without a trailing space.
    std::string text = "selection";
    for (const std::int32_t row : selection)
        text += " " + std::to_string(row);
    mCalls.push_back(text);
}

void RecordingResultListener::OnFavouriteToggled(int row, const PresetBrowserResultList::Row& data)
{
    // The mark is the one after the toggle: clicking an unmarked row 1 records "favourite 1 r1
    // on".
    mCalls.push_back("favourite " + std::to_string(row) + " " + data.mName + (data.mFavourite ? " on" : " off"));
}
} // namespace Quindel::JuceQuindelLib::Testing
