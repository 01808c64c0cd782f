/*
 * Fills the parameter table with the mappers that act on the instrument as a whole: master
 * effects, play mode, arpeggiator, general settings and the panel's bend, LFO and portamento
 * controls. Mappers that serve several indices are one shared object stored under each of them.
 * Together the steps cover every index that IsMultiIndex accepts, plus 1012 and 1025 to 1029.
 * Several mappers also receive the table itself or the index of a related mapper, so the index
 * numbers here must agree with each other.
 */
#include "mapping/CorrinMapperBuilders.h"

#include "mapping/CorrinBendAmount.h"
#include "mapping/CorrinMultiParamsMapper.h"
#include "mapping/CorrinParameterTexts.h"
#include "mapping/FxSelectorMapper.h"
#include "mapping/LfoRiseTimeMapper.h"
#include "mapping/ParameterMapperDiscrete.h"
#include "mapping/ParameterMapperDoubleConnectionAmount.h"
#include "mapping/ParameterMapperDoubleConnectionSwitch.h"
#include "mapping/ParameterMapperLFOButton.h"
#include "mapping/ParameterMapperNormal.h"
#include "mapping/ParameterMapperPortamentoAmount.h"
#include "mapping/ParameterMapperPortamentoIncrement.h"
#include "mapping/PlayModeMapper.h"

namespace Quindel::Processor
{

namespace
{

constexpr int kTopLevel = 0;
constexpr int kArpeggiator = 40;

// Id and name come from the shared text table by parameter index. The lookup does no range check,
// so index must lie in 0 to 1029.
const juce::String& Id(int index)
{
    return CorrinParameterTexts(index).id;
}

const juce::String& Name(int index)
{
    return CorrinParameterTexts(index).name;
}

// Each slot has one selector object for 26 indices. Slot 0 takes 980, 189 to 199 and 981 to 994;
// slot 1 takes 995, 200 to 210 and 996 to 1009. The strides 11 and 15 are the sizes of the two
// blocks, so the slots do not overlap.
void CreateMasterEffectSelectors(ParameterMapping& table, corrinv::CorrinKernelProgram* model)
{
    for (int slot = 0; slot < 2; ++slot)
    {
        const std::shared_ptr<ParameterMapper> selector =
            StoreMapper(table, std::make_shared<FxSelectorMapper>(&table, model, slot), {980 + 15 * slot});
        for (int index = 189; index <= 199; ++index)
            table.SetMapper(index + 11 * slot, selector);
        for (int index = 981; index <= 994; ++index)
            table.SetMapper(index + 15 * slot, selector);
    }
}

void CreateArpeggiatorMappers(ParameterMapping& table, corrinv::CorrinKernelProgram* model)
{
    StoreMapper(table, std::make_shared<ParameterMapperNormal>(Id(186), Name(186), model, kTopLevel, kArpeggiator, 13),
                {186});
    StoreMapper(table,
                std::make_shared<ParameterMapperDiscrete>(Id(233), Name(233), model, kTopLevel, kArpeggiator, 14, 2),
                {233});
    StoreMapper(table,
                std::make_shared<ParameterMapperDiscrete>(Id(975), Name(975), model, kTopLevel, kArpeggiator, 11, 4),
                {975});
}

// The bender and the shared LFO routings of rows 236-245, the rise time and the portamento.
void CreatePanelMappers(ParameterMapping& table, corrinv::CorrinKernelProgram* model)
{
    // The bend routes repeat the constants in CorrinBendAmount.cpp. The switches at 236, 237 and
    // 239 use these copies while the amounts at 238 and 240 use those, so both must change
    // together or switch and amount would address different connections.
    const ConnectionRoute bendToVco1{1, 5, 0, 2, 0};
    const ConnectionRoute bendToVco2{1, 5, 0, 3, 0};
    const ConnectionRoute bendToFilter{1, 5, 0, 5, 1};
    const ConnectionRoute lfoToVco1{30, 0, 0, 2, 0};
    const ConnectionRoute lfoToVco2{30, 0, 0, 3, 0};
    const ConnectionRoute lfoToFilter{30, 0, 0, 5, 1};
    // The last argument of a switch is the index of the amount that belongs to it. Both oscillator
    // bend switches name 238, because one amount serves the two of them.
    StoreMapper(table,
                std::make_shared<ParameterMapperDoubleConnectionSwitchVCO>(Id(236), Name(236), &table, model,
                                                                           bendToVco1, 160, 238),
                {236});
    StoreMapper(table,
                std::make_shared<ParameterMapperDoubleConnectionSwitchVCO>(Id(237), Name(237), &table, model,
                                                                           bendToVco2, 160, 238),
                {237});
    StoreMapper(table, std::make_shared<CorrinVCOBendAmount>(model), {238});
    StoreMapper(table,
                std::make_shared<ParameterMapperDoubleConnectionSwitchVCF>(Id(239), Name(239), &table, model,
                                                                           bendToFilter, 160, 240),
                {239});
    StoreMapper(table, std::make_shared<CorrinVCFBendAmount>(model), {240});
    // Unlike the bend, the LFO has a single switch for both oscillators, so this mapper takes two
    // routes.
    StoreMapper(table,
                std::make_shared<ParameterMapper2DoubleConnectionSwitch>(Id(241), Name(241), &table, model, lfoToVco1,
                                                                         lfoToVco2, 114, 242),
                {241});
    StoreMapper(
        table,
        std::make_shared<ParameterMapper2DoubleConnectionAmount>(Id(242), Name(242), model, lfoToVco1, lfoToVco2),
        {242});
    StoreMapper(table,
                std::make_shared<ParameterMapperDoubleConnectionSwitchVCF>(Id(243), Name(243), &table, model,
                                                                           lfoToFilter, 147, 244),
                {243});
    StoreMapper(table, std::make_shared<ParameterMapperDoubleConnectionAmount>(Id(244), Name(244), model, lfoToFilter),
                {244});
    StoreMapper(table, std::make_shared<ParameterMapperLFOButton>(Id(245), Name(245), model), {245});
    StoreMapper(table, std::make_shared<LfoRiseTimeMapper>(model), {246});
    // Created before the mapper for 247, which takes a raw pointer to it. The table shares
    // ownership under 248 and so keeps the object alive; replacing the mapper at 248 alone could
    // leave 247 with a dangling pointer.
    const std::shared_ptr<ParameterMapperPortamentoAmount> amount =
        StoreMapper(table, std::make_shared<ParameterMapperPortamentoAmount>(&table, Id(248), Name(248), model), {248});
    StoreMapper(
        table,
        std::make_shared<ParameterMapperPortamentoIncrement>(amount.get(), Id(247), Name(247), model, &table, 248),
        {247});
}

} // namespace

void CreateMultiMappers(ParameterMapping& table, corrinv::CorrinKernelProgram* model)
{
    CreateMasterEffectSelectors(table, model);
    StoreMapper(table, std::make_shared<PlayModeMapper>(&table, model), {971, 972, 973, 974});
    CreateArpeggiatorMappers(table, model);
    // These 17 indices are the ones listed in kTexts of CorrinMultiParamsMapper.cpp. An index
    // added here needs a row there, or its id and name come back empty.
    StoreMapper(table, std::make_shared<CorrinMultiParamsMapper>(model, &table),
                {184, 185, 187, 188, 234, 235, 976, 977, 978, 979, 1010, 1012, 1025, 1026, 1027, 1028, 1029});
    CreatePanelMappers(table, model);
}

} // namespace Quindel::Processor
