#pragma once

#include "Services/ReplaceableInstance.h"

namespace Quindel::JuceQuindelLib
{
class QuindelDialog;

// Runs a dialog modally and answers the index of the button that closed it
// (0 when the window was closed otherwise); the dialog's inputs are
// collected, so that its attributes can be read afterwards.
class IDialogRunner
{
public:
    virtual ~IDialogRunner() = default;
    virtual int Run(QuindelDialog& dialog) = 0;
};

// QuindelDialog::Show.
class BasicDialogRunner : public IDialogRunner
{
public:
    int Run(QuindelDialog& dialog) override;
};

using DialogRunners = ReplaceableInstance<IDialogRunner>;
template <>
IDialogRunner& DialogRunners::Default();

// Runs the dialog with the current runner.
int RunDialog(QuindelDialog& dialog);
// RunDialog read as a question: true when the OK button closed it.
bool RunDialogConfirmed(QuindelDialog& dialog);
} // namespace Quindel::JuceQuindelLib
