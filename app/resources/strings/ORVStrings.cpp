#include "app/resources/strings/ORVStrings.h"

// ORVApplicationStringTable is defined by the generated source.

void ORVInstallApplicationStringTable()
{
    CPSetApplicationStringTable(&ORVApplicationStringTable());
}
