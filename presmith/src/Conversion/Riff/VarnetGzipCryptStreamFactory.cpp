/*
 * Wraps a borrowed stream in a packed input or output stream and later ends it, with the caller
 * holding ownership in between. The borrowed stream must stay alive until the matching destroy
 * call has returned.
 */
#include "Conversion/Riff/VarnetGzipCryptStreamFactory.h"

namespace Quindel
{
using namespace Platform;

VarnetGzipCryptStreamFactory& VarnetGzipCryptStreamFactory::GetInstance()
{
    // The factory's constructor and destructor are protected, so a local derived type is what can
    // be instantiated here.
    struct Instance : VarnetGzipCryptStreamFactory
    {
    };
    static Instance instance;
    return instance;
}

std::unique_ptr<CryZipInputStream> VarnetGzipCryptStreamFactory::CreateInputStream(IBStream& source, bool compressed,
                                                                                   bool secondFlag)
{
    return std::make_unique<CryZipInputStream>(source, compressed, secondFlag);
}

void VarnetGzipCryptStreamFactory::DestroyInputStream(std::unique_ptr<CryZipInputStream> stream)
{
    stream.reset();
}

std::unique_ptr<CryZipOutputStream> VarnetGzipCryptStreamFactory::CreateOutputStream(IBStream& target, bool compressed,
                                                                                     bool secondFlag)
{
    return std::make_unique<CryZipOutputStream>(target, compressed, secondFlag);
}

void VarnetGzipCryptStreamFactory::DestroyOutputStream(std::unique_ptr<CryZipOutputStream> stream)
{
    stream.reset();
}
} // namespace Quindel
