/*
 * Walks the word lines of one preset file in order and stores each entry as a float or, for
 * arrays, as the bytes of its elements. ParseLine recognises plain values, values split over four
 * lines of the same name, and arrays that follow a count. Its state between lines is the part
 * count and the open array, so lines must be handled in sequence. Finished entries go through
 * Store, which applies the range, then the instrument's hook, and then the checks.
 */
#include "Converters/Folder/ParametresParser.h"

#include "Converters/Folder/LegacyNumbers.h"
#include "Converters/Folder/ReaderMessages.h"
#include "Converters/Folder/SplitValue.h"
#include "core/RuntimeConversions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>

namespace Quindel
{
namespace
{
bool HasWords(const LegacyLine& line, std::size_t count)
{
    return line.size() >= count;
}

void PrintNotInitialised(const std::string& name)
{
    PrintReaderMessage("Error: Param " + name + " has a non-initialized value");
}

// Copies the floats' memory as it stands, so the text can hold zero bytes and its length must be
// taken from size(). Empty input skips the copy, since data() may then be null.
std::string FloatsAsText(const std::vector<float>& elements)
{
    std::string text(elements.size() * sizeof(float), '\0');
    if (!elements.empty())
        std::memcpy(&text[0], elements.data(), text.size());
    return text;
}

class Parser
{
public:
    Parser(LegacyLines& lines, ILegacyHooks& hooks, const ParsedValues& values)
        : mLines(lines), mHooks(hooks), mValues(values)
    {
    }

    std::size_t Run()
    {
        // The size is read again on each pass because SplitExtraWord can insert a line that must
        // be parsed too.
        for (std::size_t i = 0; i < mLines.size(); ++i)
            ParseLine(i);
        return mValuesRead;
    }

private:
    const LegacyLine* NextLine(std::size_t i) const { return i + 1 < mLines.size() ? &mLines[i + 1] : nullptr; }

    void ParseLine(std::size_t i)
    {
        std::string name = mArrayName;
        std::string text = kNotInitialisedText;
        float value = kNotSetValue;
        // Inside an array a line holds bare elements, so the two-word rule is not applied and the
        // name comes from the opening line.
        if (!mInArray)
        {
            // A line without a name and a value carries nothing to store.
            if (!HasWords(mLines[i], 2))
            {
                mPartCount = 0;
                return;
            }
            name = mLines[i][0];
            text = mLines[i][1];
            value = ReadPlainValue(text);
        }
        // The count stays at 3 after the third line has stored the value, which is how this line
        // is known to be used already.
        if (mPartCount >= 3)
        {
            // The fourth line of a split value, read with the third.
            mPartCount = 0;
            return;
        }
        const LegacyLine* next = NextLine(i);
        // A following line with the same name and no decimal point marks a split value. A point
        // means that line has a plain number of its own.
        if (next && HasWords(*next, 2) && (*next)[0] == name && (*next)[1].find('.') == std::string::npos)
        {
            // For four lines A to D, the first two passes keep A and B and return. The third keeps
            // C, reads D ahead and decodes all four.
            mParts[mPartCount++] = ReadInt32(text);
            if (mPartCount < 3)
                return;
            mParts[3] = ReadInt32((*next)[1]);
            value = DecodeSplitValue(mParts, mHooks.UsesSecondSplitVariant());
        }
        else
        {
            // A broken run must not carry its parts into the next one.
            mPartCount = 0;
            // A next line whose first word has a decimal point holds elements, so the value of
            // this line is the array's count.
            if (!mInArray && next && HasWords(*next, 1) && (*next)[0].find('.') != std::string::npos)
            {
                OpenArray(name, text);
                return;
            }
        }
        bool arrayEnded = false;
        if (mInArray)
        {
            if (!TakeElements(i))
                return;
            // The bytes are copied before the state is cleared, and Store gets the name from the
            // local copy, as mArrayName is emptied here.
            text = FloatsAsText(mElements);
            arrayEnded = true;
            mInArray = false;
            mArrayName.clear();
        }
        Store(name, text, value, arrayEnded);
    }

    void OpenArray(const std::string& name, const std::string& countText)
    {
        const float count = std::trunc(ReadFloat(countText));
        // Written as a negated test so that NaN is refused as well. The fraction is dropped first,
        // so 3.9 opens three elements.
        if (!(count >= 0.0f && count <= kMaxArrayElements))
            throw std::bad_alloc();
        mElements.assign(static_cast<std::size_t>(count), 0.0f);
        mTaken = 0;
        mInArray = true;
        mArrayName = name;
    }

    // Answers true when the array is complete after line i.
    bool TakeElements(std::size_t i)
    {
        if (mTaken < mElements.size())
        {
            // The word count is fixed before the loop, and mLines[i] is looked up anew for each
            // word, since an insertion can move the lines in memory.
            const std::size_t wordCount = mLines[i].size();
            for (std::size_t w = 0; w < wordCount; ++w)
            {
                if (mTaken < mElements.size())
                    mElements[mTaken++] = ReadFiniteFloat(mLines[i][w]);
                else
                    SplitExtraWord(i);
            }
        }
        return mTaken >= mElements.size();
    }

    // An extra word after the last element: the old writer ran the next
    // entry into this line. Without the words the rule needs, it is dropped.
    void SplitExtraWord(std::size_t i)
    {
        const LegacyLine* next = NextLine(i);
        if (!HasWords(mLines[i], 2) || !next || !HasWords(*next, 2))
            return;
        // With "0.5 CUTOFF" followed by "0.75 RES", the lines become "0.5 CUTOFF", "CUTOFF 0.75"
        // and "RES". Both new lines are built from copies before the insertion, which can leave
        // next dangling.
        LegacyLine inserted{mLines[i][1], (*next)[0]};
        std::string formerSecond = (*next)[1];
        mLines.insert(mLines.begin() + static_cast<std::ptrdiff_t>(i + 1), std::move(inserted));
        mLines[i + 2] = LegacyLine{std::move(formerSecond)};
    }

    void Store(const std::string& name, const std::string& text, float value, bool arrayEnded)
    {
        // Decided before the range and the hook change value, because afterwards the unset marker
        // could no longer be recognised.
        const bool readFromFile = arrayEnded || value != kNotSetValue;
        // Once set, this stays set for the rest of the file. It only silences the final bounds
        // message; ranges and hooks still apply.
        if (!mRaw)
            mRaw = mHooks.IsRawSectionStart(name);
        const ParamRangeTable& ranges = mHooks.GetParameterRanges();
        const auto row = ranges.find(name);
        if (row != ranges.end())
        {
            if (value == kNotSetValue)
                PrintNotInitialised(name);
            value = row->second.Map(value);
        }
        else if (text == "2.500000e-001" || text == "2.500000e-01")
            value = 0.0f;
        else if (text == "7.500000e-001" || text == "7.500000e-01")
            value = 1.0f;
        const float beforeHook = value;
        mHooks.AdaptParameter(name, text, value);
        // A hook may give a value to a text that is no number (a cord's name).
        const bool read = readFromFile || value != beforeHook;
        // The check stands after the hook, so the hook sees ignored parameters too, but they are
        // neither counted nor stored.
        const auto& ignored = mHooks.GetIgnoredParameters();
        if (std::find(ignored.begin(), ignored.end(), name) != ignored.end())
            return;
        if (read)
            ++mValuesRead;
        if (arrayEnded)
        {
            // Arrays are kept as text wherever they stand in the file.
            mValues.texts[name] = text;
            return;
        }
        if (value == kNotSetValue)
            PrintNotInitialised(name);
        else if (!mRaw && (value > 1.0f || value < 0.0f))
            PrintReaderMessage("Error: Param " + name + " is out of bounds");
        // A name that occurs again replaces the earlier value.
        mValues.parameters[name] = value;
    }

    LegacyLines& mLines;
    ILegacyHooks& mHooks;
    const ParsedValues& mValues;
    bool mRaw = false;
    std::array<std::int32_t, 4> mParts{};
    int mPartCount = 0;
    bool mInArray = false;
    std::string mArrayName;
    std::vector<float> mElements;
    std::size_t mTaken = 0;
    std::size_t mValuesRead = 0;
};
} // namespace

std::size_t ParseParametres(LegacyLines& lines, ILegacyHooks& hooks, const ParsedValues& values)
{
    // The parser holds references to the arguments, so it lives only for this call and each file
    // starts with fresh state. If it throws, entries stored before that remain in the maps.
    return Parser(lines, hooks, values).Run();
}
} // namespace Quindel
