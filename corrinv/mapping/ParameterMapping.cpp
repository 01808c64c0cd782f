/*
 * Stands between callers and the mappers: a write goes through the mapper of its index to the
 * model, and a read prefers what the mapper reports over the cached value. The cache answers when
 * there is no mapper or the mapper has no value, and it supplies the value shown as text. Mappers
 * may serve several indices, so the index is passed along with the call.
 */
#include "mapping/ParameterMapping.h"

#include "mapping/ParameterMapper.h"

namespace Quindel::Processor
{

ParameterMapping::ParameterMapping(corrinv::CorrinKernelProgram* model, MapperManagerListener* listener, int count)
    : mModel(model), mListener(listener), mMappers(static_cast<size_t>(count)),
      mValues(static_cast<size_t>(count), 0.0f), mCount(count)
{
}

ParameterMapping::~ParameterMapping() = default;

void ParameterMapping::SetMapper(int index, std::shared_ptr<ParameterMapper> mapper)
{
    mMappers[static_cast<size_t>(index)] = std::move(mapper);
}

ParameterMapper* ParameterMapping::GetMapper(int index) const
{
    return mMappers[static_cast<size_t>(index)].get();
}

long ParameterMapping::MapperOwnerCount(int index) const
{
    return mMappers[static_cast<size_t>(index)].use_count();
}

float ParameterMapping::GetValue(int index)
{
    ParameterMapper* const mapper = GetMapper(index);
    if (mapper == nullptr)
        return GetCachedValue(index);
    const float value = mapper->GetValue(index);
    // Zero or more refreshes the cache and is returned; exactly -1 means no value and yields the
    // cached one; another negative or NaN is returned without being cached.
    if (value >= 0.0f)
        StoreCachedValue(index, value);
    if (value == -1.0f)
        return GetCachedValue(index);
    return value;
}

void ParameterMapping::SetValue(int index, float value)
{
    if (ParameterMapper* const mapper = GetMapper(index))
        mapper->SetValue(index, value);
    // Stored last because a mapper may need the previous value: the router reads its old selectors
    // from this cache to find the connection it must replace.
    StoreCachedValue(index, value);
}

void ParameterMapping::ReapplyValue(int index)
{
    if (ParameterMapper* const mapper = GetMapper(index))
        mapper->SetValue(index, GetCachedValue(index));
}

void ParameterMapping::NotifyValue(int index, float value)
{
    // A negative value leaves the cache as it was but still reaches the listener.
    if (value >= 0.0f)
        StoreCachedValue(index, value);
    if (mListener != nullptr)
        mListener->OnMapperValueChanged(index, value);
}

ParameterMapper* ParameterMapping::TextMapper(int index) const
{
    // This range check lets the text functions answer an index outside the table with empty text;
    // GetMapper itself does not check.
    if (index < 0 || index >= mCount)
        return nullptr;
    return GetMapper(index);
}

juce::String& ParameterMapping::GetParameterID(juce::String& out, int index) const
{
    if (ParameterMapper* const mapper = TextMapper(index))
        return mapper->GetID(out, index);
    out = juce::String();
    return out;
}

juce::String& ParameterMapping::GetParameterName(juce::String& out, int index) const
{
    if (ParameterMapper* const mapper = TextMapper(index))
        return mapper->GetName(out, index);
    out = juce::String();
    return out;
}

juce::String& ParameterMapping::GetParameterText(juce::String& out, int index) const
{
    ValueText text;
    WriteParameterText(text, index);
    out = text.Text();
    return out;
}

void ParameterMapping::WriteParameterText(ValueText& out, int index) const
{
    if (ParameterMapper* const mapper = TextMapper(index))
        mapper->WriteValueText(out, index, GetCachedValue(index));
    else
        out.Set("");
}

} // namespace Quindel::Processor
