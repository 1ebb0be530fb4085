#pragma once
// One account file offered by the downloaded-statement choosers.

#include "framework/core/CPString.h"
#include "framework/persistence/CPFileUtils.h"

struct ORVReleveInternetCompte {
    CPFileSpec file;
    bool flag = false;
    CPString name;
};
