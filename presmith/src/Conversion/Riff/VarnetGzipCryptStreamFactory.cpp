#include "Conversion/Riff/VarnetGzipCryptStreamFactory.h"

#include "Conversion/Riff/CryZipInputStream.h"
#include "Conversion/Riff/CryZipOutputStream.h"

namespace Quindel
{
using namespace Platform;

VarnetGzipCryptStreamFactory& VarnetGzipCryptStreamFactory::GetInstance()
{
    struct Instance : VarnetGzipCryptStreamFactory
    {
    };
    static Instance instance;
    return instance;
}

IBStream* VarnetGzipCryptStreamFactory::CreateInputStream(IBStream& source, bool compressed, bool secondFlag)
{
    return new CryZipInputStream(source, compressed, secondFlag);
}

void VarnetGzipCryptStreamFactory::DestroyInputStream(IBStream* stream)
{
    delete dynamic_cast<CryZipInputStream*>(stream);
}

IBStream* VarnetGzipCryptStreamFactory::CreateOutputStream(IBStream& target, bool compressed, bool secondFlag)
{
    return new CryZipOutputStream(target, compressed, secondFlag);
}

void VarnetGzipCryptStreamFactory::DestroyOutputStream(IBStream* stream)
{
    delete dynamic_cast<CryZipOutputStream*>(stream);
}
} // namespace Quindel
