/*
 * Sends dialogs through the current runner, so that another runner can answer in place of a shown
 * window.
 */
#include "dialogs/DialogRunner.h"

#include "dialogs/QuindelDialog.h"

namespace Quindel::JuceQuindelLib
{
int BasicDialogRunner::Run(QuindelDialog& dialog)
{
    return dialog.Show();
}

template <>
IDialogRunner& DialogRunners::Default()
{
    // Created on the first call and shared by all later ones.
    static BasicDialogRunner runner;
    return runner;
}

int RunDialog(QuindelDialog& dialog)
{
    return DialogRunners::Current().Run(dialog);
}

bool RunDialogConfirmed(QuindelDialog& dialog)
{
    return RunDialog(dialog) == static_cast<int>(QuindelDialog::kOkButton);
}
} // namespace Quindel::JuceQuindelLib
