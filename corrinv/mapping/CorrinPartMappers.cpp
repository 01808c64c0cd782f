/*
 * Wires the parameter rows of one part to mappers that drive module parameters and connections in
 * the program model. Rows are written with part-1 numbers, and PartBuilder converts them to table
 * indices, so the same code serves both parts. Many rows have a mapper of their own, while
 * routers, sequencer steps and effect slots share one mapper among several indices. Some mappers
 * receive a pointer to another one, which fixes the order in which those are built.
 */
#include "mapping/CorrinMapperBuilders.h"

#include "mapping/CorrinParameterTexts.h"
#include "mapping/EffectSelectorMapper.h"
#include "mapping/KeyFollow2EnvMapper.h"
#include "mapping/LfoRateMapper.h"
#include "mapping/LfoSyncMapper.h"
#include "mapping/LfoWaveMapper.h"
#include "mapping/ParameterMapper2ConnectionAmount.h"
#include "mapping/ParameterMapper2ConnectionSwitch.h"
#include "mapping/ParameterMapperConnectionAmount.h"
#include "mapping/ParameterMapperDiscrete.h"
#include "mapping/ParameterMapperIncrementFilterSlope.h"
#include "mapping/ParameterMapperNormal.h"
#include "mapping/ParameterMapperOscModAmount.h"
#include "mapping/ParameterMapperPWMMod.h"
#include "mapping/ParameterMapperPanAmount.h"
#include "mapping/ParameterMapperRouter.h"
#include "mapping/ParameterMapperSeqManualButton.h"
#include "mapping/ParameterVocabulary.h"
#include "mapping/SeqOutConnMapper.h"
#include "mapping/SeqTrigMapper.h"
#include "mapping/SeqTrigStepMapper.h"
#include "mapping/Vco1Range.h"
#include "mapping/Vco1WaveMapper.h"
#include "mapping/Vco2LowFreq.h"
#include "mapping/Vco2WaveMapper.h"

#include <vector>

namespace Quindel::Processor
{

namespace
{

// One target a router can be pointed at; its three numbers are handed to AddDestination in this
// order.
struct RouterDestination
{
    int instance;
    int input;
    int amount2;
};

// Destinations are added in the order of this list, beginning with an entry whose instance and
// input are both -1. Moving an entry would change its place among the router's destinations.
const RouterDestination kRotationDestinations[] = {{-1, -1, 0}, {2, 0, 114}, {3, 0, 114}, {2, 2, 1}, {3, 2, 1},
                                                   {4, 1, 147}, {5, 1, 147}, {5, 2, 0},   {8, 2, 1}};
// Lists the same targets in the same order as kRotationDestinations; only the nonzero amount2
// numbers differ, for example 127 instead of 114 for instance 2, input 0. A target added to one
// list alone would put the two out of step.
const RouterDestination kKeyboardDestinations[] = {{-1, -1, 0}, {2, 0, 127}, {3, 0, 127}, {2, 2, 15}, {3, 2, 15},
                                                   {4, 1, 159}, {5, 1, 159}, {5, 2, 0},   {8, 2, 15}};

// The rows of one part, addressed by part-relative (part-1) index.
class PartBuilder
{
public:
    // Parts count from 0 but the model's programs from 1, so part 0 edits program 1 and part 1
    // edits program 2.
    PartBuilder(ParameterMapping& table, corrinv::CorrinKernelProgram* model, int part)
        : mTable(table), mModel(model), mPart(part), mProgram(part + 1)
    {
    }

    void Build()
    {
        BuildOscillatorAndFilter();
        BuildEnvelopesAndModulation();
        BuildRouters();
        BuildSequencer();
        for (int slot = 0; slot < 2; ++slot)
            BuildEffectSlot(slot);
    }

private:
    // Every table position goes through this conversion. A bare row number passed to the table
    // would hit part 1 even while part 2 is being built.
    int Index(int k) const { return PartParameterIndex(k, mPart); }
    // Looks up by converted index, so each part's mapper gets the id of its own row.
    const juce::String& Id(int k) const { return CorrinParameterTexts(Index(k)).id; }
    const juce::String& Name(int k) const { return CorrinParameterTexts(Index(k)).name; }

    template <typename Mapper>
    std::shared_ptr<Mapper> Store(int k, std::shared_ptr<Mapper> mapper)
    {
        // Hands the shared pointer back with its concrete type, so that a caller can pass the
        // mapper to another one or store it under more indices.
        return StoreMapper(mTable, std::move(mapper), {Index(k)});
    }

    void Normal(int k, int instance, int parameter)
    {
        Store(k, std::make_shared<ParameterMapperNormal>(Id(k), Name(k), mModel, mProgram, instance, parameter));
    }
    // The count is the number of steps, so row 5, with a count of 2, has two positions.
    void Discrete(int k, int instance, int parameter, int count)
    {
        Store(k,
              std::make_shared<ParameterMapperDiscrete>(Id(k), Name(k), mModel, mProgram, instance, parameter, count));
    }
    void ConnectionAmount(int k, const ConnectionRoute& connection)
    {
        Store(k, std::make_shared<ParameterMapperConnectionAmount>(Id(k), Name(k), mModel, mProgram, connection));
    }
    // One amount drives two connections that leave the same source and differ only in the fourth
    // number of the route, 2 and 3. The returned pointer does not own the mapper; it is kept for
    // the switch on row 216.
    ParameterMapperOscModAmount* OscModAmount(int k, int source)
    {
        return Store(k, std::make_shared<ParameterMapperOscModAmount>(Id(k), Name(k), mModel, mProgram,
                                                                      ConnectionRoute{source, 0, 0, 2, 0}, mProgram,
                                                                      ConnectionRoute{source, 0, 0, 3, 0}, 1))
            .get();
    }

    void BuildOscillatorAndFilter()
    {
        Store(0, std::make_shared<LfoRateMapper>(Id(0), Name(0), mModel, mProgram));
        Normal(1, 29, 7);
        Store(2, std::make_shared<Vco1Range>(Id(2), Name(2), mModel, mProgram));
        Normal(3, 3, 10);
        Normal(4, 3, 9);
        Discrete(5, 3, 11, 2);
        ParameterMapperOscModAmount* const lfo = OscModAmount(6, 29);
        ParameterMapperOscModAmount* const envelope = OscModAmount(7, 7);
        // A single mapper answers rows 8 and 217, so both indices are registered together and no
        // single id or name is passed.
        StoreMapper(mTable, std::make_shared<ParameterMapperPWMMod>(mModel, &mTable, mProgram), {Index(8), Index(217)});
        ConnectionAmount(9, {3, 0, 0, 2, 0});
        Store(10, std::make_shared<ParameterMapperPanAmount>(Id(10), Name(10), mModel, mProgram));
        Normal(11, 4, 7);
        Normal(12, 5, 7);
        Normal(13, 5, 8);
        Store(14, std::make_shared<ParameterMapperIncrementFilterSlope>(&mTable, Id(14), Name(14), mModel, mProgram, 5,
                                                                        11));
        // Row 16 is built before row 15 because the switch takes a pointer to this mapper. Its two
        // routes run from envelope 1 (instance 7) and envelope 2 (instance 6) to the same input of
        // instance 5, and the switch is given the same two sources and target.
        ParameterMapper2ConnectionAmount* const envelopeAmount =
            Store(16, std::make_shared<ParameterMapper2ConnectionAmount>(Id(16), Name(16), mModel, mProgram,
                                                                         ConnectionRoute{7, 0, 0, 5, 1},
                                                                         ConnectionRoute{6, 0, 0, 5, 1}))
                .get();
        Store(15, std::make_shared<ParameterMapper2ConnectionSwitch>(Id(15), Name(15), mModel, mProgram,
                                                                     ConnectionSource{7, 0}, ConnectionSource{6, 0}, 0,
                                                                     5, 1, 65, envelopeAmount));
        ConnectionAmount(17, {29, 0, 0, 5, 1});
        ConnectionAmount(18, {1, 0, 0, 5, 1});
        ConnectionAmount(19, {6, 0, 0, 8, 4});
        ConnectionAmount(20, {29, 0, 0, 8, 2});

        Store(211, std::make_shared<LfoWaveMapper>(Id(211), Name(211), mModel, mProgram));
        Store(212, std::make_shared<LfoSyncMapper>(&mTable, Id(212), Name(212), mModel, mProgram));
        Store(213, std::make_shared<Vco1WaveMapper>(Id(213), Name(213), &mTable, mModel, mProgram));
        Store(214, std::make_shared<Vco2WaveMapper>(Id(214), Name(214), mModel, mProgram));
        Store(215, std::make_shared<Vco2LowFreq>(Id(215), Name(215), mModel, mProgram));
        // Needs the two mappers made for rows 6 and 7, so those must already have been built.
        Store(216, std::make_shared<ParameterMapperOscMod3Switch>(Id(216), Name(216), &mTable, mModel, mProgram, lfo,
                                                                  envelope));
    }

    void BuildEnvelopesAndModulation()
    {
        // The four parameter numbers are not consecutive and are the same in both envelope
        // modules. With i = 2, row 23 sets parameter 15 of instance 7 and row 27 sets parameter 15
        // of instance 6.
        const int envelopeOneWords[] = {8, 10, 15, 11};
        for (int i = 0; i < 4; ++i)
        {
            Normal(21 + i, 7, envelopeOneWords[i]);
            Normal(25 + i, 6, envelopeOneWords[i]);
        }
        for (int i = 0; i < 3; ++i)
            Normal(29 + i, 25, 11 + i);
        Normal(32, 25, 20);
        Store(218, std::make_shared<KeyFollow2EnvMapper>(Id(218), Name(218), &mTable, mModel, mProgram, 7));
        Discrete(219, 7, 21, 2);
        Store(220, std::make_shared<KeyFollow2EnvMapper>(Id(220), Name(220), &mTable, mModel, mProgram, 6));
        Discrete(439, 25, 22, 2);
        Discrete(440, 25, 21, 2);
        for (int i = 0; i < 3; ++i)
            Discrete(441 + i, 25, 8 + i, 4);
        // Rows 596 to 599 set parameters 31 to 34 of instance 1, and rows 606 to 609 set 35 to 38.
        // Part streams before version 2 do not hold these rows.
        for (int i = 0; i < 4; ++i)
        {
            Normal(596 + i, 1, 31 + i);
            Normal(606 + i, 1, 35 + i);
        }
    }

    // A router without source selector, named by its amount row less the router letter.
    template <size_t N>
    void Router(int amount, int destination, int sourceInstance, int sourceOutput, int subIndex,
                const RouterDestination (&destinations)[N], int textStyle)
    {
        // The -1 stands where a source selector's index would go; the source is fixed by the
        // single AddSource call instead.
        auto router =
            std::make_shared<ParameterMapperRouter>(Id(amount).dropLastCharacters(1), Name(amount), &mTable, mModel,
                                                    mProgram, -1, Index(destination), Index(amount), subIndex);
        router->AddSource(sourceInstance, sourceOutput);
        for (const RouterDestination& entry : destinations)
            router->AddDestination(entry.instance, entry.input, entry.amount2);
        router->SetValueTextStyle(textStyle);
        // Amount and destination act on the same connection, so both indices lead to this one
        // mapper.
        StoreMapper(mTable, std::move(router), {Index(amount), Index(destination)});
    }

    void BuildRouters()
    {
        // Each pass builds one router for each of X rotated, Y rotated, velocity and aftertouch.
        // For n = 1 the amount and destination rows are 33 and 444, 36 and 447, 593 and 590, 603
        // and 600.
        for (int n = 1; n <= 3; ++n)
        {
            Router(32 + n, 443 + n, 25, 4, n, kRotationDestinations, ParameterMapperRouter::kPlainText);
            Router(35 + n, 446 + n, 25, 5, n, kRotationDestinations, ParameterMapperRouter::kPlainText);
            Router(592 + n, 589 + n, 1, 4, n, kKeyboardDestinations, ParameterMapperRouter::kBipolarText);
            Router(602 + n, 599 + n, 1, 6, n, kKeyboardDestinations, ParameterMapperRouter::kBipolarText);
        }
    }

    void BuildSequencer()
    {
        const int words[] = {9, 20, 22, 21, 19, 13};
        for (int i = 0; i < 6; ++i)
            Normal(39 + i, 24, words[i]);
        // Each output connection joins three rows under one mapper: n = 1 takes 45, 583 and 586.
        // The mapper itself counts outputs from 0, hence n - 1.
        for (int n = 1; n <= 3; ++n)
            StoreMapper(mTable,
                        std::make_shared<SeqOutConnMapper>(&mTable, mModel, mProgram, Index(585 + n), Index(582 + n),
                                                           Index(44 + n), n - 1),
                        {Index(44 + n), Index(582 + n), Index(585 + n)});
        Store(221, std::make_shared<ParameterMapperSeqManualButton>(Id(221), Name(221), mModel, mProgram));
        // Step k has a row in three blocks of 32: 450 to 481, 514 to 545 and 546 to 577. Step 1
        // sets parameters 119, 55 and 23 of instance 24. The gap from 482 to 513 is filled below.
        for (int k = 1; k <= 32; ++k)
        {
            Normal(449 + k, 24, 118 + k);
            Discrete(513 + k, 24, 54 + k, 2);
            Discrete(545 + k, 24, 22 + k, 2);
        }
        // Row 589 and the 32 rows 482 to 513 share this mapper, so the same object sees changes to
        // any of them.
        const std::shared_ptr<ParameterMapper> steps =
            Store(589, std::make_shared<SeqTrigStepMapper>(&mTable, mModel, mProgram));
        for (int k = 482; k <= 513; ++k)
            mTable.SetMapper(Index(k), steps);
        Store(578, std::make_shared<SeqTrigMapper>(Name(578), &mTable, mModel, mProgram, Index(578), -1, -1, 0));
        Discrete(579, 24, 14, 5);
        Discrete(580, 24, 15, 2);
        Discrete(581, 24, 10, 129);
        Discrete(582, 24, 12, 32);
    }

    // One selector serves the slot's 22 generic indices, its type and its 94 effect parameters.
    void BuildEffectSlot(int slot)
    {
        // The two blocks of a slot have different strides: 22 for the generic rows, 95 for the
        // type row with its 94 effect rows. Slot 1 therefore uses 70 to 91, 344, and 345 to 438,
        // which ends just before row 439.
        const std::shared_ptr<ParameterMapper> selector =
            Store(249 + 95 * slot, std::make_shared<EffectSelectorMapper>(&mTable, mModel, mPart, slot));
        for (int k = 48; k <= 69; ++k)
            mTable.SetMapper(Index(k + 22 * slot), selector);
        for (int k = 250; k <= 343; ++k)
            mTable.SetMapper(Index(k + 95 * slot), selector);
    }

    ParameterMapping& mTable;
    corrinv::CorrinKernelProgram* mModel;
    int mPart;
    int mProgram;
};

} // namespace

void CreatePartMappers(ParameterMapping& table, corrinv::CorrinKernelProgram* model, int part)
{
    PartBuilder(table, model, part).Build();
}

} // namespace Quindel::Processor
