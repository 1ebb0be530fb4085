#pragma once
// A long text (Mac Roman, no length byte or terminator) with its style data,
// as notes carry it between documents and views. Views and documents fill
// and read the two handles directly; the block owns both.

#include "framework/core/CPMemory.h"

class CPText {
public:
    CPText() = default;
    // The characters of a length-prefixed text and an empty style block.
    explicit CPText(const unsigned char* text);
    virtual ~CPText();
    CPText(const CPText&) = delete;
    CPText& operator=(const CPText&) = delete;

    // Disposes both handles.
    virtual void Clear();
    // The first 255 characters; empty when there is no text.
    virtual unsigned char* GetAsString(unsigned char* out);

    Handle mText = nullptr;
    Handle mStyle = nullptr;
};
