// orvalis-devtest COMMAND ARGUMENTS…: the developer test routines, one
// command each (run without arguments for the list).

#include "tools/ORVDevTests.h"

#include <iostream>

int main(int argc, char** argv)
{
    return ORVDevTestMain(argc, argv, std::cout, std::cerr);
}
