#pragma once

#include "mapping/ValueText.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

class ParameterMapper;

// Told of every value change the table reports.
class MapperManagerListener
{
public:
    virtual ~MapperManagerListener() = default;
    virtual void OnMapperValueChanged(int index, float value) = 0;
};

// The table of caller-visible parameters: one mapper per index and a cache of the last known
// value of every index. The subclass fills the table in CreateMappers.
class ParameterMapping
{
public:
    ParameterMapping(corrinv::CorrinKernelProgram* model, MapperManagerListener* listener, int count);
    virtual ~ParameterMapping();
    ParameterMapping(const ParameterMapping&) = delete;
    ParameterMapping& operator=(const ParameterMapping&) = delete;

    virtual void CreateMappers() = 0;
    // Sends the cached value of index to its mapper again.
    virtual void ReapplyValue(int index);
    // Records a value that already holds in the model: caches it (when not negative) and tells
    // the listener; the mapper is not called.
    virtual void NotifyValue(int index, float value);

    // Stores mapper under index; a mapper stored under several indices is owned by all of them.
    void SetMapper(int index, std::shared_ptr<ParameterMapper> mapper);
    ParameterMapper* GetMapper(int index) const;
    // How many owners the mapper of index has: the indices it serves, once the table is built.
    long MapperOwnerCount(int index) const;

    float GetValue(int index);
    void SetValue(int index, float value);
    float GetCachedValue(int index) const { return mValues[static_cast<size_t>(index)]; }

    juce::String& GetParameterID(juce::String& out, int index) const;
    juce::String& GetParameterName(juce::String& out, int index) const;
    juce::String& GetParameterText(juce::String& out, int index) const;
    // The same text without allocating; empty for an index outside the table.
    void WriteParameterText(ValueText& out, int index) const;

    int GetCount() const { return mCount; }

protected:
    corrinv::CorrinKernelProgram* Model() const { return mModel; }
    void StoreCachedValue(int index, float value) { mValues[static_cast<size_t>(index)] = value; }

private:
    ParameterMapper* TextMapper(int index) const;

    corrinv::CorrinKernelProgram* mModel;
    MapperManagerListener* mListener;
    std::vector<std::shared_ptr<ParameterMapper>> mMappers;
    std::vector<float> mValues;
    int mCount;
};

} // namespace Quindel::Processor
