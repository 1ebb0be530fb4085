// The invoices window's copy and text export: one record of tab-separated
// fields ended by a carriage return per document, its line records after it
// when the columns hold "Nombre lignes"; the export starts with the column
// names when asked.

#include <cstring>

#include "app/account/document/ORVExportFile.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/records/ORVFactureDataStructure.h"
#include "app/group/document/ORVUserFactureRows.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPScrapBook.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPExportDialogs.h"
#include "framework/dialogs/CPImExDialogs.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"

namespace {

constexpr unsigned short kFacturesCopyOptionKey = 0x0800;
// GetCommandState looks for this same type to enable Paste.
constexpr unsigned int kFacturesTextScrap = 'TEXT';
constexpr short kFacturesListTexts = 639;
constexpr short kFacturesExportTitle = 4;  // "Exportation de factures..."
constexpr short kFacturesExportMessages = 353;
constexpr short kFacturesExportPrompt = 25;  // "Exporter les opérations dans :"
constexpr short kFacturesCopyTexts = 375;
constexpr short kFacturesCopyTitle = 44;   // "Format de copie"
constexpr short kFacturesCopyButton = 45;  // "Copier"

// The 61 property names, in order, as the dialog's used columns.
void OfferEveryProperty(CPExportDialog& dialog, const ORVFactureDataStructure& structure)
{
    unsigned char name[256];
    // Properties are numbered from 1, so the last index is the count itself.
    for (short i = 1; i <= kORVFacturePropertyCount; ++i)
        dialog.GetUsedList()->AddStringRow(structure.GetPropertyName(i, name), false);
}

// The column-name record: a column's name where it names a property, an
// empty field where it does not.
void WriteFactureColumnNames(const ORVFactureDataStructure& structure, const CPImExStructure& columns,
                             CPFormattedStream& stream)
{
    // With no columns the loop writes nothing, not even the end of a record.
    const short count = columns.GetNbOfRubriques();
    for (short column = 1; column <= count; ++column) {
        unsigned char name[256] = {0};
        bool selected = false;
        columns.GetRubrique(static_cast<unsigned int>(column), name, &selected);
        unsigned int property = 0;
        // The index found is not used; the lookup just tells whether the name is a property.
        // Clearing the name while still writing the field keeps the later names above their own
        // data.
        if (name[0] == 0 || !structure.FindPropertyIndex(name, &property))
            name[0] = 0;
        // The second argument is true for the last column and ends the record there.
        stream.WriteField(name, column == count);
    }
}

// The document's record, then its line records when the columns count them.
void WriteDocument(const ORVFactureRowColumns& rows, Facture& facture, CPFormattedStream& stream)
{
    // A false result means no line records are to follow, so the document's lines are not read at
    // all.
    if (!rows.WriteFacture(facture, stream))
        return;
    const unsigned int count = facture.lignes.GetNumItems();
    for (unsigned int n = 1; n <= count; ++n) {
        LigneFacture line;
        facture.lignes.GetArrayItem(n, &line);
        rows.WriteLigneFacture(line, stream);
    }
}

}  // namespace

// Copy ---------------------------------------------------------------------------------------

void ORVUserFactures::SelectionToStream(const CPImExStructure& columns, CPFormattedStream& stream)
{
    if (!mListView)
        return;
    ORVUserPreferences& group = GetUserPrefs();
    const ORVFactureRowColumns rows(&ORVUserDocumentOf(group), columns);
    long row = 0;
    // The row moves on by one before each further search, or the same line would be found again.
    // The increment is in the loop's header so that the continue statements below go through it
    // too.
    for (bool found = mListView->GetFirstSelectedLine(&row); found; ++row, found = mListView->GetNextSelectedLine(&row)) {
        if (row < 0 || static_cast<unsigned long>(row) >= mLines.GetNumItems())
            continue;
        FacturesDataItem item;
        // List rows count from 0 and mLines from 1: row 0 is item 1.
        mLines.GetArrayItem(static_cast<unsigned int>(row + 1), &item);
        if (item.kind != kFacturesDocument)
            continue;
        Facture facture;
        // A document the store cannot give is left out and the copy goes on with the next one.
        if (ORVUserStoreOf(group).GetFacture(item.facture, &facture))
            WriteDocument(rows, facture, stream);
    }
}

void ORVUserFactures::DoEventCopySelection(const CPImExStructure& columns)
{
    // The text stream writes into bytes through a pointer, so bytes is declared first and
    // destroyed last. The scrap is set even when the selection held no document and nothing was
    // written.
    CPHandleStream bytes(true, true);
    CPTabCrStream text(&bytes, true);
    SelectionToStream(columns, text);
    CPPutToScrap(kFacturesTextScrap, bytes);
}

void ORVUserFactures::DoUserCopySelection()
{
    ORVFactureDataStructure structure(&ORVUserDocumentOf(GetUserPrefs()));
    // Without Option the copy uses the default columns at once; with it, a dialog lets the user
    // choose them.
    if ((CPGetKeyModifiers() & kFacturesCopyOptionKey) == 0) {
        const CPImExStructure columns(&structure, true);
        DoEventCopySelection(columns);
        return;
    }
    unsigned char title[256] = {0};
    unsigned char button[256] = {0};
    CPExportDialog dialog(CPStrGet(kFacturesCopyTexts, kFacturesCopyTitle, title));
    OfferEveryProperty(dialog, structure);
    dialog.ForceFirstLineState(false);
    dialog.SetValidButtonTitle(CPStrGet(kFacturesCopyTexts, kFacturesCopyButton, button));
    // Cancelling returns before the scrap is touched.
    if (!dialog.Process())
        return;
    // The columns are read from the dialog, which has to stay alive while they are in use.
    // SelectionToStream writes no column names, whatever the dialog holds.
    const CPImExDlgStructure columns(&dialog);
    DoEventCopySelection(columns);
}

// Export -------------------------------------------------------------------------------------

void ORVUserFactures::DoEventExportText(const CPImExStructure& columns, CPFormattedStream& stream)
{
    ORVUserPreferences& group = GetUserPrefs();
    if (columns.ExportColumnNames()) {
        const ORVFactureDataStructure structure(&ORVUserDocumentOf(group));
        WriteFactureColumnNames(structure, columns, stream);
    }
    const ORVFactureRowColumns rows(&ORVUserDocumentOf(group), columns);
    CPDialDialog dial(kFacturesListTexts, kFacturesExportTitle, 0, 0);
    // Group lines count in the total though only documents are written.
    const unsigned long total = mLines.GetNumItems();
    unsigned long done = 0;
    FactureHeader header;
    unsigned int id = 0;
    long line = 0;
    // Walks the documents of the list whether or not they are selected. The walk gives just a
    // header and an id, so the full document, lines included, is read from the store.
    for (bool found = GetFirstFacture(&header, &id, &line); found; found = GetNextFacture(&header, &id, &line)) {
        Facture facture;
        if (ORVUserStoreOf(group).GetFacture(id, &facture))
            WriteDocument(rows, facture, stream);
        // With 40 lines, 4 of them group lines, the last of the 36 documents shows 35 * 100 / 40 =
        // 87, and the call after the loop brings it to 100. The division is reached only once a
        // document has been found, so an empty list does not divide by zero.
        dial.SetValue(static_cast<short>(done * 100 / total));
        ++done;
    }
    dial.SetValue(100);
}

void ORVUserFactures::DoEventExportText(const CPImExStructure& columns, const CPFileSpec& file)
{
    // A file already there keeps its content until the whole new text has
    // been written beside it and renamed over it.
    ORVWriteTextExportFile(file, [&](CPTabCrStream& text) { DoEventExportText(columns, text); });
}

void ORVUserFactures::DoEventExportText(const CPFileSpec& file)
{
    // The columns are given the structure's address, so the structure is declared first and
    // outlives them.
    ORVFactureDataStructure structure(&ORVUserDocumentOf(GetUserPrefs()));
    const CPImExStructure columns(&structure, true);
    DoEventExportText(columns, file);
}

void ORVUserFactures::DoEventExportText(CPFormattedStream& stream)
{
    // Same default columns as the overload for a file, but the caller owns the stream and decides
    // where the text goes.
    ORVFactureDataStructure structure(&ORVUserDocumentOf(GetUserPrefs()));
    const CPImExStructure columns(&structure, true);
    DoEventExportText(columns, stream);
}

void ORVUserFactures::DoUserExport()
{
    unsigned char title[256] = {0};
    CPExportDialog dialog(CPStrGet(kFacturesListTexts, kFacturesExportTitle, title));
    ORVFactureDataStructure structure(&ORVUserDocumentOf(GetUserPrefs()));
    OfferEveryProperty(dialog, structure);
    if (!dialog.Process())
        return;
    unsigned char prompt[256] = {0};
    unsigned char name[256] = {0};
    CPStrGet(kFacturesExportMessages, kFacturesExportPrompt, prompt);
    CPFileSpec file;
    bool replace = false;
    // Cancelling here, like cancelling the columns dialog before it, ends the command with no file
    // written.
    if (!CPStandardSaveFile(prompt, name, nullptr, kCPTextFileType, &file, &replace, nullptr))
        return;
    const CPImExDlgStructure columns(&dialog);
    // A failure while writing is reported to the user here and does not leave the command.
    try {
        DoEventExportText(columns, file);
    } catch (...) {
        CPReportCurrentException();
    }
}
