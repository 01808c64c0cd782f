/*
 * Picks a text by rounding without clamping: among 4 texts, 0.34 picks texts[1], while 1.5 gives
 * step 5 and no text.
 */
#include "mapping/StepTexts.h"

#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

void StepText(ValueText& out, float value, const char* const* texts, std::size_t count)
{
    const int steps = static_cast<int>(count);
    const int step = NearestInteger(static_cast<double>(steps - 1) * static_cast<double>(value));
    out.Set(step >= 0 && step < steps ? texts[step] : "");
}

} // namespace Quindel::Processor
