#pragma once
// The budget items and families of categories as the record descriptions
// reach them: always those of the group open at the time of the call
// (none, and every call fails, when no group is open).

#include "app/properties/ORVCategorieGroup.h"

ORVCategorieGroup& ORVCurrentGroupCategories();
