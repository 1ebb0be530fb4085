#pragma once
// A cross table for the benchmarks: data headers with total and cumulated
// entries, three values a cell kept in the table's buffer, and cell values
// computed from the position.

#include "framework/lists/CPTable.h"

namespace table_bench {

inline constexpr short kLines = 3;

class Header : public CPTableHeader {
public:
    Header(CPTable& table, bool first, int count) : CPTableHeader(table, first), count(count) {}
    int GetNbOfDataHeaders() override { return count; }
    bool HasTotalHeader() override { return true; }
    bool HasCumulHeader() override { return true; }
    int count;
};

class Buffer : public CPTableBuffer {
public:
    Buffer() : CPTableBuffer(sizeof(Item), &mDefault, &mScratch) {}
    short GetNbOfLines() override { return kLines; }
    double ItemToValue(const void* item, short line) override
    {
        return line >= 1 && line <= kLines ? static_cast<const Item*>(item)->values[line - 1] : 0;
    }
    void ValueToItem(void* item, short line, double value) override
    {
        if (line >= 1 && line <= kLines)
            static_cast<Item*>(item)->values[line - 1] = value;
    }

private:
    struct Item {
        double values[kLines] = {};
    };
    Item mDefault;
    Item mScratch;
};

class Table : public CPTable {
public:
    double EvaluateNumData(int column, int row, short line, RGBColor*, unsigned char*, CPHJustif*) override
    {
        return double((column * 7 + row * 13) % 1000) * line;
    }
};

}  // namespace table_bench
