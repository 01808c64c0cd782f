#pragma once

#include "Log/CLog.h"
#include "core/CSingleton.h"

namespace Quindel::JuceQuindelLib
{
// Every message about MIDI assignments goes to the category "midi".
template <class... Pieces>
void LogMidi(int level, const Pieces&... pieces)
{
    CSingleton<CLog>::GetInstance()->Log("midi", level, pieces...);
}
} // namespace Quindel::JuceQuindelLib
