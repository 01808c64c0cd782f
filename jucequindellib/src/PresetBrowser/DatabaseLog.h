#pragma once

#include "Log/CLog.h"
#include "core/CSingleton.h"

namespace Quindel::JuceQuindelLib
{
// Every message of the preset database goes to the category "database".
template <class... Pieces>
void LogDatabase(int level, const Pieces&... pieces)
{
    CSingleton<CLog>::GetInstance()->Log("database", level, pieces...);
}
} // namespace Quindel::JuceQuindelLib
