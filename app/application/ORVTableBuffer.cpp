#include "app/application/ORVTableBuffer.h"

#include <cstring>

// Items may come from anywhere in the cell array, whose storage promises no
// alignment for doubles: values are copied byte-wise.

namespace {

bool IsValueIndex(short line)
{
    return line >= 1 && line <= 3;
}

std::size_t OffsetOf(short line)
{
    return static_cast<std::size_t>(line - 1) * sizeof(double);
}

}  // namespace

ORVTableBuffer::ORVTableBuffer() : CPTableBuffer(sizeof(ORVTableBufferItem), &defaultItem, &scratchItem) {}

short ORVTableBuffer::GetNbOfLines()
{
    return 3;
}

double ORVTableBuffer::ItemToValue(const void* item, short line)
{
    if (!IsValueIndex(line))
        return 0;
    double value = 0;
    std::memcpy(&value, static_cast<const unsigned char*>(item) + OffsetOf(line), sizeof value);
    return value;
}

void ORVTableBuffer::ValueToItem(void* item, short line, double value)
{
    if (IsValueIndex(line))
        std::memcpy(static_cast<unsigned char*>(item) + OffsetOf(line), &value, sizeof value);
}
