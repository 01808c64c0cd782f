#include "Converters/Corrin/CorrinEngineState.h"

namespace Quindel
{
namespace
{
void AppendZeroWord(std::vector<uint8_t>& out)
{
    out.insert(out.end(), 4, 0);
}
} // namespace

void AppendStateSection(const std::string& name, const std::vector<uint8_t>& chunks, std::vector<uint8_t>& out)
{
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    out.insert(out.end(), chunks.begin(), chunks.end());
    AppendZeroWord(out);
}

std::vector<uint8_t> BuildEngineState(const std::vector<uint8_t>& multi, const std::vector<uint8_t>& program2,
                                      const std::vector<uint8_t>& program1)
{
    std::vector<uint8_t> state;
    AppendZeroWord(state);
    AppendStateSection("MultiFakePresetID", multi, state);
    AppendStateSection("LowerFakePresetID", program2, state);
    AppendStateSection("UpperFakePresetID", program1, state);
    return state;
}
} // namespace Quindel
