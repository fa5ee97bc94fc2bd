#pragma once
// coil-arena savefile read FILE
//     prints every field of the snapshot in FILE, one name=value line each in member order; exit 0, or one
//     error line and exit 1.
// coil-arena savefile write FILE name=value ...
//     writes a snapshot with the given fields (the rest zero, savedTime null unless given); exit 0, one error
//     line naming the bad field or value and exit 2, or one error line and exit 1 when the file cannot be written.
//
// Values: integers in decimal; reals in shortest round-trip form ("0.1", "1e+30", "inf", "nan"); savedTime as
// UTF-8 text with \\, \n, \r, \t and \xHH escapes for backslashes and control characters, "<null>" for none.
int runSaveFileCommand(int argc, char** argv);
