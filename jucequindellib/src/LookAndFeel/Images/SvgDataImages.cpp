// The data: URLs of images inside SVG skin images. The bytes come from
// outside files: whatever the URL's label says, its bytes tell the type, and
// librsvg is handed the bytes read here again in plain base64, so that its
// own URL reading cannot find other bytes than the ones checked.
#include "LookAndFeel/Images/SvgDataImages.h"

#include "LookAndFeel/Images/ImageDecoders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr std::string_view kSvgDataScheme = "data:";
constexpr std::string_view kSvgDataBase64 = ";base64";
constexpr char kSvgDataAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Long enough for any real type; a line names no more of it.
constexpr std::size_t kSvgDataLabelLength = 40;

struct SvgDataSignature
{
    std::string_view mBytes;
    const char* mType;
};

const SvgDataSignature kSvgDataSignatures[] = {
    {std::string_view("\x89PNG\r\n\x1a\n", 8), "image/png"},
    {"\xFF\xD8\xFF", "image/jpeg"},
    {"GIF87a", "image/gif"},
    {"GIF89a", "image/gif"},
};

const SvgDataSignature* FindSvgDataSignature(const std::string& bytes)
{
    const auto found =
        std::find_if(std::begin(kSvgDataSignatures), std::end(kSvgDataSignatures),
                     [&bytes](const SvgDataSignature& signature) { return bytes.rfind(signature.mBytes, 0) == 0; });
    return found == std::end(kSvgDataSignatures) ? nullptr : found;
}

bool IsSvgDataUrlSpace(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

bool StartsWithInAnyCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(b); });
}

int SvgDataHexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::string SvgDataPercentDecoded(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        const int high = at + 2 < text.size() && text[at] == '%' ? SvgDataHexValue(text[at + 1]) : -1;
        const int low = high >= 0 ? SvgDataHexValue(text[at + 2]) : -1;
        if (low < 0)
        {
            bytes += text[at];
            continue;
        }
        bytes += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return bytes;
}

// Base64 as URL readers take it: spaces skipped, the padding optional.
std::optional<std::string> SvgDataBase64Decoded(const std::string& text)
{
    static const std::array<int, 256> values = []
    {
        std::array<int, 256> table{};
        table.fill(-1);
        for (int value = 0; value < 64; ++value)
            table[static_cast<unsigned char>(kSvgDataAlphabet[value])] = value;
        return table;
    }();
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t bits = 0;
    int count = 0;
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == '=' || std::isspace(static_cast<unsigned char>(text[end - 1]))))
        --end;
    for (std::size_t at = 0; at < end; ++at)
    {
        const auto c = static_cast<unsigned char>(text[at]);
        if (std::isspace(c))
            continue;
        if (values[c] < 0)
            return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(values[c]);
        if (++count % 4 == 0)
            bytes += {static_cast<char>(bits >> 16), static_cast<char>(bits >> 8), static_cast<char>(bits)};
    }
    if (count % 4 == 1)
        return std::nullopt;
    if (count % 4 == 2)
        bytes += static_cast<char>(bits >> 4);
    if (count % 4 == 3)
        bytes += {static_cast<char>(bits >> 10), static_cast<char>(bits >> 2)};
    return bytes;
}

std::string SvgDataBase64Encoded(const std::string& bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3)
    {
        const std::size_t taken = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 3; ++i)
            bits = (bits << 8) | (i < taken ? static_cast<unsigned char>(bytes[at + i]) : 0u);
        for (std::size_t i = 0; i < 4; ++i)
            text += i <= taken ? kSvgDataAlphabet[(bits >> (18 - 6 * i)) & 0x3f] : '=';
    }
    return text;
}

} // namespace

std::string NormalisedSvgUrl(std::string_view href)
{
    std::string url;
    url.reserve(href.size());
    std::copy_if(href.begin(), href.end(), std::back_inserter(url),
                 [](char c) { return c != '\t' && c != '\n' && c != '\r'; });
    const auto first = std::find_if_not(url.begin(), url.end(), IsSvgDataUrlSpace);
    const auto last = std::find_if_not(url.rbegin(), std::make_reverse_iterator(first), IsSvgDataUrlSpace);
    return std::string(first, last.base());
}

bool IsSvgDataUrl(std::string_view url)
{
    return StartsWithInAnyCase(url, kSvgDataScheme);
}

std::optional<std::string> DecodeSvgDataUrl(std::string_view url)
{
    const std::size_t comma = url.find(',');
    if (!IsSvgDataUrl(url) || comma == std::string_view::npos)
        return std::nullopt;
    std::string_view header = url.substr(kSvgDataScheme.size(), comma - kSvgDataScheme.size());
    while (!header.empty() && IsSvgDataUrlSpace(header.back()))
        header.remove_suffix(1);
    const std::string body = SvgDataPercentDecoded(url.substr(comma + 1, url.find('#', comma) - comma - 1));
    const bool base64 = header.size() >= kSvgDataBase64.size() &&
                        StartsWithInAnyCase(header.substr(header.size() - kSvgDataBase64.size()), kSvgDataBase64);
    return base64 ? SvgDataBase64Decoded(body) : body;
}

std::string SvgDataUrlLabel(std::string_view url)
{
    const std::string_view rest = url.substr(std::min(url.size(), kSvgDataScheme.size()));
    const std::string_view type = rest.substr(0, std::min(rest.find_first_of(";,"), kSvgDataLabelLength));
    std::string label;
    std::copy_if(type.begin(), type.end(), std::back_inserter(label), [](char c) { return c > 0x20 && c < 0x7f; });
    return label.empty() ? "no type" : "type " + label;
}

std::size_t CountJpegScanMarkers(const std::string& jpeg)
{
    std::size_t count = 0;
    for (std::size_t at = jpeg.find("\xFF\xDA"); at != std::string::npos; at = jpeg.find("\xFF\xDA", at + 2))
        ++count;
    return count;
}

std::string SvgDataImageRefusal(const std::string& bytes)
{
    const SvgDataSignature* const signature = FindSvgDataSignature(bytes);
    if (signature == nullptr)
        return "not a PNG, JPEG or GIF";
    if (std::string_view(signature->mType) == "image/jpeg" &&
        CountJpegScanMarkers(bytes) > static_cast<std::size_t>(kMaxJpegScans))
        return "a JPEG of more than " + std::to_string(kMaxJpegScans) + " scans";
    return {};
}

std::string CanonicalSvgDataUrl(const std::string& bytes)
{
    const SvgDataSignature* const signature = FindSvgDataSignature(bytes);
    return std::string(kSvgDataScheme) + (signature == nullptr ? "" : signature->mType) + std::string(kSvgDataBase64) +
           "," + SvgDataBase64Encoded(bytes);
}
} // namespace Quindel::JuceQuindelLib
