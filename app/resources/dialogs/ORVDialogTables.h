#pragma once
// The constant form of the dialog descriptions, written by
// generate_dialogs.py from data/dialogs.txt. A field that an entry does not
// hold stays 0, false or empty, as a missing key reads. Titles are UTF-8.

#include <cstddef>
#include <string_view>

struct ORVDialogItemData {
    short index = 0;
    short type = 0;
    std::string_view title;
    short left = 0;
    short top = 0;
    short width = 0;
    short height = 0;
    short offset = 0;
    bool marks = false;
    short tab = 0;
    short hOffset = 0;
    short vOffset = 0;
};

struct ORVDialogData {
    int id = 0;
    std::string_view title;
    short count = 0;
    short left = 0;
    short top = 0;
    short width = 0;
    short height = 0;
    float hScale = 0;
    float vScale = 0;
    bool convert = false;
    const ORVDialogItemData* items = nullptr;  // in array order
    std::size_t itemCount = 0;
};

struct ORVDialogTable {
    const ORVDialogData* dialogs = nullptr;  // by ascending number
    std::size_t count = 0;
};

const ORVDialogTable& ORVDialogDescriptionTable();
