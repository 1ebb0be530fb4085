/*
 * Brings invoices into the module from pasted, dropped or filed text and writes the selected ones
 * as text into a synced folder. Each route is an action object that a module method posts to the
 * action handler. The import routes all end in ImportTextStream, which maps columns to properties
 * once, then reads an invoice record followed by one record for each of its lines and passes the
 * result to AddFacture. A field that a property refuses is skipped and does not stop the import.
 * The export gathers its text in memory first and then writes it to a newly named file.
 */
#include "app/business/invoicing/ORVUserFacturesImport.h"

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/records/ORVFactureDataStructure.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPScrapBook.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPImExDialogs.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/persistence/CPDropBox.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "system/TickCount.h"

namespace {

constexpr unsigned int kInvoiceTextScrap = 'TEXT';
constexpr unsigned short kInvoicePasteOptionKey = 0x0800;
constexpr short kInvoiceUndoTexts = 406;
// In list 406 each redo text stands just before its undo text, while the action constructors take
// the undo index first; keep that swap in mind when adding a pair.
constexpr short kRedoPaste = 4, kUndoPaste = 5;
constexpr short kRedoImport = 6, kUndoImport = 7;
constexpr short kRedoDrop = 10, kUndoDrop = 11;
constexpr short kFieldMessages = 258;
constexpr short kCannotImportField = 7;  // "Impossible d'importer ^1 dans ^2 !"
constexpr short kPasteTexts = 375;
constexpr short kPasteTitle = 46;   // "Format de collage"
constexpr short kPasteButton = 47;  // "Coller"
constexpr short kPasteMessages = 353;
constexpr short kPasteQuestion = 28;  // "Ajouter les opérations à partir du presse-papiers ?"

// Mac Roman, length first.
constexpr unsigned char kNoSyncedFolder[] = "\x2A" "Impossible de trouver le dossier DropBox !";
static_assert(sizeof kNoSyncedFolder == 0x2A + 2);
// The accented letter is an octal escape, which ends after three digits. A hexadecimal escape
// would run on into the "e" that follows, as that is a hex digit too.
constexpr unsigned char kNoExportFolder[] = "\x2D" "Impossible de cr\216er le dossier dans DropBox !";
static_assert(sizeof kNoExportFolder == 0x2D + 2);
constexpr const char* kExportFolderName = "Export factures ORV Tessaro";

// The busy cursor while it lives.
class ImportCursor {
public:
    // The push is paired with a pop in the destructor, so the former cursor returns even when an
    // exception leaves the import.
    ImportCursor() { CPPushCursor(2); }
    ~ImportCursor() { CPPopCursor(); }
    // A copy would pop the cursor a second time for a single push.
    ImportCursor(const ImportCursor&) = delete;
    ImportCursor& operator=(const ImportCursor&) = delete;
};

// Shows, inside its catch block, why a property refused a field. A
// document's error names the text and the column; a line's CPException
// shows its own text.
void ShowRefusedField(const unsigned char* field, const unsigned char* column, bool line)
{
    unsigned char message[256];
    CPStrGet(kFieldMessages, kCannotImportField, message);
    CPStrInsertVar(message, 1, field);
    CPStrInsertVar(message, 2, column);
    try {
        // Throws the exception being handled once more, just to sort it by type in the handlers
        // below. With no exception in flight this statement would end the program.
        throw;
    } catch (CPException& error) {
        // An error code of 0 asks for silence: no dialog appears, yet the field stays skipped. The
        // short codes below follow the same rule.
        if (error.GetError() == 0)
            return;
        CPErrorDialog(error.GetError(), line ? error.GetErrorStr() : message);
    } catch (short code) {
        if (code != 0)
            CPErrorDialog(code, message);
    } catch (...) {
        CPAlertDialog(message);
    }
}

// The property each column k (from 1) sets (0: none), with the names of the
// columns that set one for the messages: looked up once per import, not
// once per field.
struct ColumnProperties {
    std::vector<unsigned int> index;
    std::map<unsigned int, std::array<unsigned char, 256>> names;
};

ColumnProperties PropertiesOf(CPImExStructure& columns, unsigned int fields, const CPDataStructure& structure)
{
    ColumnProperties properties;
    // One slot more than there are fields, so that column k is found at index[k] and slot 0 stays
    // unused: 3 fields make 4 slots.
    properties.index.assign(fields + 1, 0);
    for (unsigned int k = 1; k <= fields; ++k) {
        std::array<unsigned char, 256> name{};
        bool within = false;
        columns.GetRubrique(k, name.data(), &within);
        unsigned int index = 0;
        // A column without a name, one not reported as within, or one whose name this structure
        // does not know keeps 0, and its fields are read but dropped. The name is stored under the
        // same condition, so names.at(k) in ReadRecordInto finds an entry for each index that is
        // not 0.
        if (name[0] != 0 && within && structure.FindPropertyIndex(name.data(), &index)) {
            properties.index[k] = index;
            properties.names[k] = name;
        }
    }
    return properties;
}

// One record read into `record`: field k goes to the property of column k,
// for k up to the number of fields of the first record; the rest of the
// record is skipped, so that the stream stands at the next record.
void ReadRecordInto(const ColumnProperties& columns, CPTabCrStream& stream, const CPDataStructure& structure,
                    void* record, bool line)
{
    const unsigned int length = stream.GetLength();
    for (unsigned int k = 1;; ++k) {
        unsigned char field[256] = {0};
        bool ended = false;
        stream.ReadField(field, &ended);
        // A last field without a line end ends the text.
        ended = ended || stream.GetMarker() >= length;
        // The size test drops surplus fields: if the first record had 3, fields 4 and 5 of a
        // longer record are read past. A record shorter than the first leaves the remaining
        // properties as they were.
        if (k < columns.index.size() && columns.index[k] != 0) {
            // The try block encloses a single field, so a refused value costs only that field and
            // reading goes on with the next.
            try {
                structure.SetProperty(record, static_cast<short>(columns.index[k]), field);
            } catch (...) {
                ShowRefusedField(field, columns.names.at(k).data(), line);
            }
        }
        if (ended)
            return;
    }
}

// The clipboard's text, null without one.
Handle ClipboardInvoiceText()
{
    Handle text = nullptr;
    if (!CPGetScrapData(kInvoiceTextScrap, &text))
        return nullptr;
    return text;
}

// n in decimal, at least `digits` long with leading zeros.
unsigned char* PaddedNumber(unsigned long n, std::size_t digits, unsigned char* out)
{
    // Pads but never cuts: 5 with 2 digits gives 05, while 123456 with 4 digits stays whole. The
    // result is a length byte and the digits without a closing zero, and out is returned so that
    // the call can stand as an argument.
    std::string text = std::to_string(n);
    if (text.size() < digits)
        text.insert(0, digits - text.size(), '0');
    out[0] = static_cast<unsigned char>(text.size());
    std::memcpy(out + 1, text.data(), text.size());
    return out;
}

}  // namespace

// Import base ---------------------------------------------------------------------------------

ORVUserFacturesImportAction::ORVUserFacturesImportAction(ORVUserFactures& module, short undoList, short undoIndex,
                                                         short redoList, short redoIndex)
    : ORVUserFacturesAction(module, undoList, undoIndex, redoList, redoIndex, false)
{
}

// The route without a dialog: the columns come from a default structure, and the work is left to
// the other overload.
bool ORVUserFacturesImportAction::ImportTextStream(CPStream* stream, bool names)
{
    ORVFactureDataStructure structure(&ORVUserDocumentOf(GetModule().GetUserPrefs()));
    CPImExStructure columns(&structure, true);
    CPTabCrStream text(stream, true);
    return ImportTextStream(&columns, &text, names);
}

// Expects a stream that can go back to its start, since the text is counted before it is read.
// False means that there was no record to import; refused fields do not change the result, as
// their invoice is added all the same.
bool ORVUserFacturesImportAction::ImportTextStream(CPImExStructure* columns, CPTabCrStream* stream, bool names)
{
    ORVUserPreferences& group = GetModule().GetUserPrefs();
    const ORVFactureDataStructure factureStructure(&ORVUserDocumentOf(group));
    const ORVLigneFactureDataStructure ligneStructure(&ORVUserDocumentOf(group));
    CPStackArrayLoad load(GetModule().GetLines());

    // A caller may have moved the stream already, for counting or for a dialog's preview, and the
    // number of fields must come from the first record.
    stream->SetMarker(0, kCPFromStart);
    bool endOfStream = false;
    const unsigned int fields = stream->GetNbOfFields(true, &endOfStream);
    const unsigned int records = stream->GetNbOfRecords(true);
    // Records are counted in 32 bits and read in one pass: going to a
    // record reads the text again from its start.
    unsigned int record = names ? 1 : 0;
    // The variable holds how many records are used up, whereas GoToRecord counts from 1, hence the
    // added 1. An empty text stops at 0 >= 0, and a text holding only its names at 1 >= 1.
    if (record >= records || !stream->GoToRecord(record + 1))
        return false;
    ImportCursor cursor;
    // The same columns are looked up in both structures because invoice and line records share one
    // text: column 3 may set one property of an invoice and a different one, or none, of its
    // lines.
    const ColumnProperties factureColumns = PropertiesOf(*columns, fields, factureStructure);
    const ColumnProperties ligneColumns = PropertiesOf(*columns, fields, ligneStructure);
    bool added = false;
    // For example, with names and 5 records, record 2 is read as an invoice. If it then has 2
    // lines, records 3 and 4 fill them and record 5 begins the next invoice.
    while (record < records) {
        ++record;
        Facture facture(ORVUserSetsOwnerOf(group).GetBusinessGroup());
        ReadRecordInto(factureColumns, *stream, factureStructure, &facture, false);
        // The count of lines is taken after the invoice's own record has been read, so that record
        // must come first. When the text runs out early, the counter climbs past the total, which
        // skips the reads and also ends the outer loop.
        for (unsigned int l = 1; l <= facture.lignes.GetNumItems(); ++l) {
            // Lines the text lacks stay empty.
            if (++record > records)
                continue;
            LigneFacture ligne;
            facture.lignes.GetArrayItem(l, &ligne);
            ReadRecordInto(ligneColumns, *stream, ligneStructure, &ligne, true);
            // The fields went into a local copy; without this step the array would keep the line
            // as it was before reading.
            facture.lignes.SetArrayItem(l, ligne);
        }
        std::uint32_t id = 0;
        // Called once the lines are filled in, so that the module receives the complete invoice.
        // The id it hands back is not used here.
        AddFacture(facture, &id);
        added = true;
    }
    return added;
}

// Paste ---------------------------------------------------------------------------------------

ORVUserFacturesPasteAction::ORVUserFacturesPasteAction(ORVUserFactures& module)
    : ORVUserFacturesImportAction(module, kInvoiceUndoTexts, kUndoPaste, kInvoiceUndoTexts, kRedoPaste)
{
}

bool ORVUserFacturesPasteAction::DoAction()
{
    CPStackHandle text(ClipboardInvoiceText());
    if (!static_cast<Handle>(text))
        return false;
    ORVFactureDataStructure structure(&ORVUserDocumentOf(GetModule().GetUserPrefs()));
    // Without the Option key, a yes to the question pastes with the default columns. With it, the
    // user assigns the columns in the import dialog instead.
    if ((CPGetKeyModifiers() & kInvoicePasteOptionKey) == 0) {
        if (!CPConfirmDialog(kPasteMessages, kPasteQuestion))
            return false;
        CPImExStructure columns(&structure, true);
        return PasteData(&columns);
    }
    // This stream feeds only the count and the dialog. PasteData fetches the clipboard again and
    // opens a stream of its own.
    CPHandleStream bytes(static_cast<Handle>(text), false);
    CPTabCrStream records(&bytes, true);
    unsigned char title[256] = {0};
    CPImportDialog dialog(CPStrGet(kPasteTexts, kPasteTitle, title));
    const unsigned int count = records.GetNbOfRecords(true);
    dialog.DefaultImportProc(1, records);
    dialog.ClearRubriques(kORVFacturePropertyCount);
    unsigned char name[256];
    // Properties are numbered from 1 up to and including the count. The two loops stay separate so
    // that all names sent with true come before the first one sent with false; a single loop would
    // interleave them.
    for (short i = 1; i <= kORVFacturePropertyCount; ++i)
        dialog.SetRubrique(structure.GetPropertyName(i, name), true);
    for (short i = 1; i <= kORVFacturePropertyCount; ++i)
        dialog.SetRubrique(structure.GetPropertyName(i, name), false);
    dialog.Calibrate();
    // A pasted text never has its first record taken for names.
    dialog.ForceFirstLineState(false);
    dialog.SetValidButtonTitle(CPStrGet(kPasteTexts, kPasteButton, title));
    // Process takes a short, so 40000 records are announced as 32767. This does not shorten the
    // import, because ImportTextStream makes its own count.
    if (!dialog.Process(static_cast<short>(count < 0x7FFF ? count : 0x7FFF), records))
        return false;
    CPImExDlgStructure columns(&dialog);
    return PasteData(&columns);
}

bool ORVUserFacturesPasteAction::PasteData(CPImExStructure* columns)
{
    try {
        // The clipboard may have changed or emptied while the question or dialog was open, so the
        // text is fetched and tested again.
        CPStackHandle text(ClipboardInvoiceText());
        if (!static_cast<Handle>(text))
            return false;
        CPHandleStream bytes(static_cast<Handle>(text), false);
        CPTabCrStream records(&bytes, true);
        return ImportTextStream(columns, &records, false);
    } catch (...) {
        // Exceptions end here as a report and a false result, whereas the drop and file actions
        // let those of ImportTextStream pass to their caller.
        CPReportCurrentException();
        return false;
    }
}

// Drop ----------------------------------------------------------------------------------------

ORVUserFacturesDropAction::ORVUserFacturesDropAction(ORVUserFactures& module, CPStream& text)
    : ORVUserFacturesImportAction(module, kInvoiceUndoTexts, kUndoDrop, kInvoiceUndoTexts, kRedoDrop), mText(text)
{
}

// Nothing is asked on a drop, so the default columns apply and the first record is read as an
// invoice, not as names.
bool ORVUserFacturesDropAction::DoAction()
{
    return ImportTextStream(&mText, false);
}

// File ----------------------------------------------------------------------------------------

ORVUserFacturesImportFileAction::ORVUserFacturesImportFileAction(ORVUserFactures& module, const CPFileSpec& file)
    : ORVUserFacturesImportAction(module, kInvoiceUndoTexts, kUndoImport, kInvoiceUndoTexts, kRedoImport),
      mFile(file)
{
}

bool ORVUserFacturesImportFileAction::DoAction()
{
    // A file of another type, or with none, is not ours to read.
    if (CPGetFileType(mFile) != kCPTextFileType)
        return false;
    return ImportTextFile(mFile);
}

// One stream serves both the dialog and the import. The dialog may leave it at any place, since
// ImportTextStream goes back to the start before reading.
bool ORVUserFacturesImportFileAction::ImportTextFile(CPFileSpec& file)
{
    CPFileStream bytes(file);
    bytes.Open(kCPReadAccess);
    CPTabCrStream records(&bytes, true);
    records.SetMarker(0, kCPFromStart);
    const unsigned int count = records.GetNbOfRecords(true);
    ORVFactureDataStructure structure(&ORVUserDocumentOf(GetModule().GetUserPrefs()));
    CPImportDialog dialog;
    if (!CPProcessImportDialog(dialog, records, structure, count))
        return false;
    // Built on a pointer to the dialog, which must therefore outlive it. Declared after the
    // dialog, it is destroyed first.
    CPImExDlgStructure columns(&dialog);
    // Only in this route can the first record be taken for names: the dialog decides, while paste
    // and drop pass false.
    return ImportTextStream(&columns, &records, dialog.ExportColumnNames());
}

// Synced-folder export ------------------------------------------------------------------------

ORVUserFacturesExportDropBoxAction::ORVUserFacturesExportDropBoxAction(ORVUserFactures& module)
    : ORVUserFacturesAction(module, kInvoiceUndoTexts, 0, kInvoiceUndoTexts, 0, false)
{
}

// Both folders are settled before any text is made, so a failure there shows its message and
// leaves no file behind. False is returned on every path, the successful one included, as the
// export adds no invoice to the module.
bool ORVUserFacturesExportDropBoxAction::DoAction()
{
    CPFileSpec synced;
    if (!CPGetDropBoxFolder(&synced)) {
        CPAlertDialog(kNoSyncedFolder);
        return false;
    }
    CPFileSpec folder;
    if (!CPMakeDirectory(synced, kExportFolderName, &folder)) {
        CPAlertDialog(kNoExportFolder);
        return false;
    }

    // The text is collected in memory because its length has to be written ahead of it, and that
    // is known only once the selection is complete.
    CPHandleStream bytes(true, true);
    {
        // The inner block ends the record stream's life before the bytes are written out below, so
        // anything its destructor still does is done by then.
        ORVFactureDataStructure structure(&ORVUserDocumentOf(GetModule().GetUserPrefs()));
        const CPImExStructure columns(&structure, true);
        CPTabCrStream text(&bytes, true);
        GetModule().SelectionToStream(columns, text);
    }

    unsigned char name[256] = {0};
    unsigned char value[256] = {0};
    // The length byte counts the 16 characters of the pattern. For a user named poste on 5 March
    // 2024 at tick 123, the five insertions give poste-240305-0123.txt.
    CPStrCopy(reinterpret_cast<const unsigned char*>("\x10" "^1-^2^3^4-^5.txt"), name);
    CPStrInsertVar(name, 1, CPGetUserName(value, false));
    // The remainder keeps the last two digits of the year, and padding restores a lost zero: 2005
    // leaves 5, which becomes 05. With fixed widths, one user's files sort by date within a
    // century.
    CPStrInsertVar(name, 2, PaddedNumber(CPGetCurrentYear() % 100, 2, value));
    CPStrInsertVar(name, 3, PaddedNumber(CPGetCurrentMonth(), 2, value));
    CPStrInsertVar(name, 4, PaddedNumber(CPGetCurrentDayOfMonth(), 2, value));
    // The tick count tells exports of the same day apart. Four digits are a minimum, so a larger
    // count makes the name longer.
    CPStrInsertVar(name, 5, PaddedNumber(TickCount(), 4, value));

    CPFileSpec file;
    CPGetSubFile(folder, name, &file);
    CPFileStream output(file);
    output.Create(kCPTextFileCreator, kCPTextFileType, true, false);
    output.Open(kCPReadWriteAccess);
    output.SetMarker(0, kCPFromStart);
    // The peer that reads the folder expects the length first.
    output.WriteHandle(static_cast<Handle>(bytes), CPMacIntelEncoding());
    output.Close();
    return false;
}

// The module's side -------------------------------------------------------------------------

void ORVUserFactures::DoUserPasteFactures()
{
    // The unique_ptr hands the action over to the handler. The action works on this module through
    // the reference it is given, so the module has to exist whenever the action runs.
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesPasteAction>(*this));
}

void ORVUserFactures::DoUserDropText(CPStream& text)
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesDropAction>(*this, text));
}

void ORVUserFactures::DoUserDropFile(CPFileSpec& file)
{
    GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesImportFileAction>(*this, file));
}

void ORVUserFactures::DoUserImport()
{
    // Limits the dialog to text files; the 1 passed below is the length of this array. The action
    // tests the type again, because a dropped file reaches it without passing this dialog.
    unsigned int types[] = {kCPTextFileType};
    CPFileSpec file;
    unsigned char prompt[256] = {0};
    // When the dialog returns false, nothing is posted and the module stays as it is.
    if (CPStandardOpenFile(prompt, nullptr, types, 1, false, nullptr, &file, nullptr))
        DoUserImport(file);
}

bool ORVUserFactures::DoUserImport(CPFileSpec& file)
{
    return GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesImportFileAction>(*this, file));
}

bool ORVUserFactures::DoUserExportToDropBoxFactures()
{
    // The result is whatever the handler returns for the action, and that action answers false
    // even after writing its file, so do not read it as success or failure of the export.
    return GetActionHandler().PostToDoAction(std::make_unique<ORVUserFacturesExportDropBoxAction>(*this));
}
