/*
 * Keeps the name a listener was given, which SmartComponent logs when the listener is added or
 * removed.
 */
#include "DeclarativeUI/Components/ISmartComponentListener.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
ISmartComponentListener::ISmartComponentListener(const std::string& name) : mName(name) {}

std::string ISmartComponentListener::GetListenerName() const
{
    return mName;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
