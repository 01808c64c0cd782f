#pragma once

#include "Conversion/Riff/CryZipInputStream.h"
#include "Conversion/Riff/CryZipOutputStream.h"

#include <memory>

namespace Quindel
{
// Makes and ends the packed streams of packed preset containers. One
// stateless instance serves the whole process. The streams are owned by the
// caller, so only streams of the factory's own kinds can be handed back.
class VarnetGzipCryptStreamFactory
{
public:
    static VarnetGzipCryptStreamFactory& GetInstance();

    // A new CryZipInputStream over source (borrowed).
    virtual std::unique_ptr<CryZipInputStream> CreateInputStream(Platform::IBStream& source, bool compressed,
                                                                 bool secondFlag);
    // Destroys stream, whatever its reference count.
    virtual void DestroyInputStream(std::unique_ptr<CryZipInputStream> stream);
    // A new CryZipOutputStream over target (borrowed).
    virtual std::unique_ptr<CryZipOutputStream> CreateOutputStream(Platform::IBStream& target, bool compressed,
                                                                   bool secondFlag);
    // Destroys stream, completing its content in the target.
    virtual void DestroyOutputStream(std::unique_ptr<CryZipOutputStream> stream);

protected:
    VarnetGzipCryptStreamFactory() = default;
    ~VarnetGzipCryptStreamFactory() = default;
};
} // namespace Quindel
