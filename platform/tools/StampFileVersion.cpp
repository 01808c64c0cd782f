// Stamps a built deliverable with its version record:
//   quindel_stamp_file_version <file> <a.b.c.d>
#include "platform/FileVersionRecord.h"

#include <iostream>

// Exit code 0 means the record was written, and 1 covers a wrong argument count, a version text
// that does not parse or a failed write. The text is parsed before the file is named to the
// writer, so a bad version leaves the deliverable untouched.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: quindel_stamp_file_version <file> <a.b.c.d>\n";
        return 1;
    }
    const auto record = Quindel::Platform::ParseFileVersionText(argv[2]);
    if (!record)
    {
        std::cerr << "not a four-part version: " << argv[2] << "\n";
        return 1;
    }
    if (!Quindel::Platform::WriteFileVersionRecord(argv[1], *record))
    {
        std::cerr << "cannot stamp " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
