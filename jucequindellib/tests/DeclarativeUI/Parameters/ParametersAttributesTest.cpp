/*
 * Checks how the attributes and children of an XML node become parameter ids, names and flags. A
 * node can name one parameter, run a name over an index range or list parameters in child nodes,
 * and text constants are replaced inside the names before the table is searched. Read parses a
 * snippet and resolves it against the fixture's context, while Failure returns the message of the
 * exception thrown on the way. Each test has its own context, so it can change constants and flags
 * without restoring them.
 */
#include "BindingTestSupport.h"
#include "XmlTestSupport.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::DeclarativeUI;
using namespace Quindel::JuceQuindelLib::Testing;
using Quindel::JuceQuindelLib::DeclarativeUI::Testing::ParsedXml;

namespace
{
class ParameterAttributes : public ParameterTableTest
{
protected:
    ParameterAttributes()
    {
        Table().DeclareParameter(4, MakeDescriptor("Cutoff"));
        Table().DeclareParameter(6, MakeDescriptor("Cutoff2"));
        // Gives ids 11 to 13 the names Osc_1 to Osc_3, so an id shows which index was resolved.
        for (std::int32_t index = 1; index <= 3; ++index)
            Table().DeclareParameter(10 + index, MakeDescriptor("Osc_" + std::to_string(index)));
        // Turns "CutoffOSC" into "Cutoff2", which is id 6; without the replacement the name would
        // not be found.
        Context().mTextConstants["OSC"] = "2";
        Context().mTextConstants["PARAM_IDX"] = "3";
        Context().mTextConstants["ROW"] = "0";
    }

    ParametersAttributes Read(const std::string& xml)
    {
        // A named local, so that the parsed document outlives the call that reads its root node.
        const ParsedXml parsed(xml);
        return GetParametersAttributes(parsed.Root(), "knob", Context());
    }
    std::string Failure(const std::string& xml)
    {
        return ThrownMessage([&] { Read(xml); });
    }
    UIBuildContext& Context() { return mModel.mContext; }

    DefaultModelContext mModel;
};
} // namespace

TEST_F(ParameterAttributes, OneParamByNameNumberOrNeither)
{
    struct Case
    {
        const char* mXml;
        std::int32_t mId;
        const char* mName;
    };
    // A name in the table gives its id. Otherwise leading digits are taken as the id, so "12abc"
    // gives 12, and anything else gives -1 without failing. The name stays as written after the
    // constants are replaced: "12" does not become "Osc_2", although id 12 has that name.
    for (const Case& row : {
             Case{R"(<knob param="Cutoff"/>)", 4, "Cutoff"},
             Case{R"(<knob param="CutoffOSC"/>)", 6, "Cutoff2"},
             Case{R"(<knob param="12"/>)", 12, "12"},
             Case{R"(<knob param="12abc"/>)", 12, "12abc"},
             Case{R"(<knob param="cutoff"/>)", -1, "cutoff"},
             Case{R"(<knob param="Unknown"/>)", -1, "Unknown"},
         })
    {
        const ParametersAttributes read = Read(row.mXml);
        EXPECT_EQ(row.mId, read.mParamId) << row.mXml;
        EXPECT_EQ(row.mName, read.mName) << row.mXml;
        EXPECT_TRUE(read.mParamIds.empty()) << row.mXml;
        EXPECT_FALSE(read.mInternal);
        EXPECT_TRUE(read.mParamTooltip);
    }
}

TEST_F(ParameterAttributes, StrictNamesRefuseAnUnknownName)
{
    Context().mFlags.mStrictParameterNames = true;
    EXPECT_EQ("Param id not found Unknown", Failure(R"(<knob param="Unknown"/>)"));
    // Strict mode refuses the number too, even though id 12 is declared.
    EXPECT_EQ("Param id not found 12", Failure(R"(<knob param="12"/>)"));
    EXPECT_EQ(4, Read(R"(<knob param="Cutoff"/>)").mParamId);
}

TEST_F(ParameterAttributes, InternalAndTooltipFlags)
{
    const ParsedXml quiet(R"(<style param-tooltip="0"/>)");
    // The context stores only a pointer, so quiet has to live until the last Read of this test.
    Context().mPredefinedStyles["quiet"] = &quiet.Root();
    EXPECT_TRUE(Read(R"(<knob param="Cutoff" internal="2"/>)").mInternal);
    EXPECT_FALSE(Read(R"(<knob param="Cutoff" internal="0"/>)").mInternal);
    EXPECT_FALSE(Read(R"(<knob param="Cutoff" param-tooltip="0"/>)").mParamTooltip);
    EXPECT_TRUE(Read(R"(<knob param="Cutoff" param-tooltip="1"/>)").mParamTooltip);
    EXPECT_FALSE(Read(R"(<knob param="Cutoff" predefined-style="quiet"/>)").mParamTooltip);
    // The node's own attribute overrides the style, and any of the non-zero values tried here, 1
    // or 3, counts as on.
    EXPECT_TRUE(Read(R"(<knob param="Cutoff" predefined-style="quiet" param-tooltip="3"/>)").mParamTooltip);
    EXPECT_EQ("Invalid integer for attribute internal in node knob: \"yes\" (invalid stoi argument)",
              Failure(R"(<knob param="Cutoff" internal="yes"/>)"));
}

TEST_F(ParameterAttributes, MultiParamRunsOverTheIndexRange)
{
    const ParametersAttributes read =
        Read(R"(<knob multi-param="Osc_PARAM_IDX" param-idx-min="1" param-idx-max="3"/>)");
    EXPECT_EQ((std::vector<std::int32_t>{11, 12, 13}), read.mParamIds);
    EXPECT_EQ((std::vector<std::string>{"Osc_1", "Osc_2", "Osc_3"}), read.mNames);
    // Without a "param" the single id is the first of the range, while the name is left at the
    // last one.
    EXPECT_EQ(11, read.mParamId);
    EXPECT_EQ("Osc_3", read.mName);
    // The constants changed for the reading stay local.
    EXPECT_EQ("3", Context().mTextConstants.at("PARAM_IDX"));
    EXPECT_EQ(0u, Context().mNumericConstants.count("PARAM_MIN"));

    // "param" is read with the constants as they were passed in.
    const ParametersAttributes both =
        Read(R"(<knob param="Osc_PARAM_IDX" multi-param="Osc_PARAM_IDX" param-idx-min="1" param-idx-max="2"/>)");
    // The context still holds 3 for PARAM_IDX, so "param" resolves to Osc_3, id 13, although the
    // range itself ends at 2.
    EXPECT_EQ(13, both.mParamId);
    EXPECT_EQ((std::vector<std::int32_t>{11, 12}), both.mParamIds);

    // From 1 to 0 the range is empty, and with no "param" beside it no id is left.
    EXPECT_EQ("No parameter passed to component: knob",
              Failure(R"(<knob multi-param="Osc_PARAM_IDX" param-idx-min="1" param-idx-max="0"/>)"));
    // The constants supply the bounds when the attributes are absent: 2 to 3 gives ids 12 and 13.
    Context().mNumericConstants["PARAM_MIN"] = 2.0;
    Context().mNumericConstants["PARAM_MAX"] = 3.0;
    EXPECT_EQ((std::vector<std::int32_t>{12, 13}), Read(R"(<knob multi-param="Osc_PARAM_IDX"/>)").mParamIds);
}

TEST_F(ParameterAttributes, MultiParamNeedsItsConstants)
{
    EXPECT_EQ("PARAM_MIN need to be defined as double when using multi-param",
              Failure(R"(<knob multi-param="Osc_PARAM_IDX" param-idx-max="3"/>)"));
    EXPECT_EQ("PARAM_MAX need to be defined when using multi-param",
              Failure(R"(<knob multi-param="Osc_PARAM_IDX" param-idx-min="3"/>)"));
    // The constant must exist beforehand, even though the range replaces its value for each index.
    Context().mTextConstants.erase("PARAM_IDX");
    EXPECT_EQ("PARAM_IDX need to be defined as string when using multi-param",
              Failure(R"(<knob multi-param="Osc_PARAM_IDX" param-idx-min="1" param-idx-max="3"/>)"));
}

TEST_F(ParameterAttributes, MultipleParamsChildrenWithArrays)
{
    const ParametersAttributes read =
        Read(R"(<knob><multiple_params param="Cutoff" title="Cut"/><multiple_params param="12"/></knob>)");
    EXPECT_EQ((std::vector<std::int32_t>{4, 12}), read.mParamIds);
    // Only children with a title add a name, so this list can be shorter than mParamIds and must
    // not be paired with it by index.
    EXPECT_EQ(std::vector<std::string>{"Cut"}, read.mNames);
    EXPECT_EQ(4, read.mParamId);
    EXPECT_EQ("12", read.mName);

    const ParametersAttributes expanded =
        Read(R"(<knob param="Cutoff"><replace src="ROW" from="1" to="3"/><multiple_params param="Osc_ROW"/></knob>)");
    // The replace node runs ROW through 1, 2 and 3, so a single child yields three ids.
    EXPECT_EQ((std::vector<std::int32_t>{11, 12, 13}), expanded.mParamIds);
    // An explicit "param" keeps its place as the single id; the children only fill the list.
    EXPECT_EQ(4, expanded.mParamId);
    EXPECT_EQ("0", Context().mTextConstants.at("ROW"));

    EXPECT_EQ("Attribute (param) required not defined", Failure(R"(<knob><multiple_params title="x"/></knob>)"));
    // A replace node can only vary a constant that already exists: the fixture defines ROW but not
    // J.
    EXPECT_EQ("Constants J has not be defined in constants",
              Failure(R"(<knob><replace src="J" from="1" to="3"/><multiple_params param="Osc_J"/></knob>)"));
}

TEST_F(ParameterAttributes, NothingNamedFails)
{
    EXPECT_EQ("No parameter passed to component: knob", Failure(R"(<knob x="1"/>)"));
    const ParsedXml node(R"(<knob/>)");
    // Called directly, the reader of a single parameter reports the missing attribute with a
    // message of its own.
    EXPECT_EQ("No parameter attribute for node knob",
              ThrownMessage([&] { GetParamIdFromAttributes(node.Root(), "knob", nullptr, Context()); }));
}
