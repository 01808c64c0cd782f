// Writes the reference render that ReferenceRenderTest compares against, as little-endian
// 32-bit floats. Usage: corrinv_reference_render_writer <output file>
#include "ReferenceRender.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: corrinv_reference_render_writer <output file>\n");
        return 2;
    }
    const std::vector<float> rendered = Quindel::Processor::Test::RenderReferencePattern();
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr)
    {
        std::fprintf(stderr, "corrinv_reference_render_writer: cannot write %s\n", argv[1]);
        return 1;
    }
    const size_t written = std::fwrite(rendered.data(), sizeof(float), rendered.size(), file);
    return std::fclose(file) == 0 && written == rendered.size() ? 0 : 1;
}
