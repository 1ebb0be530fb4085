#pragma once
// One named parameter of a bank-statement script: the name, then the
// value, each a length-prefixed text of up to 255 bytes; both empty when
// made. A statement script is handed an array of them.

#include <cstddef>

struct CPReleveInternetParam {
    unsigned char name[256] = {};
    unsigned char value[256] = {};
};
static_assert(sizeof(CPReleveInternetParam) == 512);
static_assert(offsetof(CPReleveInternetParam, value) == 256);
