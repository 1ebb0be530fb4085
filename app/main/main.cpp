// Orvalis: application entry. The real application object comes later; for
// now the program starts, checks its string tables and exits.
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"

#include <cstdio>

int main(int, char**)
{
    unsigned char title[256];
    CPStrGet(257, 3, title);
    if (title[0] == 0) {
        std::fputs("Orvalis: the framework's string lists are missing\n", stderr);
        return 1;
    }
    std::printf("Orvalis %s\n", CPPStringToUtf8(title).c_str());
    return 0;
}
