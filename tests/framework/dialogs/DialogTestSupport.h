#pragma once
// Building dialog descriptions in tests.

#include "framework/dialogs/CPDialogDescription.h"

#include <string>
#include <utility>

inline CPDialogItemDescription Item(short index, short type, short left, short top, short width, short height,
                                    std::string title = {})
{
    CPDialogItemDescription item;
    item.index = index;
    item.type = type;
    item.left = left;
    item.top = top;
    item.width = width;
    item.height = height;
    item.title = std::move(title);
    return item;
}
