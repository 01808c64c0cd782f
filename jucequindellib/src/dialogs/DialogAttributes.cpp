// The reading of dialog elements.
#include "dialogs/DialogAttributes.h"

#include "Ground/TruncatedInt.h"
#include "dialogs/QuindelDialog.h"

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
// OkCancelDialog::Create also reads its title through RequireWindowTitle, so a missing title there
// is reported with this location as well.
constexpr const char* kDialogLocation = "Quindel::JuceQuindelLib::QuindelDialog::Create";
constexpr const char* kPaddingW = "padding-w";
constexpr const char* kEditLength = "edit-length";
} // namespace

std::string RequireWindowTitle(const AttributeReader& reader)
{
    // Called for its exception alone; the value itself comes from Text on the next line.
    reader.Require(kWindowTitleAttribute, kDialogLocation, __LINE__);
    return reader.Text(kWindowTitleAttribute);
}

std::unique_ptr<QuindelDialog> QuindelDialog::Create(const Ground::XmlNode& element, const std::string& name,
                                                     const UIBuildContext& context)
{
    const AttributeReader reader(element, context, std::string(element.name(), element.name_size()));
    const std::string title = RequireWindowTitle(reader);
    auto dialog = std::make_unique<QuindelDialog>(name, 0, 0, context.mRoot);
    dialog->SetTitle(title);
    // The setters run just for attributes that are present, so otherwise the dialog keeps the
    // values from its construction. The padding is also held to the pixel range, which the edit
    // length below is not given.
    if (reader.Has(kPaddingW))
        dialog->SetPaddingW(reader.WholeNumber(kPaddingW, reader.LeadingNumber(kPaddingW, 0.0), Ground::kPixelRange));
    if (reader.Has(kEditLength))
        dialog->SetEditLength(reader.WholeNumber(kEditLength, reader.LeadingNumber(kEditLength, 0.0)));
    return dialog;
}
} // namespace Quindel::JuceQuindelLib
