#pragma once

#include "DeclarativeUI/Drawables/ADrawable.h"
#include "widgets/buttons/IconAttribute.h"

namespace Quindel::JuceQuindelLib
{
// Places the icon of a button width x height pixels whose icon text is
// glyphWidth pixels wide, and the drawable's text area beside, above or below
// it (hasText: the drawable has a text). Margins still in pixels become
// fractions of the width first. The width must not be 0.
void LayOutIcon(IconAttribute& icon, int width, int height, int glyphWidth, bool hasText,
                DeclarativeUI::RelativeTextArea& textArea);
} // namespace Quindel::JuceQuindelLib
