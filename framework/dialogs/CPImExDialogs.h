#pragma once
// Column dialogs: the user chooses which columns of a text file feed which
// fields of a record (import), or which fields become the columns of a file
// and in which order (export, print). A column ("rubrique") is a field name,
// empty for an empty column, and a flag.
//
// The choice can be saved to and loaded from a column format file: Mac Roman
// text of type 'TEXT', creator 'ttxt', fields separated by TAB and lines
// ended by CR. An optional first line "Column names in first line", then one
// line per column: "Column", and for a named column TAB, the name, TAB and
// "Y" or "N". Readers accept CR, LF and CR LF; a field keeps its first 255
// characters and the rest up to its end is skipped.

#include "framework/core/CPGeometry.h"
#include "framework/core/CPMemory.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogLists.h"
#include "framework/persistence/CPImExStructure.h"

#include <cstdint>

class CPDataStructure;
class CPFormattedStream;
class CPTabCrStream;

inline constexpr short kCPImportDialog = 961;

// The text of a column format line that sets the column-names option.
inline constexpr const char* kCPColumnNamesLine = "Column names in first line";
inline constexpr const char* kCPColumnLine = "Column";

class CPImExDialog : public CPDialog {
public:
    // Item 1 is the default item, item 2 the cancel item; the title is the
    // description's, or `title` when given.
    explicit CPImExDialog(short dialogID);
    CPImExDialog(short dialogID, const unsigned char* title);

    // Removes column 1 until none is left.
    virtual void ClearRubriques();
    virtual unsigned int GetNbOfRubriques() = 0;
    // Column n (1-based) from a format; false refuses it.
    virtual bool AddRubrique(unsigned int n, unsigned char* name, bool flag) = 0;
    virtual void RemoveRubrique(unsigned int n) = 0;
    virtual void GetRubrique(unsigned int n, unsigned char* name, bool* flag) = 0;
    virtual bool GetRubrique(unsigned char* name, unsigned int* n, bool* flag) = 0;

    // Asks for a format file and reads it; true when nothing was chosen.
    // Failures are reported to the user; false when the format was refused.
    virtual bool LoadFormat();
    // Asks where to save the format and writes it. The previous file stays
    // as it was when the write fails; failures are reported to the user.
    virtual void SaveFormat();
    virtual bool SetFormat(Handle format);
    // Clears the option and the columns, then reads the text; false as soon
    // as a column is refused (the columns read so far stay).
    virtual bool SetFormat(const void* data, long length);
    // A new handle the caller owns.
    virtual Handle GetFormat();
    virtual bool ExportColumnNames() { return mColumnNames; }
    virtual void SetValidButtonTitle(const unsigned char* title);

    const unsigned char* GetStoredTitle() const { return mTitle; }

protected:
    bool mColumnNames = true;
    unsigned char mTitle[256];
};

// An import or export structure that answers from a column dialog (not
// owned), which must outlive it.
class CPImExDlgStructure : public CPImExStructure {
public:
    explicit CPImExDlgStructure(CPImExDialog* dialog);

    bool ExportColumnNames() const override;
    short GetNbOfRubriques() const override;
    void GetRubrique(unsigned int column, unsigned char* name, bool* selected) const override;
    bool GetRubrique(const unsigned char* name, unsigned int* column, bool* selected) const override;

private:
    CPImExDialog* mDialog;
};

class CPImportDialog;

// The three lists of the import dialog show the same rows and selection:
// data row n (a column of the file) is linked to field row n when link row
// n holds a mark.
class CPImportList : public CPDialogTextListItem {
public:
    CPImportList(CPImportDialog* dialog, short item);

    // Gives the other two lists this list's selection and scroll position.
    virtual void AdjustLists();
    bool HandleMouseDown() override;
    void HandleKeyDown(unsigned char key, short modifiers) override;

protected:
    CPImportDialog* mImportDialog;
};

class CPImportDataList : public CPImportList {
public:
    explicit CPImportDataList(CPImportDialog* dialog);
};

class CPImportRubList : public CPImportList {
public:
    explicit CPImportRubList(CPImportDialog* dialog);
    void Draw(CPGraphicEnv* env, Rect rect) override;
};

class CPImportLinkList : public CPImportList {
public:
    explicit CPImportLinkList(CPImportDialog* dialog);
    // Unlinks a linked row, links a row whose data and field are both
    // there, beeps otherwise; never ends the dialog.
    bool DoubleClick(std::int64_t r) override;
    // A double-headed arrow across a linked row.
    void DrawLine(CPGraphicEnv* env, std::int64_t r, Rect rect, bool hilite) override;
};

class CPImportDialog : public CPImExDialog {
public:
    static Point sDialogPosition;

    CPImportDialog();
    explicit CPImportDialog(const unsigned char* title);

    virtual CPImportDataList* GetDataList() { return &mDataList; }
    virtual CPImportRubList* GetRubList() { return &mRubList; }
    virtual CPImportLinkList* GetLinkList() { return &mLinkList; }

    // Empties every link (rows stay).
    void ClearRubriques() override;
    // Then makes the field and link lists at least n rows long.
    virtual void ClearRubriques(unsigned int n);
    unsigned int GetNbOfRubriques() override;
    // Moves the field row of that name, with its link, to row n; links it
    // when the name is not empty and the flag set. Always true: a name not
    // listed is left out.
    bool AddRubrique(unsigned int n, unsigned char* name, bool flag) override;
    void RemoveRubrique(unsigned int n) override;
    void GetRubrique(unsigned int n, unsigned char* name, bool* flag) override;
    bool GetRubrique(unsigned char* name, unsigned int* n, bool* flag) override;
    // By name: links the field to the data row of that text and sets the
    // option (the file names its columns). Otherwise places a field not yet
    // listed in the first empty field row, or at the end.
    virtual void SetRubrique(const unsigned char* name, bool byName);
    using CPImExDialog::SetFormat;
    bool SetFormat(const void* data, long length) override;

    virtual void ClearData();
    virtual unsigned int GetNbOfData();
    virtual void AddData(const unsigned char* text);
    virtual void RemoveData(unsigned int n);
    virtual void GetData(unsigned int n, unsigned char* text);

    // Evens the three lists, then drops trailing rows empty in both the data
    // and the field lists.
    virtual void Calibrate();
    // Sets the option and keeps the user from changing it.
    virtual void ForceFirstLineState(bool flag);

    // `reader` shows a record in the data list; the caller has shown record
    // 1. True when the user imports.
    virtual bool Process(short records, void* data, void (*reader)(short, void*));
    virtual bool Process(short records, CPFormattedStream& stream);
    virtual void DefaultImportProc(short record, CPFormattedStream& stream);
    // `data` points to a CPImportReader.
    static void sDefaultImportProc(short record, void* data);

    // The rect the field list's focus ring goes round: the data list's top,
    // left and bottom with the field list's right edge.
    Rect GetFocusRect();

private:
    CPImportDataList mDataList;
    CPImportRubList mRubList;
    CPImportLinkList mLinkList;
    CPDialogCheckBox mCheckBox;
};

// What sDefaultImportProc reads from.
struct CPImportReader {
    CPFormattedStream* stream;
    CPImportDialog* dialog;
};

// Whether a tab-separated text can be imported: every line has as many
// fields as the first (a last line that is shorter or empty excepted) and
// there is a record to show. A text that cannot be imported is refused with
// its alert; otherwise `records` is its number of records.
bool CPCheckImportText(CPTabCrStream& text, unsigned int* records);
// Shows the first record of `text` in `dialog`, offers the properties of
// `structure` as its fields, linked by name where the file names its
// columns, and lets the user choose. True when the user imports.
bool CPProcessImportDialog(CPImportDialog& dialog, CPTabCrStream& text, CPDataStructure& structure,
                           unsigned int records);
