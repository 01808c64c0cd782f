/*
 * Holds the embedded images of a document to a pixel budget through a process-wide hook on the
 * loaders' size-prepared signal. The hook finds the budget through one global pointer, which a
 * Scope sets and clears; with no Scope alive, an image is refused whatever its size.
 */
#include "SvgEmbeddedImageBound.h"

#include "SvgWorkerProtocol.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>

namespace Quindel::SvgWorker
{
namespace
{
// Documents are read and drawn one at a time, on one thread.
EmbeddedImagePixels* gEmbeddedImageBoundCurrent = nullptr;

gboolean BoundEmbeddedImage(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count != 3)
        return TRUE;
    const auto width = static_cast<std::uint64_t>(std::max(g_value_get_int(&values[1]), 0));
    const auto height = static_cast<std::uint64_t>(std::max(g_value_get_int(&values[2]), 0));
    EmbeddedImagePixels* const current = gEmbeddedImageBoundCurrent;
    // Each side is bounded first, so the product is at most 2^48 and cannot overflow. An image of
    // 4096 by 4096 takes a full budget of 2^24.
    const bool within = width <= kMaxEmbeddedImagePixels && height <= kMaxEmbeddedImagePixels && current != nullptr &&
                        width * height <= current->mLeft;
    if (!within)
        gdk_pixbuf_loader_set_size(GDK_PIXBUF_LOADER(g_value_get_object(&values[0])), 0, 0);
    else
        current->mLeft -= width * height;
    // TRUE keeps the hook installed; FALSE would remove it after this image.
    return TRUE;
}
} // namespace

void BoundEmbeddedImages()
{
    // The class, and so its signals, exists once referenced; the reference
    // is kept.
    g_type_class_ref(GDK_TYPE_PIXBUF_LOADER);
    g_signal_add_emission_hook(g_signal_lookup("size-prepared", GDK_TYPE_PIXBUF_LOADER), 0, BoundEmbeddedImage, nullptr,
                               nullptr);
}

EmbeddedImagePixels::Scope::Scope(EmbeddedImagePixels& pixels)
{
    gEmbeddedImageBoundCurrent = &pixels;
}

EmbeddedImagePixels::Scope::~Scope()
{
    // Cleared, not restored to an earlier budget, so scopes must not nest.
    gEmbeddedImageBoundCurrent = nullptr;
}
} // namespace Quindel::SvgWorker
