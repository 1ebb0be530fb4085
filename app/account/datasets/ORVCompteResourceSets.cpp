#include "app/account/datasets/ORVCompteResourceSets.h"

// 'TIER'

void ORVCompteDicoSet::GetDefaultResource(short, CPNullStruct*) {}
