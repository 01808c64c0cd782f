/*
 * Runs the start sequence with the real update factory and application parts, and returns its
 * result as the exit code.
 */
#include "App/ManagerAutoUpdate.h"
#include "App/PresmithStartSteps.h"
#include "GUI/ConverterApplicationParts.h"

int main(int argc, char* argv[])
{
    Quindel::PresmithStartSteps steps(argc, const_cast<const char**>(argv), Quindel::MakeAutoUpdateFactory(),
                                      Quindel::MakeConverterApplicationParts());
    return Quindel::RunProgramStart(steps);
}
