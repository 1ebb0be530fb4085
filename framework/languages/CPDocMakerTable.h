#pragma once
// The table of a document description: a frame, a header row with one title
// per column and a number of lines whose cells are evaluated with the
// variables of their line (NAME followed by the line number first). Columns
// are defined once by COLUMN and picked by name; FIRSTLINE=CONTINUE goes on
// from the last line the document's previous table drew.

#include "framework/core/CPCollections.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/languages/CPDocMaker.h"
#include "framework/languages/CPDocMakerItems.h"

class CPDocMakerTableItem : public CPDocMakerItem {
public:
    CPDocMakerTableItem(CPDocMaker* maker, long level, const Rect& itemRect);

    void SetProperty(const unsigned char* name, const unsigned char* raw, const unsigned char* value) override;
    void Draw(CPGraphicEnv& env, Rect& area) override;

private:
    // Fills `r` with the colour the property's text (variables replaced)
    // names; nothing for an empty property or an unreadable colour.
    void Fill(CPGraphicEnv& env, const unsigned char* property, const Rect& r);
    // The colour written in the property (no variables), black otherwise.
    RGBColor ColorAsWritten(const unsigned char* property);
    void DrawCell(CPGraphicEnv& env, const CPDocMakerColumn& column, bool title, short line, long left, long right,
                  long top, long bottom);

    CPArray_T<CPDocMakerColumn> mColumns;
    unsigned char mHJustif = kCPDocJustifFull;
    long mLeft = 0;
    long mRight;
    long mTop = 0;
    unsigned char mBackColor[256] = {0};
    unsigned char mColor[256] = {0};
    long mHeaderHeight = 20;
    unsigned char mHeaderBackColor[256] = {0};
    long mLineHeight = 20;
    unsigned char mLineColor[256] = {0};
    unsigned char mLineBackColor[256] = {0};
    long mLines = 0;
    long mFirstLine = 1;
    unsigned char mPenWidth[256] = {0};
    unsigned char mLineSeparators[256] = {0};
    unsigned char mFirstColumnBackColor[256] = {0};
    unsigned char mColumnSeparators[256] = {0};
};
