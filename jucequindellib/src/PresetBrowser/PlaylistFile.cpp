/*
 * Reads and writes the playlists XML file and settles where it lies. GetFirstPlaylistPresetPath
 * fills the two static paths the other methods read, so it has to run first; until then
 * ParseFromFile returns false and SaveToFile logs and gives up. Input is parsed into a tree of Xml
 * nodes and turned into Playlist values, while output is built as a Ground document from the
 * controller's data. Entry paths are shortened to the part below the presets root on saving, and
 * reading hands them back just as they stand in the file.
 */
#include "PresetBrowser/PlaylistComponent.h"

#include "Ground/BoolAttributes.h"
#include "Ground/LocatedLog.h"
#include "Ground/XmlDocumentWriting.h"
#include "Preset/IPresetManager.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "Resources/Resources.h"
#include "Xml/XmlTree.h"
#include "core/CException.h"
#include "core/PathHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

std::string PlaylistComponent::sPlaylistConfFile;
std::string PlaylistComponent::sPresetsRootFolder;

namespace
{
constexpr const char* kPlaylistFileName = "plugin.playlist.xml";
// A reservation, not a limit: a file with more playlists only costs a reallocation.
constexpr std::size_t kReservedPlaylists = 128;

// A file that cannot be opened gives an empty text and no exception, so callers that care must
// test for the file themselves. Binary mode hands the bytes to the parser unchanged.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// A copy of the element and everything below it; every "playlist" element
// gets factory="1" as its first attribute and loses a factory attribute of
// its own, as a repeated attribute makes the file unreadable. The file holds
// elements and attributes only: character data is not copied.
void CopyMarkedFactory(Ground::XmlDocument& document, const Xml::XmlNode& source, Ground::XmlNode& target)
{
    const bool playlist = source.mName == "playlist";
    if (playlist)
        AppendNewAttribute(document, target, "factory", "1");
    for (const auto& [name, value] : source.mAttributes)
        if (!playlist || name != "factory")
            AppendNewAttribute(document, target, name, value);
    // Attributes go first, then the children in source order. The recursion is as deep as the
    // source tree, so the tree must come from the depth-limited parser.
    for (const Xml::XmlNode& child : source.mChildren)
        CopyMarkedFactory(document, child, *AppendNewNode(document, child.mName, &target));
}

// The factory playlists file as the user's first one, every playlist marked
// factory; a factory file that is no playlists file is logged and not copied.
void CopyFactoryPlaylists(const std::string& factoryFile, const std::string& userFile)
{
    Xml::XmlNode source;
    try
    {
        source = Xml::ParseXml(ReadWholeFile(factoryFile));
    }
    catch (const std::exception& exception)
    {
        Ground::LogLocated("gui", CLog::kError, QUINDEL_HERE, " Error on opening playlist XML file : ", factoryFile,
                           " (", exception.what(), ")");
        // Nothing has been written yet. The user file stays absent, and the next
        // GetFirstPlaylistPresetPath tries the copy again.
        return;
    }
    const auto document = std::make_unique<Ground::XmlDocument>();
    Ground::XmlNode* root = CreateXmlDocumentRoot(document);
    if (source.mName != "rootnode" || root == nullptr)
    {
        Ground::LogLocated("gui", CLog::kError, QUINDEL_HERE, " Error on opening playlist XML file : ", factoryFile);
        return;
    }
    // The two roots are paired: the source root's attributes and children go straight onto the new
    // root, without another level in between.
    CopyMarkedFactory(*document, source, *root);
    if (!SaveXmlDocument(userFile, document))
        Ground::LogLocated("gui", CLog::kError, QUINDEL_HERE, " Failed to save playlist on file ", userFile);
}

// The presets root as the entries are made relative to: canonical when it
// exists, without a trailing separator.
std::string CanonicalRootText()
{
    std::error_code error;
    // canonical resolves links and fails for a path that does not exist; the error_code overload
    // turns that failure into the fallback to the configured text instead of an exception.
    const std::filesystem::path canonical = std::filesystem::canonical(PlaylistComponent::sPresetsRootFolder, error);
    return RemoveTrailingSeparators(error ? PlaylistComponent::sPresetsRootFolder : canonical.string());
}

// The path without the root and its separator when it lies below the root.
std::string RelativeToRoot(const std::string& path, const std::string& root)
{
    // The separator test keeps a sibling folder from matching. With root "/p", "/p/Bass/a" becomes
    // "Bass/a", but "/pads/a" has 'a' where the '/' must be and stays whole. The size test keeps
    // "/p/" from turning into an empty path.
    if (!root.empty() && path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '/')
        return path.substr(root.size() + 1);
    return path;
}

// The value of a required attribute; a missing one throws the shared
// required-attribute error.
const std::string& RequiredValue(const Xml::XmlNode& node, const char* name, int line)
{
    // The caller passes its own __LINE__, so the error names the place that needed the attribute.
    // The returned reference points into the node and lives only as long as it.
    const std::string* value = node.FindAttribute(name);
    if (value == nullptr)
        throw CException(std::string("Attribute (") + name + ") required not defined", __FILE__, line);
    return *value;
}

// Turns one "playlist" element into a Playlist. With firstOnly it stops after the first "item" in
// file order, which need not be the one with the lowest idx.
Playlist ReadPlaylist(const Xml::XmlNode& node, bool firstOnly)
{
    Playlist playlist;
    // A missing idx or name throws up to ParseFromFile, which stops reading there and returns
    // false. atoi never throws: text that does not start with a number gives 0.
    playlist.mIdx = std::atoi(RequiredValue(node, "idx", __LINE__).c_str());
    playlist.mName = RequiredValue(node, "name", __LINE__);
    // A missing factory attribute is logged but does not end the reading; the playlist then keeps
    // the default of mFactory.
    if (const std::string* factory = node.FindAttribute("factory"))
        playlist.mFactory = StringToBool(*factory, "playlist", "factory");
    else
        CSingleton<CLog>::GetInstance()->Log(
            "gui", CLog::kError, "[XML] Playlist file : you should define a factory attribute for each playlist");
    // A playlist has room for kPlaylistPlaces places; the file may hold fewer.
    playlist.mItems.reserve(std::min<std::size_t>(firstOnly ? 1 : node.mChildren.size(), kPlaylistPlaces));
    for (const Xml::XmlNode& item : node.mChildren)
    {
        if (item.mName != "item")
            continue;
        const std::int32_t idx = std::atoi(RequiredValue(item, "idx", __LINE__).c_str());
        playlist.mItems.push_back({RequiredValue(item, "path", __LINE__), idx});
        if (firstOnly)
            break;
    }
    return playlist;
}
} // namespace

// Works in two stages: the whole text is parsed first, so malformed XML yields no playlists, and
// then the elements are converted one by one. With firstOnly, playlists without items are still
// added and the walk goes on until one has an item, so the result can hold several playlists.
bool PlaylistComponent::ParseFromFile(std::vector<Playlist>& playlists, bool firstOnly)
{
    // Cleared before the first early return, so a caller never finds its old content after a
    // false.
    playlists.clear();
    playlists.reserve(kReservedPlaylists);
    const std::string path = sPlaylistConfFile;
    std::error_code error;
    // The error_code overload makes a path that cannot be examined count as not found instead of
    // throwing.
    if (path.empty() || !std::filesystem::exists(path, error))
    {
        Ground::LogLocated("gui", CLog::kInfo, QUINDEL_HERE, " File not found : ", path);
        return false;
    }
    // The file is the user's: it is parsed as outside input, depth-limited.
    Xml::XmlNode root;
    try
    {
        root = Xml::ParseXml(ReadWholeFile(path));
    }
    catch (const std::exception& exception)
    {
        Ground::LogLocated("gui", CLog::kError, QUINDEL_HERE, " Error on opening playlist XML file : ", path, " (",
                           exception.what(), ")");
        return false;
    }
    if (root.mName != "rootnode")
    {
        Ground::LogLocated("gui", CLog::kError, QUINDEL_HERE, " Error on opening playlist XML file : ", path);
        return false;
    }
    try
    {
        for (const Xml::XmlNode& node : root.mChildren)
        {
            if (node.mName != "playlist")
                continue;
            playlists.push_back(ReadPlaylist(node, firstOnly));
            if (firstOnly && !playlists.back().mItems.empty())
                break;
        }
    }
    catch (const std::exception& exception)
    {
        CSingleton<CLog>::GetInstance()->Log("gui", CLog::kError, "[XML] Error on parse playlist file ", path, " : ",
                                             exception.what());
        // The playlists converted before the failure remain. If the third of three lacks its name,
        // the vector holds two and the result is false, so a caller must not take the list as
        // complete.
        return false;
    }
    return true;
}

// Builds the file anew from the controller alone and merges nothing from the file on disk, so
// whatever the database lacks at this moment is gone from the file afterwards. The controller's
// destructor calls this, hence exceptions from building and writing are logged here and not passed
// on.
void PlaylistComponent::SaveToFile(PresetBrowserController& controller)
{
    const std::string path = sPlaylistConfFile;
    if (path.empty())
    {
        Ground::LogLocated("gui", CLog::kError, QUINDEL_HERE,
                           " Cannot save playlist to file because sPlaylistConfFile is empty");
        return;
    }
    try
    {
        const auto document = std::make_unique<Ground::XmlDocument>();
        Ground::XmlNode* root = CreateXmlDocumentRoot(document);
        if (root == nullptr)
        {
            Ground::LogLocated("gui", CLog::kError, QUINDEL_HERE, " Error on opening playlist XML document.");
            return;
        }
        // Resolved once for the whole save, as it asks the file system.
        const std::string rootText = CanonicalRootText();
        for (const PlaylistInfo& info : controller.GetPlaylists())
        {
            Ground::XmlNode* node = AppendNewNode(*document, "playlist", root);
            AppendNewAttribute(*document, *node, "idx", std::to_string(info.mIdx));
            AppendNewAttribute(*document, *node, "name", info.mName);
            AppendNewAttribute(*document, *node, "factory", info.mFactory ? "1" : "0");
            for (const NumberedText& entry : controller.GetPlaylistPresets(info.mIdx))
            {
                // Empty places are left out but the others keep their own idx, so gaps survive:
                // with places 0 and 2 filled, the items carry idx 0 and 2.
                if (entry.mText.empty())
                    continue;
                Ground::XmlNode* item = AppendNewNode(*document, "item", node);
                AppendNewAttribute(*document, *item, "idx", std::to_string(entry.mIdx));
                AppendNewAttribute(*document, *item, "path", RelativeToRoot(entry.mText, rootText));
            }
        }
        if (!SaveXmlDocument(path, document))
            Ground::LogLocated("gui", CLog::kError, QUINDEL_HERE, " Failed to save playlist on file ", path);
    }
    catch (const std::exception& exception)
    {
        CSingleton<CLog>::GetInstance()->Log("gui", CLog::kError, "[XML] Error on write playlist file ", path, " : ",
                                             exception.what());
    }
}

// The order matters: find the folder, copy the factory file if needed, set the static paths, and
// only then parse, because ParseFromFile takes its path from sPlaylistConfFile.
std::string PlaylistComponent::GetFirstPlaylistPresetPath()
{
    const std::string resources = CSingleton<Resources>::GetInstance()->GetResourcesFolder();
    // Without a resources folder the place would be the working folder.
    if (resources.empty())
    {
        Ground::LogLocated("gui", CLog::kError, QUINDEL_HERE, " No resources folder: the playlists file has no place");
        return {};
    }
    const std::filesystem::path userFolder = std::filesystem::path(RemoveTrailingSeparators(resources)) / "User";
    std::error_code error;
    std::filesystem::create_directories(userFolder, error);
    const std::string userFile = (userFolder / kPlaylistFileName).string();
    // Joined without adding a separator, so the resources folder's text has to end with one.
    const std::string factoryFile = resources + kPlaylistFileName;
    // Only an absent user file is filled from the factory one; an existing file is left alone
    // whatever it holds.
    if (!std::filesystem::exists(userFile, error) && std::filesystem::exists(factoryFile, error))
    {
        CSingleton<CLog>::GetInstance()->Log("gui", CLog::kNotice,
                                             "The Playlist has never been used, copy them from Factory on first use");
        CopyFactoryPlaylists(factoryFile, userFile);
    }
    // Set even when there was nothing to copy or the copy failed, so that a later SaveToFile has a
    // place to write to.
    sPlaylistConfFile = userFile;
    sPresetsRootFolder = IPresetManager::GetPresetsRootFolder();

    std::vector<Playlist> playlists;
    // Only the first playlist counts: when it has no items the result is empty, even if a later
    // one has some.
    if (!ParseFromFile(playlists, true) || playlists.empty() || playlists.front().mItems.empty())
        return {};
    return playlists.front().mItems.front().mPath;
}
} // namespace Quindel::JuceQuindelLib
