// coil-arena-manpage FILE: writes the manual page coil-arena(6) to FILE, made from the command line's own tables.
// Run by the build; the install puts FILE in share/man/man6.
#include "packaging/ManPage.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: coil-arena-manpage FILE\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << ManPage::render(CommandLine::options(), CommandLine::commands(), CommandLine::summary, COIL_VERSION);
    out.close();
    if (!out) {
        std::cerr << "coil-arena-manpage: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
