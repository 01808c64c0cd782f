// The screening of SVG skin images before librsvg: what it refuses, what it
// leaves out, and what passes unchanged, byte for byte. Ordinary documents
// (an editor's entities and class rules, gradients, a reference cycle)
// pass; a data: URL anywhere but in an image is left out, whatever prefix,
// entity or element carries it; styles that could load one, entities that
// could hide markup, and references that multiply what is drawn are refused;
// mutated documents are read safely.
#include "LookAndFeelTestSupport.h"

#include "LookAndFeel/Images/SvgDataImages.h"
#include "LookAndFeel/Images/SvgDocumentScreening.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
const std::string kSvgStart = "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                              "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"24\" height=\"24\">";

// An editor's export: entities for the namespaces, an external DTD that is
// never read, class rules naming a gradient and a clip.
const std::string kEditorSvg =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\" [\n"
    "\t<!ENTITY ns_svg \"http://www.w3.org/2000/svg\">\n"
    "\t<!ENTITY ns_xlink \"http://www.w3.org/1999/xlink\">\n]>\n"
    "<svg version=\"1.1\" xmlns=\"&ns_svg;\" xmlns:xlink=\"&ns_xlink;\" width=\"24\" height=\"24\">\n"
    "<style type=\"text/css\">\n\t.st0{fill:url(#SVGID_1_);}\n\t.st1{clip-path:url(#SVGID_3_);}\n"
    "\t.st2{font-family:'MyriadPro-Regular';}\n\t@media print { .st3{clip-path:url(\"#SVGID_3_\");} }\n</style>\n"
    "<linearGradient id=\"SVGID_1_\" x1=\"0\" y1=\"0\" x2=\"24\" y2=\"24\">"
    "<stop offset=\"0\" style=\"stop-color:#000\"/><stop offset=\"1\" style=\"stop-color:#FFF\"/></linearGradient>\n"
    "<defs><rect id=\"SVGID_2_\" width=\"24\" height=\"24\"/></defs>\n"
    "<clipPath id=\"SVGID_3_\"><use xlink:href=\"#SVGID_2_\" style=\"overflow:visible;\"/></clipPath>\n"
    "<g class=\"st1\"><rect class=\"st0\" width=\"24\" height=\"24\"/></g>\n</svg>";

std::string Repeated(const std::string& text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

// A pattern of a hundred rectangles, drawn for each element it fills.
const std::string kPattern =
    "<pattern id=\"p\" width=\"1\" height=\"1\">" + Repeated("<rect width=\"1\" height=\"1\"/>", 100) + "</pattern>";

const std::string kXpmUrl = "data:image/x-xpixmap;base64,LyogWFBNICov";

struct ScreeningCase
{
    const char* mName;
    std::string mSvg;
    // What librsvg is handed, or nothing when the document is refused.
    std::optional<std::string> mScreened;
};

TEST(SvgDocumentScreening, ReferencesThatCouldLoadOrMultiplyAreLeftOutOrRefused)
{
    const std::string manyGradients = kSvgStart + "<linearGradient id=\"g\">" + Repeated("<stop/>", 10) +
                                      "</linearGradient>" + Repeated("<rect fill=\"url(#g)\"/>", 500) + "</svg>";
    // Strings in a sheet keep its rules apart: each path is clipped once.
    const std::string clippedPaths =
        kSvgStart +
        "<style>.t{font-family:'A {b}; c'} .c{clip-path:url(#c)}</style><clipPath id=\"c\"><rect/></clipPath>" +
        Repeated("<path class=\"c\" d=\"M0 0" + Repeated(" L10.5 20.25", 10) + "\"/>", 300) + "</svg>";
    const std::string png = OneColourPng(2, juce::Colours::red);
    const std::string pngBase64 = juce::Base64::toBase64(png.data(), png.size()).toStdString();
    const std::string cycle = kSvgStart + "<g id=\"a\"><use xlink:href=\"#a\"/><rect/></g></svg>";
    // Each <use> of the one before: counted without a call per link.
    std::string chain = kSvgStart + "<rect id=\"u0\"/>";
    for (int link = 1; link < 5000; ++link)
        chain += "<use id=\"u" + std::to_string(link) + "\" href=\"#u" + std::to_string(link - 1) + "\"/>";
    chain += "</svg>";
    const ScreeningCase cases[] = {
        {"editor", kEditorSvg, kEditorSvg},
        {"gradients", manyGradients, manyGradients},
        {"cycle", cycle, cycle},
        {"clipped-paths", clippedPaths, clippedPaths},
        // Left out: the value between the quotes emptied.
        {"other-prefix",
         kSvgStart + "<image xmlns:q=\"http://www.w3.org/1999/xlink\" q:href=\"" + kXpmUrl + "\"/></svg>",
         kSvgStart + "<image xmlns:q=\"http://www.w3.org/1999/xlink\" q:href=\"\"/></svg>"},
        {"use", kSvgStart + "<use href='data:image/svg+xml;base64,PHN2Zy8+#a'/></svg>",
         kSvgStart + "<use href=''/></svg>"},
        {"include",
         kSvgStart + "<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"data:text/plain,x\" "
                     "parse=\"text\"/></svg>",
         kSvgStart + "<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"\" parse=\"text\"/></svg>"},
        {"entity", "<!DOCTYPE svg [<!ENTITY x \"" + kXpmUrl + "\">]>" + kSvgStart + "<image href=\"&x;\"/></svg>",
         "<!DOCTYPE svg [<!ENTITY x \"" + kXpmUrl + "\">]>" + kSvgStart + "<image href=\"\"/></svg>"},
        {"damaged-base64", kSvgStart + "<image href=\"data:image/png;base64,iVBOR*\"/></svg>",
         kSvgStart + "<image href=\"\"/></svg>"},
        // An href is judged on its text with character references decoded,
        // as librsvg reads it: an image that is none is left out, a PNG is
        // given in plain form.
        {"references", kSvgStart + "<image href=\"dat&#97;&#x3A;image/x-xpixmap;base64,LyogWFBNICov\"/></svg>",
         kSvgStart + "<image href=\"\"/></svg>"},
        {"named-reference", kSvgStart + "<use href=\"d&#x61;ta:image/svg+xml;base64,PHN2Zy8+#a\"/></svg>",
         kSvgStart + "<use href=\"\"/></svg>"},
        {"png-through-references",
         kSvgStart + "<image href=\"&#100;ata&#58;image/png;base64," + pngBase64 + "\"/></svg>",
         kSvgStart + "<image href=\"" + CanonicalSvgDataUrl(png) + "\"/></svg>"},
        // Refused: styles that could load a document, entities and defaults
        // that could hide what is read, text whose offsets are not bytes.
        {"fill", kSvgStart + "<rect fill=\"url(data:image/svg+xml;base64,PHN2Zy8+#a)\"/></svg>", std::nullopt},
        {"escape", kSvgStart + "<rect style=\"fill:u\\72l(#a)\"/></svg>", std::nullopt},
        {"import", kSvgStart + "<style>@import url(DA&#9;TA:text/css,rect{});</style></svg>", std::nullopt},
        {"import-after-element", kSvgStart + "<style><x/>@import url(data:text/css,rect{});</style></svg>",
         std::nullopt},
        // Every style sheet instruction: librsvg decodes the references
        // in its pseudo-attributes, and loads no sheet outside the document.
        {"instruction", "<?xml-stylesheet href=\"data:text/css,rect{}\"?>" + kSvgStart + "</svg>", std::nullopt},
        {"instruction-references",
         "<?xml-stylesheet type=\"text/css\" href=\"dat&#97;:text/css,rect{fill:red}\"?>" + kSvgStart + "</svg>",
         std::nullopt},
        {"instruction-amp", "<?xml-stylesheet href=\"data&#x3a;text/css,rect{fill:red}&amp;\"?>" + kSvgStart + "</svg>",
         std::nullopt},
        {"instruction-external", "<?xml-stylesheet type=\"text/css\" href=\"skin.css\"?>" + kSvgStart + "</svg>",
         std::nullopt},
        {"external-entity", "<!DOCTYPE svg [<!ENTITY x SYSTEM \"/etc/passwd\">]>" + kSvgStart + "&x;</svg>",
         std::nullopt},
        {"markup-entity", "<!DOCTYPE svg [<!ENTITY x \"<image href='" + kXpmUrl + "'/>\">]>" + kSvgStart + "&x;</svg>",
         std::nullopt},
        {"default", "<!DOCTYPE svg [<!ATTLIST image href CDATA \"" + kXpmUrl + "\">]>" + kSvgStart + "<image/></svg>",
         std::nullopt},
        {"utf-16", std::string("\xFF\xFE<\0s\0v\0g\0/\0>\0", 14), std::nullopt},
        // Refused: a pattern filling a group of 200 (it is inherited), a
        // style sheet's pattern for every rectangle, 5,000 links each
        // drawing those before it, a marker at each of a long path's
        // vertices, each past 10,000 elements drawn.
        {"inherited-pattern", kSvgStart + kPattern + "<g fill=\"url(#p)\">" + Repeated("<rect/>", 200) + "</g></svg>",
         std::nullopt},
        {"sheet-pattern-in-media",
         kSvgStart + "<style>@media screen { rect, .x { fill: url('#p') } }</style>" + kPattern +
             Repeated("<rect/>", 200) + "</svg>",
         std::nullopt},
        {"sheet-pattern",
         kSvgStart + "<style>rect { fill: url(#p) }</style>" + kPattern + Repeated("<rect/>", 200) + "</svg>",
         std::nullopt},
        {"chain", chain, std::nullopt},
        {"markers",
         kSvgStart + "<marker id=\"m\">" + Repeated("<rect/>", 10) + "</marker><path marker-mid=\"url(#m)\" d=\"M0 0" +
             Repeated(" L1 1", 500) + "\"/></svg>",
         std::nullopt},
    };
    for (const ScreeningCase& row : cases)
    {
        SCOPED_TRACE(row.mName);
        EXPECT_EQ(ScreenSvgDocument(row.mSvg, row.mName), row.mScreened);
    }
    // Fixed-seed mutations of each: no crash and no read or write outside a
    // buffer (the sanitizer build checks).
    std::mt19937 random(20261218u);
    int passed = 0;
    for (const ScreeningCase& row : cases)
        for (int round = 0; round < 100; ++round)
            if (ScreenSvgDocument(Mutated(row.mSvg, random), "mutated").has_value())
                ++passed;
    EXPECT_GT(passed, 0) << "the mutations left some documents readable";
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
