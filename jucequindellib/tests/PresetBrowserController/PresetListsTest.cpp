/*
 * Checks what the controller's lists, counts and search conditions return for the forty library
 * presets. Expected values come from three sources: the identities kept by the library, the
 * command-line program's counts, and numbers that follow from the library's plan. Some tests add
 * rows straight to the database to show what a list leaves out. The last two tests need no
 * database and hand made-up rows to the functions that turn query rows into values.
 */
#include "PresetLibrary.h"

#include "PresetBrowser/DatabaseQueries.h"
#include "PresetBrowser/PresetListQueries.h"
#include "TestSupport/CoutCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
class PresetLists : public testing::Test
{
protected:
    // The factory flag has to be part of the match: presets 0 and 10 are both "Preset 0" in a pack
    // "Basics" of instrument 7 and differ in that flag.
    const PresetLibrary::Entry& FindEntry(const PresetDataId& id) const
    {
        const auto entry = std::find_if(mLibrary.mPresets.begin(), mLibrary.mPresets.end(),
                                        [&](const PresetLibrary::Entry& e)
                                        {
                                            return e.mId.mName == id.mName && e.mId.mPack == id.mPack &&
                                                   e.mId.mInstrumentId == id.mInstrumentId &&
                                                   e.mId.mIsFactory == id.mIsFactory;
                                        });
        EXPECT_NE(mLibrary.mPresets.end(), entry) << id.ToString();
        return *entry;
    }

    PresetLibrary mLibrary;
    PresetBrowserController& mController = *mLibrary.mController;
};

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

TEST_F(PresetLists, EveryPresetIsListedWithItsIdentityInNameOrder)
{
    // Taken before the list is read, so it is the lower bound for the stamps; the upper bound is
    // read afterwards.
    const std::int64_t before = Now();
    const std::vector<PresetDataId> presets = mController.GetPresetList(2, 20);
    ASSERT_EQ(mLibrary.CliCount("SELECT COUNT(*) FROM Preset_Id"), presets.size());
    ASSERT_EQ(40u, presets.size());
    for (const PresetDataId& preset : presets)
    {
        PresetDataId expected = FindEntry(preset).mId;
        // Lists carry no characteristics; the stamp is the time of reading.
        expected.mCharacteristics.clear();
        EXPECT_GE(static_cast<std::int64_t>(preset.mSaveTime), before);
        EXPECT_LE(static_cast<std::int64_t>(preset.mSaveTime), Now());
        // Once its range is checked, the stamp is copied over, so that the comparison of whole
        // identities covers the remaining fields.
        expected.mSaveTime = preset.mSaveTime;
        EXPECT_EQ(expected, preset) << preset.ToString();
    }
    // Compared in lower case because the query sorts by LOWER(pi.name). Equal names, such as the
    // five shared by the two "Basics" packs, may stand in either order.
    EXPECT_TRUE(std::is_sorted(presets.begin(), presets.end(),
                               [](const PresetDataId& a, const PresetDataId& b)
                               { return juce::String(a.mName).toLowerCase() < juce::String(b.mName).toLowerCase(); }));
}

TEST_F(PresetLists, TheFactoryAndTheUserPackOfOneNameAreToldApart)
{
    // The third argument is the factory kind: 0 for factory, 1 for user, 2 for both, hence 10, 5
    // and 15 presets. Instrument 7 keeps out the five "Basics" presets of instrument 8.
    const std::vector<PresetDataId> factory = mController.GetFilteredPresetList(2, "Basics", 0, "", 7);
    const std::vector<PresetDataId> user = mController.GetFilteredPresetList(2, "Basics", 1, "", 7);
    EXPECT_EQ(10u, factory.size());
    EXPECT_EQ(5u, user.size());
    EXPECT_TRUE(std::all_of(factory.begin(), factory.end(), [](const PresetDataId& id) { return id.mIsFactory; }));
    EXPECT_TRUE(std::none_of(user.begin(), user.end(), [](const PresetDataId& id) { return id.mIsFactory; }));
    EXPECT_EQ(15u, mController.GetFilteredPresetList(2, "Basics", 2, "", 7).size());

    EXPECT_EQ((std::vector<std::string>{"Basics", "Keys"}), mController.GetPackNames(0, 2, 7));
    EXPECT_EQ((std::vector<std::string>{"Basics", "Joe's Pads"}), mController.GetPackNames(1, 2, 7));
    // The names are distinct, so both "Basics" packs show up as one entry and five names remain.
    EXPECT_EQ((std::vector<std::string>{"Basics", "Drums", "Joe's Pads", "Keys", "O'Brien"}),
              mController.GetPackNames(2, 2, 20));
    std::vector<std::string> factoryPacks = mController.GetPackNamesByFactory(0);
    // This query has no ORDER BY, so the names are sorted before they are compared.
    std::sort(factoryPacks.begin(), factoryPacks.end());
    EXPECT_EQ((std::vector<std::string>{"Basics", "Keys", "O'Brien"}), factoryPacks);
    std::vector<std::string> userPacks = mController.GetPackNamesByFactory(1);
    std::sort(userPacks.begin(), userPacks.end());
    EXPECT_EQ((std::vector<std::string>{"Basics", "Drums", "Joe's Pads"}), userPacks);
    // Without DISTINCT the two "Basics" rows both count: three factory and three user packs.
    EXPECT_EQ(6u, mController.GetPackNamesByFactory(2).size());
}

TEST_F(PresetLists, APackWithAnApostropheIsFound)
{
    EXPECT_EQ(5u, mController.GetFilteredPresetList(2, "O'Brien", 2, "", 20).size());
    EXPECT_EQ(5u, mController.GetFilteredPresetList(2, "Joe's Pads", 1, "", 7).size());
    // Numbers 15 and 19, the ones of this pack that leave 3 when divided by 4.
    EXPECT_EQ(2u, mController.GetFilteredPresetList(2, "Joe's Pads", 1, "Kid's Keys", 7).size());
    // Callers pass the plain name and the query builder doubles the quotes; a name doubled
    // beforehand is a different name and matches nothing.
    EXPECT_TRUE(mController.GetFilteredPresetList(2, "O''Brien", 2, "", 20).empty());
    EXPECT_EQ((std::vector<std::string>{"Bass", "Kid's Keys", "Lead", "Pad"}),
              mController.GetTypeNamesOfPack(2, "Joe's Pads", 2, 7));
}

TEST_F(PresetLists, UnusedTypesAreNotListed)
{
    // A type no preset points to. The inner join with Preset_Id drops it from GetTypeNames, while
    // GetAllTypeNames still has it.
    mLibrary.mTree.Cli("INSERT INTO Types (name) VALUES ('Unused');");
    EXPECT_EQ((std::vector<std::string>{"Bass", "Kid's Keys", "Lead", "Pad"}), mController.GetTypeNames(2, 20));
    EXPECT_TRUE(Contains(mController.GetAllTypeNames(), "Unused"));
    // Mode 1 presets of Varn: numbers 29, 34 and 39.
    EXPECT_EQ((std::vector<std::string>{"Bass", "Kid's Keys", "Pad"}), mController.GetTypeNames(1, 8));
}

TEST_F(PresetLists, PresetCountFollowsTheInstrumentFilter)
{
    // A preset of a third instrument, outside the filter.
    mLibrary.mTree.Cli("INSERT INTO Preset_Id (name, type, instrument_key, sound_designer, pack, file_path, "
                       "time_last_save) VALUES ('Other', 1, 4, 1, 1, '/elsewhere/Other', '1');");
    // The controller counts instruments 7 and 8 only, so the added row of instrument 4 makes no
    // difference.
    EXPECT_EQ(40u, mController.GetPresetCount());
    CoutCapture out;
    // An empty instrument list means no restriction, so this controller counts the added row as
    // well.
    PresetBrowserController unfiltered(mLibrary.mTree.DatabasePath(), {}, "", false, false);
    ASSERT_TRUE(unfiltered.GetPresetDatabase().GetInstrumentKeys().empty());
    EXPECT_EQ(mLibrary.CliCount("SELECT COUNT(*) FROM Preset_Id"), unfiltered.GetPresetCount());
    EXPECT_EQ(41u, unfiltered.GetPresetCount());
}

TEST_F(PresetLists, SearchConditionsWithoutFilterLists)
{
    // No filter is selected in this controller, so both values of the flag must give the same
    // conditions.
    for (const bool withoutFilters : {true, false})
    {
        std::string where;
        // Only the favourite condition goes straight into the text passed in; the instrument and
        // search conditions are returned for the caller to append.
        PresetBrowserController::SearchConditions conditions =
            mController.BuildSearchCondition("", false, where, withoutFilters);
        EXPECT_EQ("", where);
        EXPECT_EQ("", conditions.mPacks);
        EXPECT_EQ("", conditions.mTypes);
        EXPECT_EQ("(pi.instrument_key IN (7,8))", conditions.mInstruments);
        EXPECT_EQ("", conditions.mSearch);

        where.clear();
        conditions = mController.BuildSearchCondition("50%_o's", true, where, withoutFilters);
        EXPECT_EQ(" WHERE (favorite='1')", where);
        // The apostrophe is doubled, but % and _ stay as typed and so act as LIKE wildcards.
        EXPECT_EQ(" LOWER(pi.name) LIKE LOWER('%50%_o''s%') ", conditions.mSearch);

        where = " JOIN x";
        // Text that is already there is continued with AND; an empty text is started with WHERE.
        mController.BuildSearchCondition("", true, where, withoutFilters);
        EXPECT_EQ(" JOIN x AND (favorite='1')", where);
    }
}

TEST_F(PresetLists, SearchTextKeepsItsPatternCharacters)
{
    // Each pattern is the regular expression for the LIKE text: _ becomes a dot and % becomes .*
    // here. "PRESET_1" finds six presets: numbers 1 and 11, both named "Preset 1", and 15, 16, 18
    // and 19.
    const struct
    {
        const char* mText;
        const char* mPattern;
    } cases[] = {{"mo's", "mo's"}, {"PRESET_1", "preset.1"}, {"t%3", "t.*3"}, {"'", "'"}};
    const std::vector<PresetDataId> all = mController.GetPresetList(2, 20);
    for (const auto& c : cases)
    {
        std::string where;
        const auto conditions = mController.BuildSearchCondition(c.mText, false, where, true);
        AppendWhereConditions(where, {conditions.mInstruments, conditions.mSearch});
        const std::regex pattern(std::string(".*") + c.mPattern + ".*");
        // The names are put in lower case first, since the expression is case sensitive and LIKE
        // is given lower-case text on both sides.
        const auto expected =
            std::count_if(all.begin(), all.end(),
                          [&](const PresetDataId& id)
                          { return std::regex_match(juce::String(id.mName).toLowerCase().toStdString(), pattern); });
        EXPECT_EQ(static_cast<std::size_t>(expected),
                  mLibrary.CliCount("SELECT COUNT(*) " + kPresetIdentityFrom + kPresetIdentityJoins + where))
            << c.mText;
        // Keeps a case from passing merely because both counts are zero.
        EXPECT_GT(expected, 0) << c.mText;
    }
}

TEST(PresetIdentityRows, RowsOfAnotherColumnCountAreSkipped)
{
    std::vector<PresetDataId> presets;
    // Twelve entries, so that the call announcing twelve columns has a value behind each of them.
    const char* row[] = {"4", "Lead", "7", "3", "Ana", "Pad", "Basics", "1", "0", "warm", "1", "extra"};
    for (const int columns : {10, 12, 0})
        ReadPresetIdentityList(&presets, columns, const_cast<char**>(row), nullptr);
    EXPECT_TRUE(presets.empty());
    ReadPresetIdentityList(&presets, 11, const_cast<char**>(row), nullptr);
    ASSERT_EQ(1u, presets.size());
    EXPECT_EQ("Lead", presets[0].mName);
    EXPECT_EQ(7, presets[0].mInstrumentId);
    EXPECT_EQ("3", presets[0].mVersion);
    EXPECT_EQ("Pad", presets[0].mType);
    EXPECT_TRUE(presets[0].mIsFavourite);
    EXPECT_FALSE(presets[0].mIsFactory);
    EXPECT_EQ(1, presets[0].mMode);

    PresetDataId one;
    ReadPresetIdentity(&one, 10, const_cast<char**>(row), nullptr);
    // A skipped row leaves the identity entirely at its defaults, the stamp included.
    EXPECT_EQ(PresetDataId(), one);
}

TEST(PresetNameRows, ANullNameIsSkipped)
{
    std::vector<std::string> names;
    // Values are taken from both columns in row order; a null is left out without ending the row,
    // and a row of nulls adds nothing.
    const char* rows[][2] = {{"Lead", nullptr}, {nullptr, nullptr}, {"Pad", "Bass"}};
    for (const auto& row : rows)
        ReadValueList(&names, 2, const_cast<char**>(row), nullptr);
    EXPECT_EQ((std::vector<std::string>{"Lead", "Pad", "Bass"}), names);
}
