/*
 * Checks the order in which a line-effect slot is rewired when the ring modulator enters or leaves
 * it. The set-up gives names to the connections around every slot, and the model then logs each
 * one as made ("+") or removed ("-"). The tests change the slot's type through the table and
 * compare the log with the expected sequence, so the order of the events counts as well as their
 * presence.
 */
#include "EffectMapperRig.h"

namespace Quindel::Processor
{
namespace
{

using Events = std::vector<std::string>;

// The trigger feeds the ring modulator's input 0 only while it is the slot's effect: it goes
// before the slot is rewired away from it, and comes after the slot is wired to it.
class EffectRingModMapperTest : public effects_test::EffectMapperRig
{
protected:
    // Programs are numbered from 1 and parts from 0. The ring modulator of a slot is instance 10 +
    // slot and takes its audio on input 1, because input 0 is for the trigger; the chorus is 12 +
    // slot with its audio on input 0.
    void SetUp() override
    {
        for (auto [part, slot] : effects_test::LineSlots())
        {
            const int prog = part + 1;
            const int source = slot == 0 ? 9 : 5;
            const int destination = slot == 0 ? 4 : 8;
            const std::string tag = std::to_string(prog) + "." + std::to_string(slot + 1) + " ";
            model.Watch(tag + "direct", prog, source, 0, destination, 0);
            model.Watch(tag + "into ring", prog, source, 0, 10 + slot, 1);
            model.Watch(tag + "out of ring", prog, 10 + slot, 0, destination, 0);
            model.Watch(tag + "trigger", prog, 0, 0, 10 + slot, 0);
            model.Watch(tag + "into chorus", prog, source, 0, 12 + slot, 0);
            model.Watch(tag + "out of chorus", prog, 12 + slot, 0, destination, 0);
        }
        EffectMapperRig::SetUp();
    }
    // Puts the slot's tag behind the sign: "-direct" with the tag "1.2 " becomes "-1.2 direct".
    Events Tagged(const std::string& tag, const Events& names) const
    {
        Events tagged;
        for (const std::string& n : names)
            tagged.push_back(n.substr(0, 1) + tag + n.substr(1));
        return tagged;
    }
};

TEST_F(EffectRingModMapperTest, TriggerConnectionFollowsTheSlotsWiring)
{
    for (auto [part, slot] : effects_test::LineSlots())
    {
        const int type = LineEffectTableIndex(kLineEffectType, slot, part);
        const std::string tag = std::to_string(part + 1) + "." + std::to_string(slot + 1) + " ";

        model.StartLog();
        table.SetValue(type, 1.0f);
        EXPECT_EQ(model.events, Tagged(tag, {"-direct", "+out of ring", "+into ring", "+trigger"}));

        // Writing the current type again must not remove and remake its connections.
        model.StartLog();
        table.SetValue(type, 1.0f);
        EXPECT_TRUE(model.events.empty());

        model.StartLog();
        table.SetValue(type, 0.2f);
        EXPECT_EQ(model.events,
                  Tagged(tag, {"-trigger", "-into ring", "-out of ring", "+out of chorus", "+into chorus"}));

        // The ring modulator is chosen again before the log starts, so the log holds only the step
        // back to the direct connection.
        table.SetValue(type, 1.0f);
        model.StartLog();
        table.SetValue(type, 0.0f);
        EXPECT_EQ(model.events, Tagged(tag, {"-trigger", "-into ring", "-out of ring", "+direct"}));
    }
}

TEST_F(EffectRingModMapperTest, TriggerIsAddedWithFullAmount)
{
    table.SetValue(249, 1.0f);
    // 16384 is the word for an amount of 1.0.
    EXPECT_EQ(model.GetConnectionAmount(1, 0, 0, 0, 10, 0), 16384);
    EXPECT_EQ(model.GetConnectionAmount(1, 9, 0, 0, 10, 1), 16384);
    EXPECT_EQ(model.GetConnectionAmount(1, 10, 0, 0, 4, 0), 16384);
}

} // namespace
} // namespace Quindel::Processor
