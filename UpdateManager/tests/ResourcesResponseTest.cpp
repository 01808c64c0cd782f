// The shape check of the server's answer, with its exact lines.
#include "UpdateManager/ResourcesResponse.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"
#include "UpdateManager/JsonReader.h"
#include "UpdateTestSupport/LogEntries.h"

#include <gtest/gtest.h>

#include <optional>

namespace Quindel::UpdateManager::Testing
{
namespace
{
// Feeds small JSON answers through ReadJson into a ResourcesResponse and checks three results
// together: the verdict, the resource handed out and the log entries left behind. Each case row
// carries its JSON and what to expect, and one parameterized body runs them all. A broken shape is
// no exception for the caller: the response logs its reason and turns invalid.
struct ResponseCase
{
    const char* name;
    const char* json;
    bool valid;
    const char* sku; // of the resource, when valid
    // Without a value, the answer must leave no update_manager entry at all.
    std::optional<LogEntry> line;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure,
// instead of the raw bytes of the struct.
void PrintTo(const ResponseCase& c, std::ostream* out)
{
    *out << c.name;
}

class ResourcesResponseTest : public ::testing::TestWithParam<ResponseCase>
{
protected:
    void SetUp() override { Quindel::Testing::SetLogThresholds(mFolder, ""); }

    // Members are built before SetUp runs, so both captures exist when the thresholds are set. The
    // folder is declared first and therefore destroyed last.
    Quindel::Testing::TempFolder mFolder;
    Quindel::Testing::CoutCapture mCout;
    Quindel::Testing::LogCapture mCapture;
};

TEST_P(ResourcesResponseTest, ValidOnlyWhenTotalMatchesANonEmptyList)
{
    const ResponseCase& c = GetParam();
    boost::property_tree::ptree answer;
    ReadJson(c.json, answer);
    const ResourcesResponse response(answer);

    EXPECT_EQ(response.IsValid(), c.valid);
    // The resource is asked for only when the answer is valid; the sku of a refused case is not
    // compared.
    if (c.valid)
    {
        EXPECT_EQ(response.GetResource().get<std::string>("product_sku"), c.sku);
    }
    // The whole list is compared, so an extra entry fails the case just as a missing one does.
    const auto entries = EntriesOf(mCapture, "update_manager");
    if (c.line)
        EXPECT_EQ(entries, std::vector<LogEntry>{*c.line});
    else
        EXPECT_TRUE(entries.empty());
}

// An empty list is reported as empty whatever the total, even 5. Otherwise total is converted to
// an int and compared with the list size: the text "1" passes, -1 converts but does not match one
// resource, and 1.5 fails in the conversion. The "i" in that message is the typeid name of int
// under GCC and Clang, so the expected line depends on the compiler.
INSTANTIATE_TEST_SUITE_P(
    Answers, ResourcesResponseTest,
    ::testing::Values(
        ResponseCase{"OneOfOne", R"({"total":1,"resources":[{"product_sku":"a"}]})", true, "a", std::nullopt},
        ResponseCase{"TwoOfTwoFirstUsed", R"({"total":2,"resources":[{"product_sku":"a"},{"product_sku":"b"}]})", true,
                     "a", std::nullopt},
        ResponseCase{"TwoAgainstThree", R"({"total":3,"resources":[{"product_sku":"a"},{"product_sku":"b"}]})", false,
                     "", LogEntry{"update_manager", "error", "Invalid resources: got 2 while total indicates 3"}},
        ResponseCase{"TotalAsText", R"({"total":"1","resources":[{"product_sku":"a"}]})", true, "a", std::nullopt},
        ResponseCase{"NegativeTotal", R"({"total":-1,"resources":[{"product_sku":"a"}]})", false, "",
                     LogEntry{"update_manager", "error", "Invalid resources: got 1 while total indicates -1"}},
        ResponseCase{"EmptyList", R"({"total":0,"resources":[]})", false, "",
                     LogEntry{"update_manager", "warning", "Resource is empty"}},
        ResponseCase{"EmptyListWhateverTheTotal", R"({"total":5,"resources":[]})", false, "",
                     LogEntry{"update_manager", "warning", "Resource is empty"}},
        ResponseCase{"NoTotal", R"({"resources":[{"product_sku":"a"}]})", false, "",
                     LogEntry{"update_manager", "error", "Error in resource parsing: No such node (total)"}},
        ResponseCase{"NoResources", R"({"total":1})", false, "",
                     LogEntry{"update_manager", "error", "Error in resource parsing: No such node (resources)"}},
        ResponseCase{
            "TotalNotAnInteger", R"({"total":1.5,"resources":[{"product_sku":"a"}]})", false, "",
            LogEntry{"update_manager", "error", "Error in resource parsing: conversion of data to type \"i\" failed"}}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
} // namespace Quindel::UpdateManager::Testing
