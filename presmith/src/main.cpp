#include "App/ManagerAutoUpdate.h"
#include "App/PlaceholderMainWindow.h"
#include "App/PresmithStartSteps.h"

int main(int argc, char* argv[])
{
    Quindel::PresmithStartSteps steps(argc, const_cast<const char**>(argv), Quindel::MakeAutoUpdateFactory(),
                                      Quindel::MakePlaceholderApplicationParts());
    return Quindel::RunProgramStart(steps);
}
