/*
 * Asks one processor for the tooltip of each table index, first untouched and then after setting
 * parameters to four host values, and returns the answers as text lines. TooltipAsker sends
 * settings and requests as parameter changes in 32-frame blocks and reads the answer from the
 * block's output data. Settings persist between requests, so the order of the loops is part of the
 * result.
 */
#include "TooltipTable.h"

#include "ProcessorRig.h"

#include <cstdio>
#include <cstdlib>

namespace Quindel::Processor::Test
{
namespace
{
constexpr uint32_t kTableSize = 1030;
constexpr uint32_t kTooltipUpdate = 1026;
// The multi parameters with side effects (tooltip, aftertouch, panic, preset loading) are only asked.
constexpr uint32_t kFirstSpecial = 1025;

std::string Escaped(const char* text)
{
    std::string out;
    for (const char* c = text; *c != '\0'; ++c)
    {
        // Unsigned, so that bytes above 0x7F compare as 128 to 255 and print as two hex digits.
        const auto byte = static_cast<unsigned char>(*c);
        // The backslash is escaped too, so a literal one cannot be read as the start of a code.
        if (byte < 0x20 || byte > 0x7E || byte == '\\')
        {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        }
        else
            out += *c;
    }
    return out;
}

class TooltipAsker
{
public:
    TooltipAsker() : mProcessor(MakeProcessor()), mBlock(32) {}

    void Set(uint32_t index, float value) { Run({ParameterChange{index, 0, value}}); }

    std::string Ask(uint32_t index)
    {
        Run({ParameterChange{kTooltipUpdate, 0, static_cast<float>(index)}});
        if (mBlock.data.outDataParameterCount != 1)
            return "(no answer)";
        return Escaped(static_cast<const char*>(mBlock.data.outDataParameters->data));
    }

private:
    void Run(std::vector<ParameterChange> changes)
    {
        mBlock.SetChanges(std::move(changes));
        // Cleared before each call, so an earlier answer cannot pass for a new one.
        mBlock.data.outDataParameterCount = 0;
        mBlock.data.outDataParameters = nullptr;
        mProcessor->Process(mBlock.data);
    }

    std::unique_ptr<CorrinVProcessor> mProcessor;
    CallerBlock mBlock;
};
} // namespace

std::vector<std::string> TooltipTable()
{
    TooltipAsker asker;
    std::vector<std::string> lines;
    for (uint32_t index = 0; index < kTableSize; ++index)
        lines.push_back("- " + std::to_string(index) + " " + asker.Ask(index));
    // The same string labels the line and is parsed into the value, so the two cannot disagree.
    for (const char* value : {"0", "0.25", "0.5", "1"})
        for (uint32_t index = 0; index < kTableSize; ++index)
        {
            const bool set = index < kFirstSpecial;
            if (set)
                asker.Set(index, std::strtof(value, nullptr));
            lines.push_back(std::string(set ? value : "-") + " " + std::to_string(index) + " " + asker.Ask(index));
        }
    return lines;
}
} // namespace Quindel::Processor::Test
