/*
 * Turns a parameter value into text by its unit code, writing into the caller's buffer with
 * snprintf, which cuts long text to fit and terminates it.
 */
#include "filter/ParameterDisplayText.h"

#include <cstdio>

#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{

int TruncatedInt(float value)
{
    return TruncatedInteger(static_cast<double>(value));
}

// The sign chooses the operation: 2.0 gives "Tempo * 2" and -4.0 gives "Tempo / 4". A NaN fails
// all four comparisons and ends as empty text.
void FormatTempoFactor(float value, char* text, size_t size)
{
    if (value == 0.0f)
        std::snprintf(text, size, "Stopped");
    else if (value == 1.0f)
        std::snprintf(text, size, "Tempo");
    else if (value > 0.0f)
        std::snprintf(text, size, "Tempo * %d", TruncatedInt(value));
    else if (value < 0.0f)
        std::snprintf(text, size, "Tempo / %d", TruncatedInt(-value));
    else
        text[0] = '\0';
}

} // namespace

void FormatParameterDisplay(int unit, float value, char* text, size_t size)
{
    // With a size of 0 there is no room even for the terminator that the default case stores.
    if (text == nullptr || size == 0)
        return;
    const int whole = TruncatedInt(value);
    const double real = static_cast<double>(value);
    switch (unit)
    {
    case 0: std::snprintf(text, size, "%d db", whole); break;
    case 1: std::snprintf(text, size, "%.2f Hz", real); break;
    case 2: std::snprintf(text, size, "%d bpm", whole); break;
    case 3: FormatTempoFactor(value, text, size); break;
    case 4:
    case 7: std::snprintf(text, size, "%f", real); break;
    case 5: std::snprintf(text, size, "%d ms", whole); break;
    // The plus flag shows the sign of raised values too: 7 gives "+7 semitone".
    case 6: std::snprintf(text, size, "%+d semitone", whole); break;
    case 8: std::snprintf(text, size, "%s", value == 0.0f ? "Off" : "On"); break;
    case 9: std::snprintf(text, size, "%d%%", whole); break;
    case 10: std::snprintf(text, size, "%d deg", whole); break;
    default: text[0] = '\0'; break;
    }
}

} // namespace Quindel::Processor
