// orvalis-record-layout OUTPUT: writes the layout description of the stored
// records into OUTPUT; orvalis-record-layout --check: checks the records'
// rows and conversion tables (run by the tests on every build).

#include "tools/ORVDataDescription.h"

#include <iostream>

int main(int argc, char** argv)
{
    return ORVRecordLayoutMain(argc, argv, std::cout, std::cerr, ORVDataDescriptionEntries(),
                               ORVDataDescriptionRecords(), ORVDataDescriptionTables());
}
