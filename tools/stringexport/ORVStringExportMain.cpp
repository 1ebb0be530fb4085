// orvalis-string-export SOURCE...: moves the string literals of each source
// into a string list resource.

#include "tools/strings/ORVStringExport.h"

#include <iostream>

int main(int argc, char** argv)
{
    return ORVStringExportMain(argc, argv, std::cout, std::cerr);
}
