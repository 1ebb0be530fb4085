// The register's text export and the copy of its selection: records of
// tab-separated fields ended by a carriage return, one an operation, its
// split lines after it when the columns hold the split-line count.

#include <vector>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteRows.h"
#include "app/account/document/ORVExportFile.h"
#include "app/account/document/ORVTextExport.h"
#include "app/account/register/ORVCompteList.h"
#include "app/account/register/ORVCompteListServices.h"
#include "app/properties/ORVOpDataStructure.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPExportDialogs.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"

namespace {

// The same bits as in the commands' handlers, tested here on the live keyboard state.
constexpr unsigned short kExportShiftKey = 0x0200;
constexpr unsigned short kExportOptionKey = 0x0800;

constexpr short kExportMessages = 353;
constexpr short kExportProgress = 26;  // "Exportation d'opérations..."
constexpr short kExportPrompt = 25;    // "Exporter les opérations dans :"
constexpr short kCopyTexts = 375;
constexpr short kCopyTitle = 44;   // "Format de copie"
constexpr short kCopyButton = 45;  // "Copier"

// Mac Roman.
constexpr unsigned char kCompatibleQuestion[] = "\x2A" "Cr\x8E" "er un fichier compatible ORV PC 2.0.5 ?";
// The first byte is the length, 0x2A or 42 characters, and the compiler adds a closing zero, so
// the array must hold 42 + 2 = 44 bytes. Changing the text without its length stops the build. The
// literal is cut after each escape because the C and the e that follow are hexadecimal digits and
// would be read as part of it.
static_assert(sizeof kCompatibleQuestion == 0x2A + 2);

// The rows of operations and of their split lines under one set of
// columns: the operation's record and, when the columns hold the split-line
// count, one record per split line, `advance` called after each.
class OperationRows {
public:
    OperationRows(ORVCompte& compte, const CPImExStructure& columns)
        : mCompte(&compte),
          mOpStructure(ORVCompteInterfaceOf(compte)),
          mSousOpStructure(ORVCompteInterfaceOf(compte)),
          mOps(mOpStructure, columns),
          mSousOps(mSousOpStructure, columns)
    {
    }
    template <class Advance>
    void Write(Operation& op, CPFormattedStream& stream, Advance advance)
    {
        // A false result means that split lines are not wanted under these columns, so the method
        // ends after the operation's own record.
        if (!mOps.Write(&op, stream))
            return;
        SousOperation line;
        unsigned int linePosition = 0;
        ORVCompteModuleHost& host = ORVCompteModuleHostOf(*mCompte);
        for (bool more = host.GetFirstSousOperation(op, &line, &linePosition); more;
             more = host.GetNextSousOperation(op, &line, &linePosition)) {
            mSousOps.Write(&line, stream);
            // Called for split lines alone; a caller that counts the operations as well does so
            // itself after Write returns.
            advance();
        }
    }

private:
    ORVCompte* mCompte;
    // Members are built in the order of their declaration, and the two row writers are built from
    // the two structures. The structures must stay above them.
    ORVOpDataStructure mOpStructure;
    ORVSousOpDataStructure mSousOpStructure;
    ORVCompteRows mOps;
    ORVCompteRows mSousOps;
};

// The export dialog over every property of the operation record, in order.
void FillUsedColumns(CPExportDialog& dialog, ORVOpDataStructure& structure)
{
    unsigned char name[256];
    const short n = structure.GetNbOfProperties();
    for (short i = 1; i <= n; ++i)
        dialog.GetUsedList()->AddStringRow(structure.GetPropertyName(i, name), false);
}

}  // namespace

// Export -----------------------------------------------------------------------------------

void ORVCompteList::DoEventExportText(const CPImExStructure& columns, CPFormattedStream& stream)
{
    // The column names go out before the first record, which a copy of the selection does without.
    ORVTextExportOf(*mCompte).WriteColumnNames(columns, stream);
    CPDialDialog dial(kExportMessages, kExportProgress, 0, 0);
    const unsigned int total = mLines.GetNumItems();
    unsigned int k = 0;
    auto advance = [&] {
        // With 200 lines, the call made at k = 50 shows 25. The test avoids a division by zero,
        // and the wider type keeps k * 100 from overflowing 32 bits on a very large register.
        if (total > 0)
            dial.SetValue(static_cast<short>(static_cast<unsigned long long>(k) * 100 / total));
        ++k;
    };
    OperationRows rows(*mCompte, columns);
    Operation op;
    unsigned int id = 0;
    unsigned int line = 0;
    for (bool found = GetFirstOperation(&op, &id, &line); found; found = GetNextOperation(&op, &id, &line)) {
        rows.Write(op, stream, advance);
        advance();
    }
    // The counter is raised after it is shown, so the last step of 200 shows 99; the end is set by
    // hand.
    dial.SetValue(100);
}

void ORVCompteList::DoEventExportText(const CPImExStructure& columns, const CPFileSpec& file)
{
    ORVWriteTextExportFile(file, [&](CPTabCrStream& text) { DoEventExportText(columns, text); });
}

void ORVCompteList::DoEventExportText(const CPFileSpec& file)
{
    // Builds the columns from the operation structure with no dialog. The columns are given the
    // structure's address, so it is declared first and outlives them.
    ORVOpDataStructure structure(ORVCompteInterfaceOf(*mCompte));
    const CPImExStructure columns(&structure, true);
    DoEventExportText(columns, file);
}

void ORVCompteList::DoEventExportText(CPFormattedStream& stream)
{
    ORVOpDataStructure structure(ORVCompteInterfaceOf(*mCompte));
    const CPImExStructure columns(&structure, true);
    DoEventExportText(columns, stream);
}

void ORVCompteList::DoEventExportQif(const CPFileSpec& file)
{
    ORVWriteTextExportFile(file, [&](CPTabCrStream& text) { DoEventExportQif(text); });
}

void ORVCompteList::DoEventExportQif(CPTabCrStream&) {}

void ORVCompteList::DoUserExport()
{
    const unsigned short modifiers = CPGetKeyModifiers();
    const bool option = (modifiers & kExportOptionKey) != 0;
    const bool shift = (modifiers & kExportShiftKey) != 0;
    ORVCompteListServices* services = ORVGetCompteListServices();
    // The two keys together must be tested before Option alone, which would otherwise catch them.
    // Both branches return even without services, so a special export does not turn into the text
    // dialog.
    if (option && shift) {
        if (services)
            services->ExportSQL(*mCompte, true);
        return;
    }
    if (option) {
        const bool compatible = CPYesOrNotDialog(kCompatibleQuestion);
        if (services)
            services->ExportXMD(*mCompte, compatible);
        return;
    }
    unsigned char title[256] = {0};
    CPStrGet(kExportMessages, kExportProgress, title);
    CPExportDialog dialog(title);
    ORVOpDataStructure structure(ORVCompteInterfaceOf(*mCompte));
    FillUsedColumns(dialog, structure);
    // Cancelling here or in the save dialog leaves before a file is touched.
    if (!dialog.Process())
        return;
    unsigned char prompt[256] = {0};
    unsigned char name[256] = {0};
    CPStrGet(kExportMessages, kExportPrompt, prompt);
    CPFileSpec file;
    bool replace = false;
    if (!CPStandardSaveFile(prompt, name, nullptr, kCPTextFileType, &file, &replace, GetWindow()))
        return;
    // A replaced file keeps its content until the new text is whole.
    const CPImExDlgStructure columns(&dialog);
    try {
        DoEventExportText(columns, file);
    } catch (...) {
        // The failure is reported here and goes no further than this command.
        CPReportCurrentException();
    }
}

// Copy -------------------------------------------------------------------------------------

void ORVCompteList::SelectionToStream(const CPImExStructure& columns, CPFormattedStream& stream)
{
    std::vector<long> rows;
    SelectedRows(rows);
    LinesToStream(rows, columns, stream);
}

void ORVCompteList::LinesToStream(const std::vector<long>& rows, const CPImExStructure& columns,
                                  CPFormattedStream& stream)
{
    OperationRows writer(*mCompte, columns);
    // Lines that are not operations, or cannot be read, are skipped. A split line selected alone
    // therefore gives nothing, and one selected along with its operation is written once, by the
    // operation.
    for (long row : rows) {
        ListDataItem item;
        Operation op;
        if (!GetLineData(static_cast<unsigned int>(row + 1), &item, &op, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) ||
            item.type != kListOperation)
            continue;
        // A copy shows no progress, so the callback does nothing.
        writer.Write(op, stream, [] {});
    }
}

void ORVCompteList::DoEventCopySelection(const CPImExStructure& columns)
{
    // The text stream writes into this memory stream, so the scrap is filled after the whole
    // selection has gone through. The scrap receives records without column names.
    CPHandleStream bytes(true, true);
    CPTabCrStream text(&bytes, true);
    SelectionToStream(columns, text);
    CPPutToScrap('TEXT', bytes);
}

void ORVCompteList::DoUserCopySelection()
{
    ORVOpDataStructure structure(ORVCompteInterfaceOf(*mCompte));
    // A plain copy takes the standard columns at once. With Option the export dialog, under
    // another title and button, lets the user choose them; cancelling it leaves the scrap as it
    // was.
    if ((CPGetKeyModifiers() & kExportOptionKey) == 0) {
        const CPImExStructure columns(&structure, true);
        DoEventCopySelection(columns);
        return;
    }
    unsigned char title[256] = {0};
    unsigned char button[256] = {0};
    CPExportDialog dialog(CPStrGet(kCopyTexts, kCopyTitle, title));
    FillUsedColumns(dialog, structure);
    dialog.ForceFirstLineState(false);
    dialog.SetValidButtonTitle(CPStrGet(kCopyTexts, kCopyButton, button));
    if (!dialog.Process())
        return;
    const CPImExDlgStructure columns(&dialog);
    DoEventCopySelection(columns);
}
