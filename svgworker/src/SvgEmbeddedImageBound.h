#pragma once

#include <cstdint>

namespace Quindel::SvgWorker
{
// The images an SVG embeds are decoded by gdk-pixbuf's loaders, which take
// the size an image claims: told a size of 0 when it is told the claim, a
// loader stops before it allocates. An image is left out of the drawing so
// when its claim is beyond the pixels the images of its document may still
// claim. Install once, before the first document.
void BoundEmbeddedImages();

// The pixels the images of one document may still claim; counted while it
// is the current document of this scope.
class EmbeddedImagePixels
{
public:
    class Scope
    {
    public:
        explicit Scope(EmbeddedImagePixels& pixels);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    std::uint64_t mLeft = 0;
};
} // namespace Quindel::SvgWorker
