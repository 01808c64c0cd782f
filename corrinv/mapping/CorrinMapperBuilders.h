#pragma once

#include "mapping/ParameterMapping.h"

#include <initializer_list>
#include <memory>

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

// Builds the mappers of one part (0 or 1) of the instrument's table and stores them under their indices.
void CreatePartMappers(ParameterMapping& table, corrinv::CorrinKernelProgram* model, int part);
// Builds the whole-instrument mappers and stores them under their indices.
void CreateMultiMappers(ParameterMapping& table, corrinv::CorrinKernelProgram* model);

// Hands a new mapper to the table under each of indices, which own it from here on.
template <typename Mapper>
std::shared_ptr<Mapper> StoreMapper(ParameterMapping& table, std::shared_ptr<Mapper> mapper,
                                    std::initializer_list<int> indices)
{
    for (const int index : indices)
        table.SetMapper(index, mapper);
    return mapper;
}

} // namespace Quindel::Processor
