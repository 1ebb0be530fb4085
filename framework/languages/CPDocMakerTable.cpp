// The table item of document descriptions.

#include "framework/languages/CPDocMakerTable.h"

#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"

#include <vector>

CPDocMakerTableItem::CPDocMakerTableItem(CPDocMaker* maker, long level, const Rect& itemRect)
    : CPDocMakerItem(maker, level, itemRect), mColumns(5), mRight(itemRect.right)
{
}

void CPDocMakerTableItem::SetProperty(const unsigned char* name, const unsigned char* raw, const unsigned char* value)
{
    struct Kept {
        const char* name;
        unsigned char* text;
    };
    const Kept kept[] = {
        {"BKGCOLOR", mBackColor},      {"COLOR", mColor},         {"HBKGCOLOR", mHeaderBackColor},
        {"LBKGCOLOR", mLineBackColor}, {"LCOLOR", mLineColor},    {"C1BKGCOLOR", mFirstColumnBackColor},
        {"PENWIDTH", mPenWidth},       {"LSEP", mLineSeparators}, {"CSEP", mColumnSeparators},
    };
    for (const Kept& property : kept) {
        if (CPDocMakerIs(name, property.name)) {
            CPStrCopy(raw, property.text);
            return;
        }
    }
    const long number = CPStringToLong(value);
    if (SetEdgeProperty(name, number, mLeft, mRight, mTop, nullptr))
        return;
    if (CPDocMakerIs(name, "HJUSTIF")) {
        if (const unsigned char justif = CPDocMakerJustif(value, false))
            mHJustif = justif;
    } else if (CPDocMakerIs(name, "HHEIGHT"))
        mHeaderHeight = number;
    else if (CPDocMakerIs(name, "LHEIGHT"))
        mLineHeight = number;
    else if (CPDocMakerIs(name, "LINES"))
        mLines = number;
    else if (CPDocMakerIs(name, "FIRSTLINE"))
        mFirstLine = CPStrEqual(value, CPString("CONTINUE"), false, true) ? mMaker->GetNextTableLine() : number;
    else if (CPDocMakerIs(name, "COLUMN")) {
        CPDocMakerColumn column;
        long level = 0;
        if (mMaker->GetColumn(value, &level, &column))
            mColumns.AddItem(column);
    } else
        CPDocMakerItem::SetProperty(name, raw, value);
}

void CPDocMakerTableItem::Fill(CPGraphicEnv& env, const unsigned char* property, const Rect& r)
{
    if (property[0] == 0)
        return;
    unsigned char text[256];
    RGBColor color;
    if (!mMaker->GetColor(mMaker->EvaluateVar(property, text), &color))
        return;
    env.SetForeColor(color);
    env.PaintRect(r);
    env.SetForeColor(kCPBlackColor);
}

RGBColor CPDocMakerTableItem::ColorAsWritten(const unsigned char* property)
{
    RGBColor color = kCPBlackColor;
    if (property[0] == 0 || !mMaker->GetColor(property, &color))
        color = kCPBlackColor;
    return color;
}

void CPDocMakerTableItem::DrawCell(CPGraphicEnv& env, const CPDocMakerColumn& column, bool title, short line, long left,
                                   long right, long top, long bottom)
{
    RGBColor color = ColorAsWritten(mColor);
    unsigned char text[256];
    long level = 0;
    // A column without a style keeps the text style drawn before it.
    if (mMaker->GetStyle(title ? column.fTitleStyle : column.fContentStyle, &level, text)) {
        unsigned short font = 0, size = 0;
        unsigned char face = 0;
        mMaker->GetTextStyle(text, &font, &size, &face, &color);
        env.SetTextStyle(font, size, face, 1);
    }
    env.SetForeColor(color);
    if (title)
        mMaker->EvaluateVar(column.fTitle, text);
    else
        mMaker->EvaluateVar(column.fContent, line, text);
    env.DrawJustifString(static_cast<CPHJustif>(title ? column.fTitleHJustif : column.fContentHJustif),
                         CPDocMakerToShort(left + 5), CPDocMakerToShort(right - 5),
                         static_cast<CPVJustif>(title ? column.fTitleVJustif : column.fContentVJustif),
                         CPDocMakerToShort(top), CPDocMakerToShort(bottom), text);
}

void CPDocMakerTableItem::Draw(CPGraphicEnv& env, Rect&)
{
    const unsigned int count = mColumns.GetNumItems();
    std::vector<CPDocMakerColumn> columns(count);
    for (unsigned int i = 1; i <= count; ++i)
        mColumns.GetArrayItem(i, &columns[i - 1]);

    // Any negative width asks for the remaining width.
    long tableWidth = 0;
    long remaining = 0;
    if (mHJustif == kCPDocJustifFull) {
        tableWidth = mRight - mLeft;
        remaining = tableWidth;
        for (const CPDocMakerColumn& column : columns)
            remaining -= column.fWidth >= 0 ? column.fWidth : 0;
    } else {
        for (const CPDocMakerColumn& column : columns)
            tableWidth += column.fWidth >= 0 ? column.fWidth : -1;
    }
    std::vector<long> widths;
    for (const CPDocMakerColumn& column : columns)
        widths.push_back(column.fWidth >= 0 ? column.fWidth : std::max<long>(remaining, 0));

    long left = mLeft, right = mRight;
    if (mHJustif == 1) {
        right = mLeft + tableWidth;
    } else if (mHJustif == 2) {
        left = mRight - tableWidth;
    } else if (mHJustif == 3) {
        const long centre = (mLeft + mRight) / 2;
        left = centre - tableWidth / 2;
        right = centre + tableWidth / 2;
    }
    const long top = mTop;
    const long headerBottom = top + mHeaderHeight;
    const long bottom = headerBottom + mLines * mLineHeight;
    const Rect table{CPDocMakerToShort(top), CPDocMakerToShort(left), CPDocMakerToShort(bottom),
                     CPDocMakerToShort(right)};
    auto rect = [](long t, long l, long b, long r) {
        return Rect{CPDocMakerToShort(t), CPDocMakerToShort(l), CPDocMakerToShort(b), CPDocMakerToShort(r)};
    };

    Fill(env, mBackColor, table);
    Fill(env, mHeaderBackColor, rect(top, left, headerBottom + 1, right));
    Fill(env, mLineBackColor, rect(headerBottom, left, bottom, right));
    if (!widths.empty())
        Fill(env, mFirstColumnBackColor, rect(top, left, bottom, left + widths[0] + 1));

    double penWidth = 1.0;
    if (mPenWidth[0] > 0) {
        unsigned char text[256];
        if (!CPFileStrToNum(mMaker->EvaluateVar(mPenWidth, text), &penWidth, CPFileDecimalSign::either))
            penWidth = 1.0;
    }
    env.SetPenWidth(static_cast<float>(penWidth));
    const bool lineSeparators = mLineSeparators[0] > 0 && mMaker->EvaluateBoolVar(mLineSeparators);
    const bool columnSeparators = !(mColumnSeparators[0] > 0 && !mMaker->EvaluateBoolVar(mColumnSeparators));

    if (lineSeparators) {
        env.SetForeColor(ColorAsWritten(mLineColor));
        for (long i = 1; i < mLines; ++i) {
            const short y = CPDocMakerToShort(headerBottom + i * mLineHeight);
            env.MoveTo(table.left, y);
            env.LineTo(CPDocMakerToShort(right - 1), y);
        }
    }
    if (columnSeparators) {
        env.SetForeColor(ColorAsWritten(mColor));
        long x = 0;
        for (std::size_t i = 0; i + 1 < widths.size(); ++i) {
            x += widths[i];
            env.MoveTo(CPDocMakerToShort(left + x), table.top);
            env.LineTo(CPDocMakerToShort(left + x), CPDocMakerToShort(bottom - 1));
        }
    }

    long x = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        DrawCell(env, columns[i], true, 0, left + x, left + x + widths[i], top, headerBottom);
        x += widths[i];
    }
    for (long row = 1; row <= mLines; ++row) {
        const long line = mFirstLine + row - 1;
        const long rowTop = headerBottom + (row - 1) * mLineHeight;
        x = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            DrawCell(env, columns[i], false, static_cast<short>(line), left + x, left + x + widths[i], rowTop,
                     rowTop + mLineHeight);
            x += widths[i];
        }
        mMaker->SetNextTableLine(mFirstLine + row);
    }

    env.SetForeColor(ColorAsWritten(mColor));
    if (mHeaderHeight > 0 && mLines > 0) {
        env.MoveTo(table.left, CPDocMakerToShort(headerBottom));
        env.LineTo(CPDocMakerToShort(right - 1), CPDocMakerToShort(headerBottom));
    }
    env.FrameRect(table);
    env.SetForeColor(kCPBlackColor);
}
