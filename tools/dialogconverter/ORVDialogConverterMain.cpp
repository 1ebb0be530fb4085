// orvalis-dialog-converter RESOURCES [OUTPUT]: writes the dialog
// descriptions of the dialog resources of RESOURCES into OUTPUT.

#include "tools/ORVDialogConverter.h"

#include <iostream>

int main(int argc, char** argv)
{
    return ORVDialogConverterMain(argc, argv, std::cout, std::cerr);
}
