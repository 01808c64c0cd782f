/*
 * Wraps JUCE's tree view as a panel element and keeps the style its rows share. Create reads the
 * style from the description; later the panel hands over a finished hierarchy of rows through
 * SetRootItem. JUCE's tree only borrows the root, so it is detached before the rows it points to
 * are deleted.
 */
#include "GUI/TreeView.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "GUI/TreeViewItem.h"
#include "widgets/buttons/Button.h"

#include <utility>

namespace Quindel
{
using JuceQuindelLib::Button;
using JuceQuindelLib::DeclarativeUI::AttributeReader;
using JuceQuindelLib::DeclarativeUI::UIBuildContext;
using JuceQuindelLib::Ground::XmlNode;

namespace
{
// Colours come from the element itself, never from its style.
void ReadOwnColour(const AttributeReader& reader, const char* name, juce::Colour& colour)
{
    // An absent attribute leaves the colour untouched.
    if (reader.Own(name) != nullptr)
        colour = reader.Colour(name);
}
} // namespace

TreeView::TreeView(const std::string& name) : SmartComponent(name)
{
    addAndMakeVisible(mTree);
}

TreeView::~TreeView()
{
    // JUCE's tree must forget the rows before they go.
    mTree.setRootItem(nullptr);
}

std::unique_ptr<TreeView> TreeView::Create(const XmlNode& element, const std::string& name,
                                           const UIBuildContext& context)
{
    const AttributeReader reader(element, context, JuceQuindelLib::Ground::NameOf(element));
    auto tree = std::make_unique<TreeView>(name);
    // Filled in place, because rows keep the pointer GetStyle returns and the style must live as
    // long as they do.
    TreeStyle& style = tree->mStyle;
    ReadOwnColour(reader, kSuccessColour, style.mSuccessColour);
    ReadOwnColour(reader, kUnselectedColour, style.mUnselectedColour);
    ReadOwnColour(reader, kPartiallySelectedColour, style.mPartiallySelectedColour);
    ReadOwnColour(reader, kFullySelectedColour, style.mFullySelectedColour);
    ReadOwnColour(reader, kWarningColour, style.mWarningColour);
    ReadOwnColour(reader, kErrorColour, style.mErrorColour);
    ReadOwnColour(reader, kTextColour, style.mTextColour);

    style.mClosedImage = reader.ReplacedText(kClosedImage);
    tree->SetImage(kClosedImage, style.mClosedImage);
    style.mOpenedImage = reader.ReplacedText(kOpenedImage);
    tree->SetImage(kOpenedImage, style.mOpenedImage);

    // The check box images use the same attributes as a toggle button, so Button reads them. The
    // hover image for the unchecked state is not taken over; rows show the plain off image
    // instead.
    const auto toggle = Button::GetToggleAttribute(element, context);
    style.mCheckBoxOnImage = toggle.mOnImage;
    style.mCheckBoxOffImage = toggle.mOffImage;
    style.mCheckBoxHoverOnImage = toggle.mHoverOnImage;
    return tree;
}

void TreeView::SetRootItem(std::unique_ptr<TreeViewItem> root, bool rootVisible)
{
    // Assigning mRoot deletes the old rows, so JUCE's tree has to let go of them first.
    mTree.setRootItem(nullptr);
    mRoot = std::move(root);
    if (mRoot == nullptr)
        return;
    mTree.setRootItem(mRoot.get());
    mTree.setRootItemVisible(rootVisible);
    // Needs the complete hierarchy: rows added later would not be reflected in their parents'
    // check states.
    mRoot->RefreshCheckStates();
}

void TreeView::SetClicksEnabled(bool enabled)
{
    // Only JUCE's tree: the component keeps its look while a job runs.
    mTree.setEnabled(enabled);
}

bool TreeView::AreClicksEnabled() const
{
    return mTree.isEnabled();
}

void TreeView::ResizeChildren()
{
    mTree.setVisible(true);
    mTree.setBounds(0, 0, getWidth(), getHeight());
    mTree.repaint();
}
} // namespace Quindel
