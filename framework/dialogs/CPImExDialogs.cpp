/*
 * Stores column choices as tab-separated text and runs the dialog that pairs the data of an import
 * file with the fields of a structure. The base dialog writes and reads that text through
 * GetRubrique and AddRubrique, which derived dialogs implement over their own lists. In the import
 * dialog, data, field and link are three lists joined by row number alone, so a change to the rows
 * of one has to be matched in the others. CPProcessImportDialog loads record 1 first, because
 * placing the fields depends on it, then evens out the lists and starts the event loop.
 */
#include "framework/dialogs/CPImExDialogs.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/dialogs/CPStackDialog.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/core/CPStringUtils.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr short kStrings = 261;
constexpr unsigned char kTab = 9;
// GetFormat ends its lines with CR alone, while reading accepts CR, LF or both together.
constexpr unsigned char kCR = 13;
constexpr unsigned char kLF = 10;

// Both versions compare the length byte first, so memcmp stays within the two texts. The
// comparison is exact, case included.
bool PEqual(const unsigned char* a, const char* b)
{
    const std::size_t n = std::strlen(b);
    return a[0] == n && std::memcmp(a + 1, b, n) == 0;
}

bool PEqual(const unsigned char* a, const unsigned char* b)
{
    return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0;
}

// Reads one field from `p`: up to a TAB or a line end, keeping at most 255
// characters. Answers the byte that ended it (0 at the end of the text).
unsigned char ReadFormatField(const unsigned char*& p, const unsigned char* end, unsigned char* field)
{
    // `p` is left on the byte that ended the field, and the caller steps over a TAB itself.
    const unsigned char* start = p;
    while (p < end && *p != kTab && *p != kCR && *p != kLF)
        ++p;
    CPSetPascalBytes(field, start, static_cast<std::size_t>(p - start));
    return p < end ? *p : 0;
}

// Past one line end, CR LF counting as one.
void SkipLineEnd(const unsigned char*& p, const unsigned char* end)
{
    // CR is tested before LF, so LF CR counts as two line ends. The blank line between them
    // matches no keyword and is ignored.
    if (p < end && *p == kCR)
        ++p;
    if (p < end && *p == kLF)
        ++p;
}

void ListText(CPDialogTextListItem& list, std::int64_t r, unsigned char* text)
{
    list.GetStringRow(r, text);
}

bool RowEmpty(CPDialogTextListItem& list, std::int64_t r)
{
    unsigned char text[256];
    list.GetStringRow(r, text);
    return text[0] == 0;
}

void AddEmptyRow(CPDialogTextListItem& list)
{
    const unsigned char empty[1] = {0};
    list.AddStringRow(empty, false);
}

// A link is set when its row holds any text at all. The entries passed here record how it was
// made: 5 by double click, 6 from a format, 7 by matching names.
void SetMark(CPDialogTextListItem& list, std::int64_t r, short entry)
{
    unsigned char mark[256];
    CPStrGet(kStrings, entry, mark);
    list.SetStringRow(r, mark);
}

void ClearRow(CPDialogTextListItem& list, std::int64_t r)
{
    const unsigned char empty[1] = {0};
    list.SetStringRow(r, empty);
}

void ReportFormatError(short code, short entryForCode, short entryOtherwise)
{
    if (code != 0)
        CPErrorDialog(code, kStrings, entryForCode);
    else
        CPAlertDialog(kStrings, entryOtherwise);
}

}  // namespace

// CPImExDialog ----------------------------------------------------------------

CPImExDialog::CPImExDialog(short dialogID) : CPImExDialog(dialogID, nullptr) {}

CPImExDialog::CPImExDialog(short dialogID, const unsigned char* title)
    : CPDialog(dialogID, nullptr, title, 1, 2, 0, 0, 0)
{
    // The extra byte is the length byte in front of the text.
    if (title)
        std::memcpy(mTitle, title, title[0] + 1u);
    else
        GetTitle(mTitle);
}

// Ends only if RemoveRubrique(1) lowers GetNbOfRubriques. CPImportDialog counts link rows but
// removes field rows, so it has a version of its own.
void CPImExDialog::ClearRubriques()
{
    while (GetNbOfRubriques() != 0)
        RemoveRubrique(1);
}

void CPImExDialog::SetValidButtonTitle(const unsigned char* title)
{
    CPDialogButton button(this, 1);
    button.SetTitle(title);
}

// Writes an optional line for the column names option, then one line per column in order. A used
// column Nom gives the keyword, TAB, Nom, TAB, Y, CR; a column without a name gives the keyword
// and CR alone. That bare line is still needed, because SetFormat numbers the columns by counting
// lines. The caller disposes of the handle.
Handle CPImExDialog::GetFormat()
{
    std::string text;
    if (mColumnNames) {
        text += kCPColumnNamesLine;
        text += static_cast<char>(kCR);
    }
    const unsigned int count = GetNbOfRubriques();
    for (unsigned int i = 1; i <= count; ++i) {
        unsigned char name[256] = {0};
        bool flag = false;
        GetRubrique(i, name, &flag);
        text += kCPColumnLine;
        if (name[0] != 0) {
            text += static_cast<char>(kTab);
            text.append(reinterpret_cast<const char*>(name + 1), name[0]);
            text += static_cast<char>(kTab);
            text += flag ? 'Y' : 'N';
        }
        text += static_cast<char>(kCR);
    }
    return CPNewHandle(text.data(), static_cast<long>(text.size()));
}

// A null handle clears the format, as empty data does.
bool CPImExDialog::SetFormat(Handle format)
{
    if (!format)
        return SetFormat(nullptr, 0);
    return SetFormat(*format, CPGetHandleSize(format));
}

// The old format is cleared before anything is read, so empty data succeeds and leaves none. When
// a column is refused, the ones before it stay.
bool CPImExDialog::SetFormat(const void* data, long length)
{
    mColumnNames = false;
    ClearRubriques();
    if (!data || length <= 0)
        return true;
    const auto* p = static_cast<const unsigned char*>(data);
    const unsigned char* end = p + length;
    // Counts the column lines alone, so the option line and unknown lines do not shift the
    // columns.
    unsigned int position = 0;
    while (p < end) {
        unsigned char field1[256], field2[256], field3[256];
        field2[0] = field3[0] = 0;
        // For keyword, TAB, Nom, TAB, Y, CR, the first two reads stop on a TAB and the third on
        // the CR. A shorter line leaves the later fields empty, as set above.
        unsigned char stop = ReadFormatField(p, end, field1);
        if (stop == kTab) {
            ++p;
            stop = ReadFormatField(p, end, field2);
            if (stop == kTab) {
                ++p;
                stop = ReadFormatField(p, end, field3);
            }
        }
        // Whatever follows the third field belongs to the same line.
        while (p < end && *p != kCR && *p != kLF)
            ++p;
        // This moves `p` even on a blank line, where nothing else does, so the loop always
        // advances.
        SkipLineEnd(p, end);

        if (PEqual(field1, kCPColumnNamesLine)) {
            mColumnNames = true;
        } else if (PEqual(field1, kCPColumnLine)) {
            // Byte 0 is the length and byte 1 the first character. A missing third field means not
            // set; any text that does not begin with n or N means set.
            const bool flag = field3[0] != 0 && field3[1] != 'n' && field3[1] != 'N';
            if (!AddRubrique(++position, field2, flag))
                return false;
        }
    }
    return true;
}

// False means that SetFormat refused a column. A cancelled choice and a read error that has been
// reported both answer true.
bool CPImExDialog::LoadFormat()
{
    CPFileSpec spec;
    unsigned int types[1] = {kCPTextFileType};
    if (!CPStandardChooseFile(nullptr, nullptr, types, 1, false, nullptr, &spec, nullptr))
        return true;
    bool result = true;
    try {
        // The whole file is read and closed before SetFormat changes anything, so a failed read
        // leaves the present columns as they were.
        std::vector<unsigned char> bytes;
        {
            CPFileStream file(spec);
            // Reading is all a format needs: a read-only file loads.
            file.Open(kCPReadAccess);
            const unsigned int length = file.GetLength();
            bytes.resize(length);
            if (length > 0)
                file.ReadData(bytes.data(), length);
            file.Close();
        }
        // An empty file passes a length of 0, which clears the format.
        result = SetFormat(bytes.data(), static_cast<long>(bytes.size()));
        unsigned char name[256];
        if (CPGetFileName(spec, name, true))
            SetTitle(name);
    } catch (const CPException& e) {
        // An exception with error 0 ends the load without a message.
        if (e.GetError() != 0)
            ReportFormatError(e.GetError(), 1, 1);
    } catch (short code) {
        if (code != 0)
            ReportFormatError(code, 1, 1);
    } catch (...) {
        CPAlertDialog(kStrings, 1);
    }
    return result;
}

// The text is built once a file has been chosen, so a cancelled save allocates no handle.
void CPImExDialog::SaveFormat()
{
    unsigned char prompt[256];
    CPStrGet(kStrings, 2, prompt);
    unsigned char defaultName[1] = {0};
    CPFileSpec spec;
    bool replace = false;
    if (!CPStandardSaveFile(prompt, defaultName, nullptr, kCPTextFileType, &spec, &replace, nullptr))
        return;
    Handle format = GetFormat();
    if (!format)
        return;
    try {
        {
            // A replaced file is written beside the old one and put in its
            // place only once complete: a failed write leaves it untouched.
            CPFileStream file(spec);
            file.Create(kCPTextFileCreator, kCPTextFileType, replace, false);
            file.Open(kCPWriteAccess);
            const long size = CPGetHandleSize(format);
            if (size > 0)
                file.WriteData(*format, static_cast<unsigned int>(size));
            file.Close();
        }
        // Reached after the file is closed without an exception, so a failed save keeps the old
        // title.
        unsigned char name[256];
        if (CPGetFileName(spec, name, true))
            SetTitle(name);
    } catch (const CPException& e) {
        if (e.GetError() != 0)
            ReportFormatError(e.GetError(), 3, 4);
    } catch (short code) {
        if (code != 0)
            ReportFormatError(code, 3, 4);
    } catch (...) {
        CPAlertDialog(kStrings, 4);
    }
    // The catch blocks above fall through to here, so the handle is released after a failure too.
    CPDisposeHandle(format);
}

// CPImExDlgStructure ------------------------------------------------------------

CPImExDlgStructure::CPImExDlgStructure(CPImExDialog* dialog) : CPImExStructure(true), mDialog(dialog) {}

// These methods ask the dialog at each call instead of keeping a copy, so they follow its changes,
// and the dialog must outlive this object.
bool CPImExDlgStructure::ExportColumnNames() const
{
    return mDialog->ExportColumnNames();
}

short CPImExDlgStructure::GetNbOfRubriques() const
{
    return static_cast<short>(mDialog->GetNbOfRubriques());
}

void CPImExDlgStructure::GetRubrique(unsigned int column, unsigned char* name, bool* selected) const
{
    mDialog->GetRubrique(column, name, selected);
}

bool CPImExDlgStructure::GetRubrique(const unsigned char* name, unsigned int* column, bool* selected) const
{
    unsigned char copy[256];
    // The dialog's version takes a writable name and may write the found text into it, as
    // CPImportDialog does. The copy keeps the caller's name unchanged.
    std::memcpy(copy, name, name[0] + 1u);
    return mDialog->GetRubrique(copy, column, selected);
}

// The import lists ----------------------------------------------------------------

CPImportList::CPImportList(CPImportDialog* dialog, short item)
    : CPDialogTextListItem(dialog, item), mImportDialog(dialog)
{
    // The three import lists share this height so that their rows line up; the link arrow is
    // centred with the same 18.
    SetCellHeight(18);
    SetSelectionMode(1);
}

// Makes the other two lists follow this one in selection and scroll, so that a row reads across
// all three.
void CPImportList::AdjustLists()
{
    CPImportList* lists[3] = {mImportDialog->GetDataList(), mImportDialog->GetRubList(), mImportDialog->GetLinkList()};
    std::int64_t r = -1;
    const bool selected = GetFirstSelectedRow(&r);
    for (CPImportList* other : lists) {
        if (other == this)
            continue;
        other->ClearSelection();
        // The lists can differ in length, for instance after moving to a record with more fields,
        // so a row missing from the other list is not selected.
        if (selected && r < other->GetNbOfRows())
            other->SelectRow(r, true);
        other->ScrollTo(GetScroll());
    }
}

bool CPImportList::HandleMouseDown()
{
    // The base class goes first, since AdjustLists copies the selection and scroll that result
    // from the click.
    const bool result = CPDialogTextListItem::HandleMouseDown();
    AdjustLists();
    return result;
}

void CPImportList::HandleKeyDown(unsigned char key, short modifiers)
{
    CPDialogTextListItem::HandleKeyDown(key, modifiers);
    AdjustLists();
}

CPImportDataList::CPImportDataList(CPImportDialog* dialog) : CPImportList(dialog, 4) {}

CPImportRubList::CPImportRubList(CPImportDialog* dialog) : CPImportList(dialog, 6)
{
    // Dragging a field to another row is how the user pairs it with other data.
    EnableCellsMove(true);
}

void CPImportRubList::Draw(CPGraphicEnv* env, Rect rect)
{
    CPDialogItem::Draw(env, rect);
    if (IsActive()) {
        // The focus frame spans the data and field lists together, not this list alone.
        Rect focus = mImportDialog->GetFocusRect();
        DrawFocus(env, true, &focus);
    }
}

CPImportLinkList::CPImportLinkList(CPImportDialog* dialog) : CPImportList(dialog, 10) {}

// Toggles the link of a row. A set link is cleared without conditions; a new one needs both a data
// text and a field on that row, otherwise it beeps.
bool CPImportLinkList::DoubleClick(std::int64_t r)
{
    if (r < 0 || r >= GetNbOfRows()) {
        CPBeep();
        return false;
    }
    if (!RowEmpty(*this, r)) {
        ClearRow(*this, r);
        return false;
    }
    CPImportDataList* data = mImportDialog->GetDataList();
    CPImportRubList* fields = mImportDialog->GetRubList();
    // The row counts are tested before the texts are read, since either list may be shorter. An
    // empty data field shows as "(colonne vide)", which is text, so it can be linked.
    if (r < data->GetNbOfRows() && r < fields->GetNbOfRows() && !RowEmpty(*data, r) && !RowEmpty(*fields, r))
        SetMark(*this, r, 5);
    else
        CPBeep();
    return false;
}

// Draws a set link as a double arrow instead of showing its text. With the middle at m = top + 9,
// the left head runs from left + 1 to left + 3 and the right one from right - 4 to right - 2, both
// two pixels above and below m.
void CPImportLinkList::DrawLine(CPGraphicEnv* env, std::int64_t r, Rect rect, bool hilite)
{
    env->SetForeColor(kCPWhiteColor);
    env->PaintRect(rect);
    if (!RowEmpty(*this, r)) {
        env->SetForeColor(kCPBlackColor);
        const short m = static_cast<short>(rect.top + 18 / 2);
        env->MoveTo(static_cast<short>(rect.left + 1), m);
        env->Line(2, 2);
        env->Line(0, -4);
        env->Line(-2, 2);
        env->LineTo(static_cast<short>(rect.right - 2), m);
        env->Line(-2, -2);
        env->Line(0, 4);
        env->Line(2, -2);
    }
    // Comes last, because the white ground painted above would cover anything it draws.
    CPDialogListItem::DrawLine(env, r, rect, hilite);
}

// CPImportDialog ----------------------------------------------------------------

Point CPImportDialog::sDialogPosition = {-1, -1};

CPImportDialog::CPImportDialog() : CPImportDialog(nullptr) {}

CPImportDialog::CPImportDialog(const unsigned char* title)
    : CPImExDialog(kCPImportDialog, title), mDataList(this), mRubList(this), mLinkList(this), mCheckBox(this, 9)
{
}

// Clears the links but keeps the fields and the number of rows: AddRubrique searches those fields
// when a format is loaded.
void CPImportDialog::ClearRubriques()
{
    const std::int64_t rows = mLinkList.GetNbOfRows();
    for (std::int64_t r = 0; r < rows; ++r)
        ClearRow(mLinkList, r);
}

// Also makes sure that both lists have at least `n` rows. Longer lists are not cut.
void CPImportDialog::ClearRubriques(unsigned int n)
{
    ClearRubriques();
    while (mRubList.GetNbOfRows() < n)
        AddEmptyRow(mRubList);
    while (mLinkList.GetNbOfRows() < n)
        AddEmptyRow(mLinkList);
}

// Counts link rows, so the field list should have as many; Calibrate evens them out.
unsigned int CPImportDialog::GetNbOfRubriques()
{
    return static_cast<unsigned int>(mLinkList.GetNbOfRows());
}

// Brings the named field to row n - 1 and sets or clears its link. With fields A, B, C, column 1
// named C is found in row 2 and moved to row 0; column 2 is then searched for from row 1, so C is
// not disturbed. A name that is not found changes nothing and still answers true, so the rest of
// the format is read.
bool CPImportDialog::AddRubrique(unsigned int n, unsigned char* name, bool flag)
{
    if (n == 0)
        return true;
    const std::int64_t target = n - 1;
    const std::int64_t rows = mRubList.GetNbOfRows();
    for (std::int64_t r = target; r < rows; ++r) {
        unsigned char text[256];
        ListText(mRubList, r, text);
        // An empty name matches an empty row, so a gap in the format becomes a gap in the list.
        if (!PEqual(text, name))
            continue;
        if (r != target) {
            mRubList.MoveCell(r, target);
            // The link makes the same move as its field, so the rows passed over keep their own
            // links too.
            if (r < mLinkList.GetNbOfRows() && target < mLinkList.GetNbOfRows())
                mLinkList.MoveCell(r, target);
        }
        if (target < mLinkList.GetNbOfRows()) {
            if (name[0] != 0 && flag)
                SetMark(mLinkList, target, 6);
            else
                ClearRow(mLinkList, target);
        }
        break;
    }
    return true;
}

void CPImportDialog::RemoveRubrique(unsigned int n)
{
    if (n >= 1 && n <= mRubList.GetNbOfRows())
        mRubList.RemoveRow(n - 1);
}

// The flag tells whether the row is linked. The two lists are tested separately, and a row beyond
// either one gives an empty name or false.
void CPImportDialog::GetRubrique(unsigned int n, unsigned char* name, bool* flag)
{
    name[0] = 0;
    *flag = false;
    if (n < 1)
        return;
    if (n <= mRubList.GetNbOfRows())
        ListText(mRubList, n - 1, name);
    if (n <= mLinkList.GetNbOfRows())
        *flag = !RowEmpty(mLinkList, n - 1);
}

// `name` is both the key and a result: it is overwritten with the text of the row found. When
// nothing is found, `n` and `flag` are left as they were.
bool CPImportDialog::GetRubrique(unsigned char* name, unsigned int* n, bool* flag)
{
    std::int64_t r = -1;
    if (!mRubList.FindStringRow(name, &r, true))
        return false;
    *n = static_cast<unsigned int>(r + 1);
    GetRubrique(*n, name, flag);
    return true;
}

// Works in two passes over the fields, by name first. That pass puts a field beside the data row
// with the same text and links it; the second gives the remaining fields a free row without a
// link. With data Nom, Ville and fields Ville, Age, Ville goes to row 1 linked and Age to row 0
// unlinked.
void CPImportDialog::SetRubrique(const unsigned char* name, bool byName)
{
    std::int64_t r = -1;
    if (byName) {
        if (mDataList.FindStringRow(name, &r, true)) {
            // Adds rows until row `r` exists: for r = 4 the list grows to 5 rows.
            while (mRubList.GetNbOfRows() <= r)
                AddEmptyRow(mRubList);
            while (mLinkList.GetNbOfRows() <= r)
                AddEmptyRow(mLinkList);
            mRubList.SetStringRow(r, name);
            SetMark(mLinkList, r, 7);
            // A match means that the first record holds column names, so the option is switched
            // on.
            mColumnNames = true;
        }
        return;
    }
    // A field already placed by the first pass is left where it is.
    if (mRubList.FindStringRow(name, &r, true))
        return;
    const std::int64_t rows = mRubList.GetNbOfRows();
    for (r = 0; r < rows; ++r) {
        if (RowEmpty(mRubList, r)) {
            mRubList.SetStringRow(r, name);
            // An old link left on this row would pair the new field with data it does not match.
            if (r < mLinkList.GetNbOfRows())
                ClearRow(mLinkList, r);
            return;
        }
    }
    // Both lists grow together, so that the new field has a link row.
    mRubList.AddStringRow(name, false);
    AddEmptyRow(mLinkList);
}

bool CPImportDialog::SetFormat(const void* data, long length)
{
    // The selection of the data list goes too, as it would no longer match the other two; its rows
    // are not changed by a format.
    mDataList.ClearSelection();
    mRubList.ClearSelection();
    mLinkList.ClearSelection();
    mRubList.StartLoading();
    mLinkList.StartLoading();
    bool result = false;
    try {
        result = CPImExDialog::SetFormat(data, length);
    } catch (...) {
        // Both lists must leave the loading state before the exception goes on.
        mRubList.EndLoading();
        mLinkList.EndLoading();
        throw;
    }
    mRubList.EndLoading();
    mLinkList.EndLoading();
    mRubList.Refresh();
    mLinkList.Refresh();
    return result;
}

void CPImportDialog::ClearData()
{
    mDataList.RemoveRows();
}

unsigned int CPImportDialog::GetNbOfData()
{
    return static_cast<unsigned int>(mDataList.GetNbOfRows());
}

void CPImportDialog::AddData(const unsigned char* text)
{
    mDataList.AddStringRow(text, false);
}

void CPImportDialog::RemoveData(unsigned int n)
{
    if (n >= 1 && n <= mDataList.GetNbOfRows())
        mDataList.RemoveRow(n - 1);
}

void CPImportDialog::GetData(unsigned int n, unsigned char* text)
{
    text[0] = 0;
    if (n >= 1 && n <= mDataList.GetNbOfRows())
        ListText(mDataList, n - 1, text);
}

// Gives the lists the same number of rows, then trims the end. With 5 data rows and 3 fields, d is
// 2 and two rows are added to fields and links; with 3 and 5, two go to the data. Links are not
// counted, so they must already match the fields.
void CPImportDialog::Calibrate()
{
    const std::int64_t d = mDataList.GetNbOfRows() - mRubList.GetNbOfRows();
    for (std::int64_t i = 0; i < d; ++i) {
        AddEmptyRow(mRubList);
        AddEmptyRow(mLinkList);
    }
    for (std::int64_t i = 0; i < -d; ++i)
        AddEmptyRow(mDataList);
    // Rows go from the bottom while data and field are both empty, and gaps higher up stay. The
    // link row goes with them to keep the lists aligned.
    while (mDataList.GetNbOfRows() > 0 && mRubList.GetNbOfRows() > 0 &&
           RowEmpty(mDataList, mDataList.GetNbOfRows() - 1) && RowEmpty(mRubList, mRubList.GetNbOfRows() - 1)) {
        mDataList.RemoveRow(mDataList.GetNbOfRows() - 1);
        if (mLinkList.GetNbOfRows() > 0)
            mLinkList.RemoveRow(mLinkList.GetNbOfRows() - 1);
        mRubList.RemoveRow(mRubList.GetNbOfRows() - 1);
    }
}

void CPImportDialog::ForceFirstLineState(bool flag)
{
    // Process copies this member into the check box at each pass, so setting the box alone would
    // not last.
    mColumnNames = flag;
    mCheckBox.SetValue(flag);
    mCheckBox.Enable(false);
}

// The left, top and bottom edges come from the data list and the right edge from the field list.
Rect CPImportDialog::GetFocusRect()
{
    Rect data{};
    Rect fields{};
    mDataList.GetRect(&data);
    mRubList.GetRect(&fields);
    Rect r = data;
    r.right = fields.right;
    return r;
}

// `reader` is called when the user changes record, not at the start, so record 1 has to be in the
// data list beforehand. `data` is handed to it unchanged.
bool CPImportDialog::Process(short records, void* data, void (*reader)(short, void*))
{
    CPStackDialogPos position(this, &sDialogPosition);
    SetTitle(mTitle);
    Show();
    short current = 1;
    for (;;) {
        SetItemEnable(11, current > 1);
        SetItemEnable(12, current > 1);
        SetItemEnable(13, current < records);
        SetItemEnable(14, current < records);
        mCheckBox.SetValue(mColumnNames);
        const short hit = WaitForAction();
        switch (hit) {
            case 1:
                if (IsValidDialog())
                    return true;
                break;
            case 7:
                if (!LoadFormat())
                    CPBeep();
                break;
            case 8: SaveFormat(); break;
            case 11:
            case 12:
            case 13:
            case 14: {
                // From record 3 of 10, item 11 goes to 1, item 12 to 2, item 13 to 4 and item 14
                // to 10.
                const short next = hit == 11 ? 1 : hit == 12 ? current - 1 : hit == 13 ? current + 1 : records;
                // With no records, item 14 would give record 0; this keeps the current one.
                if (next < 1 || next > records)
                    break;
                current = next;
                if (reader)
                    reader(current, data);
                // The data rows have just been replaced, so the other lists take over the
                // selection and scroll of the data list.
                mDataList.AdjustLists();
                break;
            }
            default: {
                const bool accepted = HandleDefaultAction(hit);
                // Taken after the default handling, so a change to the check box survives the next
                // pass, which sets it from this member.
                mColumnNames = mCheckBox.GetValue();
                if (accepted)
                    return false;
                break;
            }
        }
    }
}

bool CPImportDialog::Process(short records, CPFormattedStream& stream)
{
    // The reader lives on the stack, which is enough because it is used while this Process runs.
    // The stream has to stay usable until then.
    CPImportReader reader{&stream, this};
    return Process(records, &reader, &CPImportDialog::sDefaultImportProc);
}

void CPImportDialog::sDefaultImportProc(short record, void* data)
{
    // `data` must be the CPImportReader passed by Process above.
    auto* reader = static_cast<CPImportReader*>(data);
    reader->dialog->DefaultImportProc(record, *reader->stream);
}

// Replaces the data rows with the fields of one record. If the record cannot be reached, the list
// stays empty.
void CPImportDialog::DefaultImportProc(short record, CPFormattedStream& stream)
{
    mDataList.StartLoading();
    try {
        ClearData();
        stream.SetMarker(0, kCPFromStart);
        if (stream.GoToRecord(static_cast<unsigned int>(record))) {
            unsigned char empty[256];
            const char* const kEmpty = "(colonne vide)";
            CPSetPascalBytes(empty, reinterpret_cast<const unsigned char*>(kEmpty), std::strlen(kEmpty));
            for (;;) {
                unsigned char field[256] = {0};
                bool endOfRecord = false;
                const bool endOfStream = stream.ReadField(field, &endOfRecord);
                // The field is added before the end is tested, so the last one of the record is
                // kept. An empty field gets a visible text, which also stops Calibrate from
                // trimming its row.
                AddData(field[0] != 0 ? field : empty);
                if (endOfRecord || endOfStream)
                    break;
            }
        }
    } catch (...) {
        mDataList.EndLoading();
        throw;
    }
    mDataList.EndLoading();
    mDataList.Refresh();
}

// Checks that the lines have as many fields as the first one and that there is a record to import.
// `records` is filled in even when the answer is false. On success the stream is left at record 1.
bool CPCheckImportText(CPTabCrStream& text, unsigned int* records)
{
    text.SetMarker(0, kCPFromStart);
    *records = text.GetNbOfRecords(true);
    bool end = false;
    const unsigned int fields = text.GetNbOfFields(false, &end);
    bool differs = false;
    while (!end) {
        // A last line that is empty or shorter reaches the end: accepted.
        // A last field without a line end leaves the end to the next read,
        // so the position tells too.
        const unsigned int count = text.GetNbOfFields(false, &end);
        // A different count is refused while text remains after the line. Lines of 3, 2 and 3
        // fields fail at the second, but 3, 3 and 2 pass, because the last one reaches the end.
        if (count != fields && !end && text.GetMarker() < text.GetLength()) {
            differs = true;
            break;
        }
    }
    // Framework messages: the lines of the file have different numbers of
    // columns (16); the file has no data to import (17).
    if (differs || fields == 0) {
        CPAlertDialog(kCPFrameworkErrorList, 16);
        return false;
    }
    if (*records == 0 || !text.GoToRecord(1)) {
        CPAlertDialog(kCPFrameworkErrorList, 17);
        return false;
    }
    return true;
}

// The order matters: the names are matched against the data of record 1, so that is loaded first,
// and Calibrate comes once the fields are placed.
bool CPProcessImportDialog(CPImportDialog& dialog, CPTabCrStream& text, CPDataStructure& structure,
                           unsigned int records)
{
    dialog.DefaultImportProc(1, text);
    const short n = structure.GetNbOfProperties();
    // A negative count becomes 0; converted to unsigned, it would ask for billions of rows.
    dialog.ClearRubriques(static_cast<unsigned int>(std::max<short>(0, n)));
    unsigned char name[256];
    // This loop must finish before the next one starts. Otherwise a field without a match could
    // take a row that a later match then overwrites.
    for (short i = 1; i <= n; ++i)
        dialog.SetRubrique(structure.GetPropertyName(i, name), true);
    for (short i = 1; i <= n; ++i)
        dialog.SetRubrique(structure.GetPropertyName(i, name), false);
    dialog.Calibrate();
    // Process counts records in a short, so 40000 records are offered as 32767 for browsing.
    return dialog.Process(static_cast<short>(std::min<unsigned int>(records, 0x7FFF)), text);
}
