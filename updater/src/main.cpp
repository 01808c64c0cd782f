/*
 * Hands the command line to RunUpdater, whose result becomes the exit code.
 */
#include "Updater/RunUpdater.h"

int main(int argc, char* argv[])
{
    return Quindel::Updater::RunUpdater(argc, const_cast<const char**>(argv));
}
