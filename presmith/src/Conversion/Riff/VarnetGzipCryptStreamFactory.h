#pragma once

#include "platform/IBStream.h"

namespace Quindel
{
// Makes and destroys the packed streams of packed preset containers. One
// stateless instance serves the whole process.
class VarnetGzipCryptStreamFactory
{
public:
    static VarnetGzipCryptStreamFactory& GetInstance();

    // A new CryZipInputStream over source (borrowed).
    virtual Platform::IBStream* CreateInputStream(Platform::IBStream& source, bool compressed, bool secondFlag);
    // Deletes stream when it is a CryZipInputStream, whatever its count.
    virtual void DestroyInputStream(Platform::IBStream* stream);
    // A new CryZipOutputStream over target (borrowed).
    virtual Platform::IBStream* CreateOutputStream(Platform::IBStream& target, bool compressed, bool secondFlag);
    // Deletes stream when it is a CryZipOutputStream, completing its content.
    virtual void DestroyOutputStream(Platform::IBStream* stream);

protected:
    VarnetGzipCryptStreamFactory() = default;
    ~VarnetGzipCryptStreamFactory() = default;
};
} // namespace Quindel
