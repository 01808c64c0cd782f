#pragma once

#include <cstdint>

namespace corrinv
{

constexpr uint16_t kUnbuiltBlock = 0xFFFF;
constexpr int kFirstTopBlockInstance = 32;
constexpr int kArpeggiatorInstance = 40;

// Parameter block length in words (header included) of a patch instance, 0 when it has none.
int ModuleBlockLength(int instance);
// Block length of a module type when hosted in an effect slot.
int HostedBlockLength(int type);
// Words of one program's blocks for instances 0..31, and a block's offset among them.
int ProgramBlockWords();
int ProgramBlockOffset(int instance);
// Writes a type's empty defaults into a cleared block of length words.
void WriteEmptyDefaults(int type, int16_t* block, int length);

} // namespace corrinv
