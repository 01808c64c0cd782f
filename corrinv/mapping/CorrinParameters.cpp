/*
 * Builds the instrument's mapper table, and turns its cached values into binary records and back.
 * Construction prepares the texts, has each part's mappers and then the multi mappers stored in
 * the table, and notifies zero for the stored indices. Writing takes values from the cache.
 * Reading sends a multi record either through its mapper or into the cache alone, depending on its
 * index, while part records all go through NotifyValue.
 */
#include "mapping/CorrinParameters.h"

#include "mapping/CorrinMapperBuilders.h"
#include "mapping/CorrinParameterLayout.h"
#include "mapping/CorrinParameterTexts.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{

// Multi indices whose stored value is applied through the mapper; the rest only fill the cache.
bool IsAppliedOnLoad(int index)
{
    return index == 184 || index == 185 || index == 187 || index == 188 || (index >= 234 && index <= 245) ||
           index == 247 || index == 248 || (index >= 971 && index <= 974) || index == 976 || index == 977 ||
           index == 1010;
}

// Guards IdOf, whose text lookup requires an index from 0 to kCorrinParameterCount - 1, against
// numbers read from a stream.
bool IsTableIndex(int index)
{
    return index >= 0 && index < kCorrinParameterCount;
}

bool IsPart(int part)
{
    return part == 0 || part == 1;
}

struct ValueRecord
{
    int index;
    juce::String text;
    float value;
};

// Reads one record; false when the stream gave nothing more, so that a stream that never reports
// its end cannot keep the reader turning.
bool ReadRecord(juce::InputStream& stream, ValueRecord& record)
{
    if (stream.isExhausted())
        return false;
    const juce::int64 start = stream.getPosition();
    record.index = stream.readInt();
    record.text = stream.readString();
    record.value = stream.readFloat();
    // The juce read calls return zero or an empty string at the end instead of failing, so only a
    // moved position shows that something was read.
    return stream.getPosition() != start;
}

// The order of index, text and value must stay the same as in ReadRecord, since the stream carries
// no field tags.
void WriteRecord(juce::OutputStream& stream, int index, const juce::String& text, float value)
{
    stream.writeInt(index);
    stream.writeString(text);
    stream.writeFloat(value);
}

// Values of the parameters a part record stream of version 1 does not hold, by part-relative index.
struct VersionTwoDefault
{
    int index;
    float value;
};

// Two groups of ten with the same pattern: three router destinations at 0, their three amounts at
// 0.5, then four plain parameters at 0, 0.5, 0.5 and 1 (596 to 599 and 606 to 609).
const VersionTwoDefault kVersionTwoDefaults[] = {
    {590, 0.0f}, {591, 0.0f}, {592, 0.0f}, {593, 0.5f}, {594, 0.5f}, {595, 0.5f}, {596, 0.0f},
    {597, 0.5f}, {598, 0.5f}, {599, 1.0f}, {600, 0.0f}, {601, 0.0f}, {602, 0.0f}, {603, 0.5f},
    {604, 0.5f}, {605, 0.5f}, {606, 0.0f}, {607, 0.5f}, {608, 0.5f}, {609, 1.0f},
};

} // namespace

CorrinParameters::CorrinParameters(corrinv::CorrinKernelProgram* program, MapperManagerListener* listener)
    : ParameterMapping(program, listener, kCorrinParameterCount), mProgram(program)
{
    // Called only to get the texts built; the index is arbitrary and the result is dropped.
    CorrinParameterTexts(0);
    CreateMappers();
}

CorrinParameters::~CorrinParameters() = default;

void CorrinParameters::CreateMappers()
{
    for (int part = 0; part < 2; ++part)
        CreatePartMappers(*this, mProgram, part);
    CreateMultiMappers(*this, mProgram);
    for (int index = 0; index <= kLastStoredIndex; ++index)
        NotifyValue(index, 0.0f);
}

// The records name parameters by the ids of the table's rows, which the mappers answer too.
const juce::String& CorrinParameters::IdOf(int index) const
{
    return CorrinParameterTexts(index).id;
}

// Keeps the first match of the walk, which runs on to its end regardless, and returns -1 when no
// multi index has this id.
int CorrinParameters::FindMultiIndex(const juce::String& id) const
{
    int found = -1;
    ForEachMultiIndex(
        [&](int index)
        {
            if (found < 0 && IdOf(index) == id)
                found = index;
        });
    return found;
}

void CorrinParameters::WriteMultiValues(juce::OutputStream& stream) const
{
    ForEachMultiIndex([&](int index) { WriteRecord(stream, index, IdOf(index), GetCachedValue(index)); });
}

void CorrinParameters::WritePartValues(int part, juce::OutputStream& stream) const
{
    if (!IsPart(part))
        return;
    ForEachPartRelativeIndex(
        [&](int k)
        {
            const int index = PartParameterIndex(k, part);
            // Neither the relative index nor the shortened id tells the part, so records written
            // from one part can be read into the other.
            WriteRecord(stream, k, IdOf(index).substring(1), GetCachedValue(index));
        });
}

void CorrinParameters::ReadMultiValues(juce::InputStream& stream)
{
    ValueRecord record;
    while (ReadRecord(stream, record))
    {
        if (!IsTableIndex(record.index))
            continue;
        int index = record.index;
        // The id decides, not the number: if the id at the stored index differs, the record goes
        // to the multi index that now has that id.
        if (IdOf(index) != record.text)
            index = FindMultiIndex(record.text);
        if (index < 0)
            continue;
        if (IsAppliedOnLoad(index))
            SetValue(index, record.value);
        else
            StoreCachedValue(index, record.value);
    }
}

void CorrinParameters::ReadPartValues(int part, juce::InputStream& stream, int version)
{
    if (!IsPart(part))
        return;
    ValueRecord record;
    while (ReadRecord(stream, record))
    {
        if (!IsTableIndex(record.index))
            continue;
        const int index = PartParameterIndex(record.index, part);
        // The stored text lacks the id's first character, hence a contains test instead of
        // equality. A mismatch is skipped without searching for another index.
        const juce::String& id = IdOf(index);
        // Line-effect records are accepted whatever name they were stored under.
        const bool accepted = id.contains(record.text) || record.text.startsWith("Ef");
        if (accepted)
            NotifyValue(index, record.value);
    }
    // Runs after the records, so these defaults replace anything an older stream gave for the same
    // indices.
    if (version < 2)
        for (const VersionTwoDefault& entry : kVersionTwoDefaults)
            NotifyValue(PartParameterIndex(entry.index, part), entry.value);
}

void CorrinParameters::ReapplyPlayMode()
{
    ReapplyValue(972);
    ReapplyValue(971);
}

} // namespace Quindel::Processor
