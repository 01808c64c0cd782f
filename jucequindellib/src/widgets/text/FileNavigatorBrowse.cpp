#include "widgets/text/FileNavigator.h"
namespace Quindel::JuceQuindelLib
{
bool FileNavigator::Browse()
{
    return false;
}
} // namespace Quindel::JuceQuindelLib
