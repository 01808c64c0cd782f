/*
 * Orders connection keys for sorted containers: two keys are equivalent exactly when all four
 * fields match, so one signal can reach several slots, or several tables, under distinct keys.
 */
#include "DeclarativeUI/Signals/ConnectionKey.h"

#include <functional>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
bool operator<(const ConnectionKey& left, const ConnectionKey& right)
{
    // std::less gives pointers of unrelated objects a total order.
    const std::less<const void*> before;
    if (left.mSource != right.mSource)
        return before(left.mSource, right.mSource);
    if (left.mSignalName != right.mSignalName)
        return left.mSignalName < right.mSignalName;
    if (left.mDestination != right.mDestination)
        return before(left.mDestination, right.mDestination);
    return left.mSlotName < right.mSlotName;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
