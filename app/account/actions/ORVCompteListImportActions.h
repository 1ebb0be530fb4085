#pragma once
// The register's imports: operations and their split lines read from
// tab-separated text (pasted, dropped or from a file), from a QIF statement
// or from another account, added through the recording operations so that
// one undo removes the whole import. An account exchange file is imported
// by the account itself, outside the undo.
//
// Nothing is half imported: every record is read and every new operation's
// date tested against the lock date before the first one is added, and an
// error raised while adding undoes what was added before it is shown.

#include "app/account/actions/ORVCompteListAction.h"
#include "framework/persistence/CPFileUtils.h"

class CPImExStructure;
class CPStream;
class CPTabCrStream;
class CPHandleStream;
class ORVCompteReader;

class ORVCompteListImportAction : public ORVCompteListAction {
public:
    ORVCompteListImportAction(short undoList, short undoIndex, short redoList, short redoIndex,
                              ORVCompteRegister& list);

    // The text with the default columns: column i is property i of the
    // operation (23 properties); with `skipFirst` the first record is a line
    // of titles. True when operations were added.
    virtual bool ImportTextStream(CPStream* stream, bool skipFirst);
    // The text with the columns `mapping` gives. An operation record whose
    // "Nbr de sous-opérations" holds n is followed by (at most) n split-line
    // records. A field its property refuses is reported and keeps the
    // default; reading goes on.
    virtual bool ImportTextStream(CPImExStructure* mapping, CPTabCrStream* stream, bool skipFirst);
    // A QIF statement: its transactions become reconciled operations (and
    // their split lines), its names the account's categories, third parties
    // and securities. With `updateQuotes`, a security's quotes follow the
    // price of its transactions. False, with nothing changed, for a text
    // that is not QIF (the user is told). Nothing of the account changes
    // before every transaction has been read and accepted.
    virtual bool ImportQifStream(CPTabCrStream* stream, bool updateQuotes);
    // Copies the operations of another account: each reference becomes the
    // record of the same name here (made when missing), and amounts in
    // another currency are converted, the amount read kept as the origin
    // amount.
    virtual bool ImportCompteStream(ORVCompteReader* reader);
};

// Adds the operations the clipboard's text holds, in the form the
// register's copy writes. With the option key held the user first maps the
// text's columns.
class ORVCompteListPasteAction : public ORVCompteListImportAction {
public:
    explicit ORVCompteListPasteAction(ORVCompteRegister& list);

    // Reads the clipboard's text with these columns.
    virtual bool PasteData(CPImExStructure* mapping);

protected:
    bool RecordAction() override;
};

// Adds the operations of text dropped on the register (default columns, no
// title line).
class ORVCompteListDropAction : public ORVCompteListImportAction {
public:
    // The stream is the caller's and must stay valid until DoAction returns.
    ORVCompteListDropAction(ORVCompteRegister& list, CPHandleStream& stream);

protected:
    bool RecordAction() override;

private:
    CPHandleStream* mStream;  // not owned
};

// Imports a file dropped on the register or chosen with its import command.
// Its kind decides, first match wins: an exchange file (".xmd" or type
// 'XMDF') goes to the account; a name ending ".qif" is read as a QIF
// statement; a file of type 'TEXT' is read as tab-separated text once the
// user has mapped its columns. Any other file is refused with a message.
class ORVCompteListImportFileAction : public ORVCompteListImportAction {
public:
    // `updateQuotes`: a security's quotes follow the price of the QIF
    // transactions (the group's QIF import into a new account asks it).
    ORVCompteListImportFileAction(ORVCompteRegister& list, const CPFileSpec& file, bool updateQuotes);

    // The name ends with ".qif", case and accents ignored.
    virtual bool IsQifFile(CPFileSpec& file);
    // Type 'XMDF', or a name ending with ".xmd" (case and accents ignored).
    virtual bool IsXMDFile(CPFileSpec& file);
    // The column dialog over the file, then the text reader; false when the
    // user cancels.
    virtual bool ImportTextFile(CPFileSpec& file);
    virtual bool ImportQifFile(CPFileSpec& file, bool updateQuotes);
    // Has the account import the exchange file; always false (nothing is
    // recorded).
    virtual bool ImportXMDFile(CPFileSpec& file);

    const CPFileSpec& GetFile() const { return mFile; }

protected:
    bool RecordAction() override;

private:
    CPFileSpec mFile;
    bool mUpdateQuotes;
};
