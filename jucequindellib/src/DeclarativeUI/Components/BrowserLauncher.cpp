/*
 * Checks an address against a short list of schemes and hands it to xdg-open through a starter
 * function. The one-argument overload supplies the real process starter, while the other takes any
 * starter, so the error handling can run without launching a program.
 */
#include "DeclarativeUI/Components/BrowserLauncher.h"

#include "Log/CLog.h"
#include "platform/Process.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
bool IsOpenableUrl(const std::string& url)
{
    std::string lower = url;
    // The lambda takes unsigned char because std::tolower is undefined for negative char values,
    // which bytes above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A bare prefix is refused, since something must follow it: "mailto:" has 7 characters and
    // fails, "mailto:a" has 8 and passes.
    for (const char* prefix : {"http://", "https://", "mailto:"})
        if (lower.rfind(prefix, 0) == 0 && lower.size() > std::char_traits<char>::length(prefix))
            return true;
    return false;
}

bool OpenUrlInDefaultBrowser(const std::string& url, const ProgramStarter& starter)
{
    auto* log = CSingleton<CLog>::GetInstance();
    if (!IsOpenableUrl(url))
    {
        log->LogWarning(Ground::kGuiLog, "Only http, https and mailto addresses are opened, not : ", url);
        return false;
    }
    const int error = starter({"xdg-open", url});
    if (error == ENOENT)
    {
        log->LogError(Ground::kGuiLog, "xdg-open not found, can't open url ", url);
        return false;
    }
    if (error != 0)
    {
        log->LogError(Ground::kGuiLog, "Failed to start xdg-open (error ", error, ") for url ", url);
        return false;
    }
    return true;
}

bool OpenUrlInDefaultBrowser(const std::string& url)
{
    return OpenUrlInDefaultBrowser(url, Platform::StartDetached);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
