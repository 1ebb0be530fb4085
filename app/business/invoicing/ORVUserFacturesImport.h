#pragma once
// The invoices window's imports of tab-separated text (pasted, dropped or
// from a file) and its export of the selected documents to the synced
// folder. An import adds each document through the recording AddFacture, so
// that Undo deletes them all and Redo adds them again; the parties, modes,
// deals, assignments, VAT rates and articles it made by name stay.

#include "app/business/invoicing/ORVUserFacturesActions.h"
#include "framework/persistence/CPFileUtils.h"

class CPImExStructure;
class CPStream;
class CPTabCrStream;

class ORVUserFacturesImportAction : public ORVUserFacturesAction {
public:
    ORVUserFacturesImportAction(ORVUserFactures& module, short undoList, short undoIndex, short redoList,
                                short redoIndex);

    // The text with the 61 columns in property order; with `names` the
    // first record names the columns and is not a document.
    virtual bool ImportTextStream(CPStream* stream, bool names);
    // Each document record, followed by as many line records as its
    // "Nombre lignes" says, becomes a document at the end of the store. A
    // field its property refuses is reported and keeps its default; the
    // import goes on. Every record is read once, in order, up to the number
    // of fields of the first record. True once a document was added.
    virtual bool ImportTextStream(CPImExStructure* columns, CPTabCrStream* stream, bool names);
};

// The clipboard's text; with the Option key held the user first links the
// text's columns to the properties.
class ORVUserFacturesPasteAction : public ORVUserFacturesImportAction {
public:
    explicit ORVUserFacturesPasteAction(ORVUserFactures& module);
    bool DoAction() override;
    // Reads the clipboard's text with these columns; a failure is shown here
    // and answers false.
    virtual bool PasteData(CPImExStructure* columns);
};

// Text dropped on the list: the 61 columns, no names record.
class ORVUserFacturesDropAction : public ORVUserFacturesImportAction {
public:
    // The stream is the caller's, used only while DoAction runs.
    ORVUserFacturesDropAction(ORVUserFactures& module, CPStream& text);
    bool DoAction() override;

private:
    CPStream& mText;  // not owned
};

// A text file, chosen or dropped: anything not of type 'TEXT' is left
// alone, silently; otherwise the user links its columns first.
class ORVUserFacturesImportFileAction : public ORVUserFacturesImportAction {
public:
    ORVUserFacturesImportFileAction(ORVUserFactures& module, const CPFileSpec& file);
    bool DoAction() override;
    virtual bool ImportTextFile(CPFileSpec& file);

private:
    CPFileSpec mFile;
};

// The selected documents, with their lines, as one text file in the folder
// "Export factures ORV Tessaro" of the synced folder, named from the date and
// the tick count: a 32-bit little-endian length, then the text. Never kept.
class ORVUserFacturesExportDropBoxAction : public ORVUserFacturesAction {
public:
    explicit ORVUserFacturesExportDropBoxAction(ORVUserFactures& module);
    bool DoAction() override;
};
