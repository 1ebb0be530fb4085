#pragma once
// The value cache every table of the application uses: each cell holds
// three amounts, read and written as values 1 to 3. What each amount
// stands for is the table's business.

#include "framework/lists/CPTable.h"

#include <cstddef>

struct ORVTableBufferItem {
    double value1 = 0;
    double value2 = 0;
    double value3 = 0;
};
static_assert(sizeof(ORVTableBufferItem) == 3 * sizeof(double));
static_assert(offsetof(ORVTableBufferItem, value2) == sizeof(double));
static_assert(offsetof(ORVTableBufferItem, value3) == 2 * sizeof(double));

namespace orv_detail {
// Built before the buffer that points at them (base-from-member).
struct TableBufferItems {
    ORVTableBufferItem defaultItem;  // content of new cells
    ORVTableBufferItem scratchItem;  // the buffer's working item
};
}  // namespace orv_detail

class ORVTableBuffer : private orv_detail::TableBufferItems, public CPTableBuffer {
public:
    ORVTableBuffer();

    // Three values per cell.
    short GetNbOfLines() override;
    // 0 for an index outside 1 to 3.
    double ItemToValue(const void* item, short line) override;
    // An index outside 1 to 3 changes nothing.
    void ValueToItem(void* item, short line, double value) override;
};
