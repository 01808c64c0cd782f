/*
 * Supplies the id and display name of each parameter from a table that is built on the first
 * request and then kept for the life of the program. The builder starts with empty rows and writes
 * them by index: first the rows of the two parts, where one part-1 entry also produces its part-2
 * twin, then the whole-instrument rows. The two steps write to separate index ranges. Indices that
 * neither step writes, 1011 and 1013 to 1024, keep empty texts.
 */
#include "mapping/CorrinParameterTexts.h"

#include "mapping/CorrinParameterLayout.h"

#include <vector>

namespace Quindel::Processor
{

namespace
{

// index is a part-1 index and shortName has no part prefix; PartRowsBuilder adds the prefix and
// the part-2 copy.
struct PartRow
{
    int index;
    const char* shortName;
    const char* name;
};

// Part-1 rows with one text each; the numbered groups are added by AddPartGroups.
const PartRow kPartRows[] = {
    {0, "LfoRate", "LFO Rate"},
    {1, "LfoDeca", "LFO Delay"},
    {2, "Osc1Rng", "Osc 1 Coarse"},
    {3, "Osc2Rng", "Oscillator 2 coarse"},
    {4, "Osc2FiT", "Oscillator 2 fine tune"},
    {5, "Osc2Syn", "Oscillator 2 sync"},
    {6, "OscLfoM", "VCO LFO Mod"},
    {7, "OscEnvM", "VCO Env1 Mod"},
    {8, "OscPwmM", ""},
    {9, "OscCMod", "Oscillator cross-modulation"},
    {10, "OscMix", "Oscillator Mixer"},
    {11, "HpfCut", "HPF cutoff"},
    {12, "LpfCut", "Cutoff"},
    {13, "LpfRes", "Resonance"},
    {14, "LpfSlop", "Filter slope"},
    {15, "LpfEnvS", "Filter envelope modulation source"},
    {16, "LpfEnvM", "Filter envelope modulation amount"},
    {17, "LfoFilt", "Filter LFO modulation amount"},
    {18, "FiltKF", "Filter Keyboard Follow Amount"},
    {19, "VcaEnv", "VCA envelope 2 modulation amount"},
    {20, "VcaLfo", "VCA LFO modulation amount"},
    {21, "Env1Att", "Env 1 Attack"},
    {22, "Env1Dec", "Env 1 Decay"},
    {23, "Env1Sus", "Env 1 Sustain"},
    {24, "Env1Rel", "Env 1 Release"},
    {25, "Env2Att", "Env 2 Attack"},
    {26, "Env2Dec", "Env 2 Decay"},
    {27, "Env2Sus", "Env 2 Sustain"},
    {28, "Env2Rel", "Env 2 Release"},
    {29, "NebRat1", "Nebrix Lfo1 Rate"},
    {30, "NebRat2", "Nebrix Lfo2 Rate"},
    {31, "NebRat3", "Nebrix Lfo3 Rate"},
    {32, "NebAng", "Nebrix Angle"},
    {39, "SeqRate", "Sequencer Rate"},
    {40, "SeqAccA", "Sequencer Accent Attack"},
    {41, "SeqAccD", "Sequencer Accent Decay"},
    {42, "SeqAccL", "Sequencer Accent Level"},
    {43, "SeqGlid", "Sequencer Smooth"},
    {44, "SeqSwng", "Sequence Swing"},
    {211, "LfoWave", "LFO Wave Shape"},
    {212, "LfoSync", "LFO Sync"},
    {213, "Osc1Wav", "Oscillator 1 Wave Shape"},
    {214, "Osc2Wav", "Oscillator 2 Wave Shape"},
    {215, "Osc2CoT", "Oscillator 2 Low Freq"},
    {216, "OscModS", "VCO Mod Select"},
    {217, "OscPwmS", "VCO PW Mode"},
    {218, "Env1KF", "Envelope 1 keyboard follow"},
    {219, "Env1Pol", "Envelope 1 polarity"},
    {220, "Env2KF", "Envelope 2 keyboard follow"},
    {221, "SeqTrBt", "Seq Trig Button"},
    {249, "Ef1Typ", "Effect Selector"},
    {344, "Ef2Typ", "Effect Selector"},
    {439, "NebFree", "Nebrix Free Running"},
    {440, "NebSync", "Nebrix Midi Sync"},
    {579, "SeqMode", "Sequencer Mode"},
    {580, "SeqSync", "Sequencer Synchro"},
    {581, "SeqQ", "Sequencer Time Quantize"},
    {582, "SeqLen", "Sequence Length"},
    {589, "SeqTgMd", ""},
    {596, "VeloY0", "Velocity Curve Y0"},
    {597, "VeloX1", "Velocity Curve X1"},
    {598, "VeloY1", "Velocity Curve Y1"},
    {599, "VeloY2", "Velocity Curve Y2"},
    {606, "AfterY0", "Aftertouch Curve Y0"},
    {607, "AfterX1", "Aftertouch Curve X1"},
    {608, "AfterY1", "Aftertouch Curve Y1"},
    {609, "AfterY2", "Aftertouch Curve Y2"},
};

// The effect parameter names of a line-effect slot, from slot-relative index 250.
std::vector<juce::String> LineEffectParameterNames()
{
    // The position in this list decides the parameter index, so the order must not change. It
    // holds 94 names: seven groups of ten, eight for the ring modulator and sixteen single
    // switches and types.
    std::vector<juce::String> names;
    for (const char* group : {"BitCrusher", "ChorusFlanger", "Delay", "Distortion", "FxReverb", "ParamEq", "Phaser"})
        for (int k = 1; k <= 10; ++k)
            names.push_back(juce::String(group) + "ModSource" + juce::String(k));
    for (int k = 1; k <= 8; ++k)
        names.push_back("RingModModSource" + juce::String(k));
    for (const char* name :
         {"BitCrusherBypass", "ChorusFlangerByPass", "ChorusFlangerSync", "ChorusFlangerType", "DistortionByPass",
          "FxReverbByPass", "ParamEqByPass", "ParamEqFilter1On", "ParamEqFilter2On", "ParamEqFilter3On",
          "ParamEqFilter4On", "PhaserByPass", "PhaserLfoShape", "PhaserStages", "PhaserSync", "RingModByPass"})
        names.emplace_back(name);
    return names;
}

// Writes each part parameter twice, once per part, so that both parts keep the same layout. It
// refers to the caller's rows, which must already have their full size because entries are
// assigned in place and not appended.
class PartRowsBuilder
{
public:
    explicit PartRowsBuilder(std::vector<ParameterTexts>& rows) : mRows(rows) {}

    // Part-1 row at index with its mirror in part 2.
    void Add(int index, const juce::String& shortName, const juce::String& name)
    {
        for (int part = 0; part < 2; ++part)
            mRows[static_cast<size_t>(MirrorIndex(index, part))] = {Prefix(part) + shortName, name};
    }
    // A row whose display name is its own id less its last lettersDropped characters.
    void AddNamedByItsId(int index, const juce::String& shortName, int lettersDropped)
    {
        for (int part = 0; part < 2; ++part)
        {
            // The name is cut from the prefixed id, so it differs between the parts: SqPlMS with
            // one letter dropped is shown as PROG1_SqPlM and PROG2_SqPlM.
            const juce::String id = Prefix(part) + shortName;
            mRows[static_cast<size_t>(MirrorIndex(index, part))] = {id, id.dropLastCharacters(lettersDropped)};
        }
    }

private:
    static juce::String Prefix(int part) { return part == 0 ? "PROG1_" : "PROG2_"; }
    // Reverses PartRelativeIndex for part 1. Index 5 goes to 97, 214 to 225 and 300 to 661. The
    // index must be a part-1 index, because the tests check only the upper limits: 92, for
    // example, would be treated as part of the block from 211 to 221.
    static int MirrorIndex(int index, int part)
    {
        if (index <= 91)
            return index + 92 * part;
        if (index <= 221)
            return index + 11 * part;
        return index + 361 * part;
    }

    std::vector<ParameterTexts>& mRows;
};

// Together with the fixed rows, the loops below fill every part-1 index: 0 to 91, 211 to 221 and
// 249 to 609. The groups are woven between fixed rows, so a base number cannot move without
// colliding with a neighbour.
void AddPartRows(std::vector<ParameterTexts>& rows)
{
    PartRowsBuilder part(rows);
    for (const PartRow& row : kPartRows)
        part.Add(row.index, row.shortName, row.name);
    part.AddNamedByItsId(578, "SqPlMS", 1);

    // n starts at 1, so each base is one less than the first index of its group: 32 + n covers 33
    // to 35 and 443 + n covers 444 to 446.
    for (int n = 1; n <= 3; ++n)
    {
        const juce::String x = "X Axis Mod " + juce::String(n) + " Amount";
        const juce::String y = "Y Axis Mod " + juce::String(n) + " Amount";
        // The A and D rows of a rotation share one display name and are told apart only by their
        // ids.
        part.Add(32 + n, "NXRot" + juce::String(n) + "A", x);
        part.Add(443 + n, "NXRot" + juce::String(n) + "D", x);
        part.Add(35 + n, "NYRot" + juce::String(n) + "A", y);
        part.Add(446 + n, "NYRot" + juce::String(n) + "D", y);
        part.Add(44 + n, "SqOut" + juce::String(n) + "A", "Ouput " + juce::String(n) + " Amount");
        part.Add(582 + n, "SqOut" + juce::String(n) + "D", "");
        part.Add(585 + n, "SqOut" + juce::String(n) + "S", "");
        // Nothing is dropped here, so the display name equals the full id, part prefix included.
        part.AddNamedByItsId(440 + n, "NebSha" + juce::String(n), 0);
        const juce::String velocity = "Keyb Velo " + juce::String(n) + " Amount";
        const juce::String aftertouch = "Keyb Aftertouch " + juce::String(n) + " Amount";
        part.Add(589 + n, "KeybV" + juce::String(n) + "D", velocity);
        part.Add(592 + n, "KeybV" + juce::String(n) + "A", velocity);
        part.Add(599 + n, "KeybA" + juce::String(n) + "D", aftertouch);
        part.Add(602 + n, "KeybA" + juce::String(n) + "A", aftertouch);
    }

    for (int slot = 1; slot <= 2; ++slot)
    {
        const juce::String prefix = "Ef" + juce::String(slot);
        // Each slot takes 22 indices, 48 to 69 for the first and 70 to 91 for the second.
        const int first = 48 + 22 * (slot - 1);
        part.Add(first, prefix + "DW", "");
        for (int k = 1; k <= 10; ++k)
        {
            // Pr and Md rows alternate after the DW row. In the first slot k = 1 gives 49 and 50,
            // and k = 10 gives 67 and 68, which leaves 69 for the Out row.
            part.Add(first - 1 + 2 * k, prefix + "Pr" + juce::String(k), "");
            part.Add(first + 2 * k, prefix + "Md" + juce::String(k), "");
        }
        part.Add(first + 21, prefix + "Out", "");
        // The stride of 95 is the 94 listed names plus the slot's Typ row, which is a fixed row at
        // 249 or 344. The first slot ends at 343, so one more name in the list would overwrite the
        // Typ row of the second slot.
        int index = 250 + 95 * (slot - 1);
        for (const juce::String& name : LineEffectParameterNames())
            part.Add(index++, prefix + name, "");
    }

    for (int k = 1; k <= 32; ++k)
    {
        // Ids count steps from 1 but display names from 0, so Seq1 is shown as Step 0. The four
        // groups of 32 follow each other from 450 to 577.
        part.Add(449 + k, "Seq" + juce::String(k), "Step " + juce::String(k - 1));
        part.Add(481 + k, "SeqTg" + juce::String(k), "");
        part.AddNamedByItsId(513 + k, "SeqG" + juce::String(k), 0);
        part.AddNamedByItsId(545 + k, "SeqA" + juce::String(k), 0);
    }
}

// Here index is the final table index and id is stored as written, without a part prefix being
// added.
struct MultiRow
{
    int index;
    const char* id;
    const char* name;
};

// The rows that CorrinMultiParamsMapper serves repeat its kTexts, and 238 and 240 repeat the texts
// passed in CorrinBendAmount.cpp. Change them together, or a mapper and this table would report
// different texts for the same index.
const MultiRow kMultiRows[] = {
    {184, "Volume", "Volume"},
    {185, "Balance", "Balance"},
    {186, "ArpRate", "ArpRate"},
    {187, "MasTune", "Master Tune"},
    {188, "MasDTune", "Detune"},
    {233, "ArpSync", "ArpSync"},
    {234, "PROG1_Hhold", "Hold"},
    {235, "PROG2_Hold", "Hold"},
    {236, "VCO1BndS", "VCO1BendSw"},
    {237, "VCO2BndS", "VCO2BendSw"},
    {238, "VCOBndAm", "VCOBendAmt"},
    {239, "VCFBendS", "VCFBendSw"},
    {240, "VCFBndAm", "VCFBendAmt"},
    {241, "VCOLFOSw", "VCOLFOSw"},
    {242, "VCOLFOAm", "VCOLFOAmt"},
    {243, "VCFLFOSw", "VCFLFOSw"},
    {244, "VCFLFOAm", "VCFLFOAmt"},
    {245, "LFOTrBtn", "LFOTrBtn"},
    {246, "LfoRiseT", "LFO Rise Time"},
    {247, "PortSw", "Portamento Switch"},
    {248, "Port", "Portamento"},
    {971, "MultiMod", ""},
    {972, "SplitKey", ""},
    {973, "PolyMod", ""},
    {974, "ArpegMod", ""},
    {975, "ArpRange", "ArpRange"},
    {976, "PlPrio", "PlPrio"},
    {977, "UniVPN", "UniVPN"},
    {978, "PWheel", "Pitch Wheel"},
    {979, "HoldPedal", "Hold Pedal"},
    {1010, "Polyphon", "Polyphon"},
    {1012, "A440on", "A440on"},
    {1025, "TOOLTIP_TEXT", "TOOLTIP_TEXT"},
    {1026, "TOOLTIP_UPDATE", "TOOLTIP_UPDATE"},
    {1027, "AFTERTOUCH", "AFTERTOUCH"},
    {1028, "PANIC", "PANIC"},
    {1029, "PresetLoading", "PresetLoading"},
};

void AddMultiRows(std::vector<ParameterTexts>& rows)
{
    for (const MultiRow& row : kMultiRows)
        rows[static_cast<size_t>(row.index)] = {row.id, row.name};

    // The fifteen suffixes match the stride of 15 below and stand in index order: the first slot
    // fills 980 to 994 and the second 995 to 1009, just short of the Polyphon row at 1010.
    const char* const masterSuffixes[] = {"Typ",   "Dbp", "Don1",  "Don2",  "Dsync", "Dlink", "Ddisp", "Fbp",
                                          "Fsync", "Pbp", "Pshp1", "Pshp2", "Plink", "Psync", "Rbp"};
    for (int slot = 0; slot < 2; ++slot)
    {
        const juce::String prefix = "FX" + juce::String(slot + 1);
        const int first = 189 + 11 * slot;
        // Only the id is set for the master effect rows, so their display names stay empty. The
        // first slot covers 189 to 199, the second 200 to 210.
        rows[static_cast<size_t>(first)].id = prefix + "DW";
        for (int k = 1; k <= 9; ++k)
            rows[static_cast<size_t>(first + k)].id = prefix + "P" + juce::String(k);
        rows[static_cast<size_t>(first + 10)].id = prefix + "Out";
        int index = 980 + 15 * slot;
        for (const char* suffix : masterSuffixes)
            rows[static_cast<size_t>(index++)].id = prefix + suffix;
    }
}

std::vector<ParameterTexts> BuildRows()
{
    // All rows are created up front, because the steps below assign by index in no ascending
    // order.
    std::vector<ParameterTexts> rows(static_cast<size_t>(kCorrinParameterCount));
    AddPartRows(rows);
    AddMultiRows(rows);
    return rows;
}

} // namespace

// The local static is initialised once, even when several threads make the first call, and is not
// changed afterwards, so returned references stay valid. The index is not checked and must lie in
// 0 to 1029; the key-colour indices that follow have no row.
const ParameterTexts& CorrinParameterTexts(int index)
{
    static const std::vector<ParameterTexts> rows = BuildRows();
    return rows[static_cast<size_t>(index)];
}

} // namespace Quindel::Processor
