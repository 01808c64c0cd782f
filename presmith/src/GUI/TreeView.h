#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "GUI/TreeStyle.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace Quindel
{
class TreeViewItem;

// The "treeview" element: JUCE's tree view filling the component, with the
// style its rows are drawn in. It owns the root row and, through it, every
// row.
class TreeView : public JuceQuindelLib::DeclarativeUI::SmartComponent
{
public:
    // The attributes of the element.
    static constexpr const char* kSuccessColour = "success-color";
    static constexpr const char* kUnselectedColour = "unselected";
    static constexpr const char* kPartiallySelectedColour = "partially-selected";
    static constexpr const char* kFullySelectedColour = "fully-selected";
    static constexpr const char* kWarningColour = "warning-color";
    static constexpr const char* kErrorColour = "error-color";
    static constexpr const char* kTextColour = "text-color";
    // Also the keys the open/close images are stored under, here and on rows.
    static constexpr const char* kClosedImage = "img-closed";
    static constexpr const char* kOpenedImage = "img-opened";

    explicit TreeView(const std::string& name);
    ~TreeView() override;

    // The factory of "treeview": colours from the element only, images from
    // the element or its style. An unreadable colour throws.
    static std::unique_ptr<TreeView> Create(const JuceQuindelLib::Ground::XmlNode& element, const std::string& name,
                                            const JuceQuindelLib::DeclarativeUI::UIBuildContext& context);

    // Deletes the current rows, installs root (none: an empty tree) shown or
    // hidden, and recomputes every row's check state from its preset rows.
    void SetRootItem(std::unique_ptr<TreeViewItem> root, bool rootVisible);
    TreeViewItem* GetRootItem() const { return mRoot.get(); }

    // While a job runs the rows' records belong to the worker: clicks on rows
    // and open/close buttons are refused until they are enabled again.
    void SetClicksEnabled(bool enabled);
    bool AreClicksEnabled() const;

    // The style every row of this tree is built with.
    const TreeStyle* GetStyle() const { return &mStyle; }
    juce::TreeView& GetInnerTree() { return mTree; }

    void ResizeChildren() override;

private:
    juce::TreeView mTree;
    TreeStyle mStyle;
    std::unique_ptr<TreeViewItem> mRoot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TreeView)
};
} // namespace Quindel
