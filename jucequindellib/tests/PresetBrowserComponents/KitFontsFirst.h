#pragma once

#include "WidgetEnvironment.h"

namespace Quindel::JuceQuindelLib::Testing
{
// The kit's fonts for a browser fixture that lists this base before
// BrowserComponentTest: a user playlist's edit and delete buttons draw with
// the icon font. The kit's environment starts a fresh resources list with its
// fonts folder; the preset tree then redirects the resources folder (the
// place of the playlists file), and the fonts are still found through the
// list. Built the other way round, the fresh list would also drop the tree's
// resources folder.
struct KitFontsFirst
{
    WidgetEnvironment mKitEnvironment;
};
} // namespace Quindel::JuceQuindelLib::Testing
