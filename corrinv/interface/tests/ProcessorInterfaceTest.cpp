/*
 * Pins down what callers of the processor interface rely on: record layout and defaults, the
 * behaviour of the base class's non-pure operations, and the cutting of factory texts.
 * NamedProcessor and TextFactory implement little beyond the pure virtual operations, so the calls
 * under test reach the base code.
 */
#include "corrinv/IProcessorFactory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

using namespace Quindel::Processor;

namespace
{
// Implements only what a processor must; names exist for indices below 3.
class NamedProcessor : public IProcessor
{
public:
    ProcessorInfo* GetInfo() override { return &mInfo; }
    bool Process(ProcessData&) override { return false; }
    bool Setup(const ProcessSetup&) override { return true; }
    bool Initialize(IProcessorHost*) override { return true; }
    bool Terminate() override { return true; }
    bool GetParameter(uint32_t, float*) override { return false; }
    bool SetParameter(uint32_t, float) override { return false; }
    bool GetParameterName(uint32_t index, ParameterInfo* info) override
    {
        if (index >= 3)
            return false;
        // Writes one character and relies on the caller's zero-filled name for the terminator;
        // index 2 gives "c".
        info->name[0] = static_cast<char>('a' + index);
        return true;
    }

private:
    ProcessorInfo mInfo;
};

class TextFactory : public IProcessorFactory
{
public:
    // The base constructor copies the text into its own array, so the string need not outlive this
    // call.
    explicit TextFactory(const std::string& product) : IProcessorFactory("?.?.?", "Quindel", product.c_str()) {}
    uint32_t GetInterfaceVersion() override { return 2; }
    IProcessor* CreateProcessor() override { return nullptr; }
};
} // namespace

TEST(ProcessorInterface, RecordsKeepTheirFieldOrder)
{
    // The name takes 256 bytes and two 4-byte fields follow, which puts stepCount at 264; six such
    // fields in all make 280.
    EXPECT_EQ(offsetof(ParameterInfo, stepCount), 264u);
    EXPECT_EQ(sizeof(ParameterInfo), 280u);
    const ParameterInfo info;
    EXPECT_EQ(info.reserved1, 1.0f);
    EXPECT_EQ(info.reserved3, 1u);
    const ProcessData data;
    EXPECT_EQ(data.sampleRate, 44100.0f);
    EXPECT_EQ(data.tempo, 120.0f);
    // Compares order rather than fixed offsets, which depend on the platform's pointer size.
    EXPECT_LT(offsetof(ProcessData, frames), offsetof(ProcessData, midiCount));
    EXPECT_LT(offsetof(ProcessData, outDataParameters), offsetof(ProcessData, outEvents));
}

TEST(ProcessorInterface, BaseParameterInfoStoresTheIndexOnlyWhenNamed)
{
    NamedProcessor processor;
    ParameterInfo info;
    uint32_t id = 99;
    EXPECT_TRUE(processor.GetParameterInfo(2, &id, &info));
    EXPECT_EQ(id, 2u);
    EXPECT_STREQ(info.name, "c");
    // Reset to a marker value, so that the refused index 7 is shown to leave the id unwritten.
    id = 99;
    EXPECT_FALSE(processor.GetParameterInfo(7, &id, &info));
    EXPECT_EQ(id, 99u);
}

TEST(ProcessorInterface, BaseStateAndDataOperations)
{
    NamedProcessor processor;
    uint32_t size = 5;
    EXPECT_TRUE(processor.SetState(nullptr, 0));
    EXPECT_TRUE(processor.GetState(nullptr, &size));
    // The base GetState reports success without touching the size, so the 5 must survive.
    EXPECT_EQ(size, 5u);
    EXPECT_FALSE(processor.GetDataParameter(1025, nullptr, &size));
    EXPECT_FALSE(processor.SetDataParameter(1025, nullptr, &size));
}

TEST(ProcessorInterface, FactoryTextsAreCutToTheirFields)
{
    // 300 characters exceed the 256-byte field: snprintf keeps 255 and uses the last byte for the
    // terminator.
    const TextFactory factory(std::string(300, 'x'));
    EXPECT_STREQ(factory.version, "?.?.?");
    EXPECT_STREQ(factory.vendor, "Quindel");
    EXPECT_EQ(std::string(factory.product), std::string(255, 'x'));
}
