// Drives the built engine library as its callers do: loaded at run time,
// reached only through GetProcessorFactory.
#include "corrinv/IProcessorFactory.h"
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Quindel::Processor;

namespace
{
constexpr uint32_t kBlockFrames = 32;

// Returns what the command writes to standard output; its exit status is not looked at. If the
// pipe can't be opened the text is empty, and the search for the exported symbol then fails the
// test.
std::string RunCommand(const std::string& command)
{
    std::string output;
    // pclose as the deleter closes the pipe on each way out; unique_ptr does not call it for a
    // null pointer.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return output;
    std::array<char, 512> buffer{};
    // fgets delivers at most 511 characters at a time, so a longer line arrives in pieces that the
    // appending joins again.
    while (std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr)
        output += buffer.data();
    return output;
}

// Loads the library for each test and gives the tests helpers that go through the public
// interfaces alone. Processors made in a test body are locals, so they are destroyed before the
// fixture's members, while the library's code is still needed to delete them.
class ProcessorLibraryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can call
        // mGetFactory without checking it.
        ASSERT_TRUE(mLibrary.LoadLibrary(ENGINE_LIBRARY)) << ENGINE_LIBRARY;
        mGetFactory = mLibrary.GetFunction<GetProcessorFactoryFunction>(kGetProcessorFactoryName);
        ASSERT_TRUE(mGetFactory);
    }

    // The library returns a raw pointer that the caller owns; wrapping it here gives it an owner
    // straight away.
    std::unique_ptr<IProcessorFactory> NewFactory() { return std::unique_ptr<IProcessorFactory>(mGetFactory()); }

    // A processor made as the converter makes it: factory deleted at once,
    // initialised without a host.
    std::unique_ptr<IProcessor> NewProcessor()
    {
        // The temporary factory dies at the end of this statement, so everything after it shows
        // that a processor does not depend on its factory.
        std::unique_ptr<IProcessor> processor(NewFactory()->CreateProcessor());
        // ASSERT_ macros return without a value and so can't be used in a function that returns
        // one.
        EXPECT_NE(processor, nullptr);
        EXPECT_TRUE(processor->Initialize(nullptr));
        return processor;
    }

    static std::vector<uint8_t> State(IProcessor& processor)
    {
        // Two steps: a null buffer asks for the size, then the second call fills a buffer of that
        // size and must report the same number.
        uint32_t size = 0;
        EXPECT_TRUE(processor.GetState(nullptr, &size));
        std::vector<uint8_t> state(size);
        EXPECT_TRUE(processor.GetState(state.data(), &size));
        EXPECT_EQ(size, state.size());
        return state;
    }

    // Sends no events and drops the samples; what counts is that Process answers true. The sample
    // arrays and the pointer table are locals, which is enough because they are needed just for
    // the call.
    static void RenderSilentBlock(IProcessor& processor)
    {
        std::array<float, kBlockFrames> left{};
        std::array<float, kBlockFrames> right{};
        std::array<float*, 2> outputs{left.data(), right.data()};
        ProcessData data;
        data.sampleRate = 44100.0f;
        data.tempo = 120.0f;
        data.outputs = outputs.data();
        data.outputCount = 2;
        data.frames = kBlockFrames;
        EXPECT_TRUE(processor.Process(data));
    }

    // Both vectors are indexed by parameter number, so entry 12 of each belongs to parameter 12.
    struct Reading
    {
        std::vector<float> values;
        std::vector<std::string> names;
    };

    // Every parameter and its name, each name with a freshly initialised record.
    static Reading ReadAll(IProcessor& processor)
    {
        Reading reading;
        const uint32_t count = processor.GetInfo()->parameterCount;
        for (uint32_t index = 0; index < count; ++index)
        {
            // Set anew in each pass, so a value GetParameter left unwritten reads as -7 and not as
            // the previous parameter's.
            float value = -7.0f;
            EXPECT_TRUE(processor.GetParameter(index, &value)) << index;
            ParameterInfo info;
            EXPECT_TRUE(processor.GetParameterName(index, &info)) << index;
            reading.values.push_back(value);
            // Makes a string of its own, since info ends with this pass of the loop.
            reading.names.emplace_back(info.name);
        }
        return reading;
    }

    // Declared before mGetFactory and therefore destroyed after it, so the function object never
    // outlives the library it points into.
    Quindel::Platform::DynamicLibrary mLibrary;
    std::function<GetProcessorFactoryFunction> mGetFactory;
};
} // namespace

// Needs no fixture: it inspects the library as a file and does not load it.
TEST(ProcessorLibraryExports, OnlyGetProcessorFactoryIsExported)
{
    const std::string symbols = RunCommand(std::string("nm -D --defined-only ") + ENGINE_LIBRARY);
    EXPECT_NE(symbols.find(" T GetProcessorFactory\n"), std::string::npos) << symbols;
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits at newlines and skips empty lines: "a\n\nb\n" gives "a" and "b". Together with the
    // search above, a count of one proves there is no other defined dynamic symbol.
    for (size_t end; (end = symbols.find('\n', start)) != std::string::npos; start = end + 1)
        if (end > start)
            lines.push_back(symbols.substr(start, end - start));
    EXPECT_EQ(lines.size(), 1u) << symbols;
}

TEST_F(ProcessorLibraryTest, FactoriesAreIndependentAndCarryTheirTexts)
{
    std::unique_ptr<IProcessorFactory> first = NewFactory();
    std::unique_ptr<IProcessorFactory> second = NewFactory();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->GetInterfaceVersion(), 2u);
    EXPECT_STREQ(first->version, "?.?.?");
    EXPECT_STREQ(first->vendor, "Quindel");
    EXPECT_STREQ(first->product, "CorrinV");
    // The first factory goes before the second one is used, and the second before its processor
    // is: neither step may rely on shared or factory-owned data.
    first.reset();
    std::unique_ptr<IProcessor> processor(second->CreateProcessor());
    second.reset();
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(processor->GetInfo()->parameterCount, 0u) << "zero until initialised";
    ASSERT_TRUE(processor->Initialize(nullptr));
    const ProcessorInfo& info = *processor->GetInfo();
    EXPECT_EQ(info.parameterCount, 1158u);
    EXPECT_EQ(info.outputCount, 2u);
    EXPECT_EQ(info.inputCount, 0u);
    EXPECT_EQ(info.host, nullptr);
    RenderSilentBlock(*processor);
    EXPECT_TRUE(processor->Terminate());
}

TEST_F(ProcessorLibraryTest, ConverterSequenceReadsTheStateAnotherProcessorMade)
{
    // A state records the values its caller set (cached) and the model's words.
    std::unique_ptr<IProcessor> maker = NewProcessor();
    // Writes each value back unchanged so that parameters 0 to 1010 all count as set by the
    // caller. The seven values below must follow this loop, or it would have nothing of theirs to
    // keep.
    for (uint32_t index = 0; index <= 1010; ++index)
    {
        float value = 0.0f;
        ASSERT_TRUE(maker->GetParameter(index, &value));
        ASSERT_TRUE(maker->SetParameter(index, value));
    }
    for (const auto& [index, value] : std::vector<std::pair<uint32_t, float>>{
             {12, 0.3f}, {0, 0.7f}, {596, 0.75f}, {972, 0.5f}, {184, 0.4f}, {200, 0.6f}, {104, 0.2f}})
        ASSERT_TRUE(maker->SetParameter(index, value));
    RenderSilentBlock(*maker);
    // Taken before ReadAll, because reading caches values too and could alter what the state
    // records.
    const std::vector<uint8_t> state = State(*maker);
    ASSERT_FALSE(state.empty());
    const Reading expected = ReadAll(*maker);

    // The converter hands states over from its worker thread.
    std::unique_ptr<IProcessor> reader = NewProcessor();
    Reading fresh;
    Reading first;
    Reading second;
    std::vector<uint8_t> loaded;
    // The lambda works on these locals by reference, so they may not be touched here until join
    // has returned.
    std::thread worker(
        [&]
        {
            fresh = ReadAll(*reader);
            EXPECT_TRUE(reader->SetState(state.data(), static_cast<uint32_t>(state.size())));
            // Before reading: a read caches the value as the model holds it.
            loaded = State(*reader);
            first = ReadAll(*reader);
            // Rendering between two readings shows that the loaded values survive a processed
            // block.
            RenderSilentBlock(*reader);
            second = ReadAll(*reader);
        });
    worker.join();

    ASSERT_EQ(first.values.size(), 1158u);
    EXPECT_EQ(first.names, expected.names);
    EXPECT_EQ(second.names, expected.names);
    // Values are compared just for the range the maker set; the names above are compared for all
    // 1158 parameters.
    for (uint32_t index = 0; index <= 1010; ++index)
    {
        EXPECT_EQ(first.values[index], expected.values[index]) << index << " " << first.names[index];
        EXPECT_EQ(second.values[index], expected.values[index]) << index << " " << first.names[index];
    }
    EXPECT_NE(fresh.values[12], expected.values[12]) << "the state, not the defaults, answers";
    EXPECT_EQ(loaded.size(), state.size());
    // Gives the position of the first differing byte: a difference at byte 3 yields 3, while equal
    // states yield the full size.
    EXPECT_EQ(std::mismatch(loaded.begin(), loaded.end(), state.begin(), state.end()).first - loaded.begin(),
              static_cast<std::ptrdiff_t>(loaded.size()))
        << "the state round trip gives identical bytes; the offset of the first difference";
    EXPECT_TRUE(reader->Terminate());
    EXPECT_TRUE(maker->Terminate());
}

TEST_F(ProcessorLibraryTest, ProcessorsOfOneLibraryRenderIndependently)
{
    std::unique_ptr<IProcessor> playing = NewProcessor();
    std::unique_ptr<IProcessor> silent = NewProcessor();
    ProcessorEvent noteOn{0x90 | 60 << 8 | 100 << 16, 0, 0};
    double playingEnergy = 0.0;
    double silentEnergy = 0.0;
    for (int block = 0; block < 64; ++block)
    {
        // Both processors take turns within each block, so anything they shared would carry the
        // note into the silent one.
        for (IProcessor* processor : {playing.get(), silent.get()})
        {
            std::array<float, 256> left{};
            std::array<float, 256> right{};
            std::array<float*, 2> outputs{left.data(), right.data()};
            ProcessData data;
            data.outputs = outputs.data();
            data.outputCount = 2;
            data.frames = static_cast<uint32_t>(left.size());
            // The note comes with the second block, after both processors have already run one
            // block alike.
            if (processor == playing.get() && block == 1)
            {
                data.midi = &noteOn;
                data.midiCount = 1;
            }
            ASSERT_TRUE(processor->Process(data));
            double& energy = processor == playing.get() ? playingEnergy : silentEnergy;
            // Squares can't cancel out, so a sum of exactly 0 means that every sample was 0. Even
            // the smallest float squared is still above zero in a double.
            for (size_t i = 0; i < left.size(); ++i)
                energy += double(left[i]) * left[i] + double(right[i]) * right[i];
        }
    }
    EXPECT_GT(playingEnergy, 0.0);
    EXPECT_EQ(silentEnergy, 0.0);
    // Deleting one leaves the other running.
    silent.reset();
    RenderSilentBlock(*playing);
}
