/*
 * References are gathered with AddData and read back by a 1-based index. The copy action walks its
 * list, has the exporter of each reference's own account turn the operation into text, and puts
 * the result on the clipboard in one go. All rows go into a single in-memory stream, so a
 * selection spanning several accounts gives one text, in the order of the list.
 */
#include "app/account/actions/ORVCompteDataActions.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "app/account/actions/ORVClipboardText.h"
#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVTextExport.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPBridge.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "system/Clipboard.h"

namespace {

// Records end with CR LF, which the usual text tools read as line ends.
constexpr bool kClipboardCROnly = false;

// The operation's row, followed by its split lines when the columns ask for
// them; nothing for an operation that is not stored.
void CopyOperation(ORVCompte& compte, unsigned int position, const CPImExStructure& columns, CPFormattedStream& text)
{
    Operation op(ORVCompteInterfaceOf(compte), false);
    if (!ORVCompteStoreOf(compte).GetOperation(position, &op))
        return;
    ORVTextExport& exporter = ORVTextExportOf(compte);
    // The answer decides whether split lines follow: false ends the work here, before any split
    // line is read.
    if (!exporter.WriteOperation(op, columns, text))
        return;
    ORVCompteModuleHost& host = ORVCompteModuleHostOf(compte);
    SousOperation line;
    unsigned int linePosition = 0;
    // Both calls fill the same line and linePosition, which are handed back to get the next one,
    // so the body must leave them as they are.
    for (bool more = host.GetFirstSousOperation(op, &line, &linePosition); more;
         more = host.GetNextSousOperation(op, &line, &linePosition))
        exporter.WriteSousOperation(line, columns, text);
}

}  // namespace

ORVCompteDataAction::ORVCompteDataAction(short undoList, short undoIndex, short redoList, short redoIndex,
                                         ORVCompte& compte)
    : ORVCompteAction(undoList, undoIndex, redoList, redoIndex, compte)
{
}

void ORVCompteDataAction::AddData(const ORVCompteActionData& data)
{
    mData.AddItem(data);
}

unsigned int ORVCompteDataAction::GetDataNbr() const
{
    return mData.GetNumItems();
}

CompteDataType ORVCompteDataAction::GetNthData(unsigned int n, ORVCompteActionData* out) const
{
    // The reference is copied first because the answer is read from the copy; out is therefore
    // required, even by a caller that wants just the type.
    mData.GetArrayItem(n, out);
    return out->type;
}

ORVComptesDataAction::ORVComptesDataAction(short undoList, short undoIndex, short redoList, short redoIndex)
    : CPAction(undoList, undoIndex, redoList, redoIndex)
{
}

void ORVComptesDataAction::AddData(const ORVComptesActionData& data)
{
    mData.AddItem(data);
}

unsigned int ORVComptesDataAction::GetDataNbr() const
{
    return mData.GetNumItems();
}

CompteDataType ORVComptesDataAction::GetNthData(unsigned int n, ORVComptesActionData* out) const
{
    mData.GetArrayItem(n, out);
    return out->type;
}

ORVComptesCopyAction::ORVComptesCopyAction(CPImExStructure* options)
    : ORVComptesDataAction(0, 0, 0, 0), mOptions(options)
{
}

bool ORVComptesCopyAction::DoAction()
{
    // Tested before anything is written, so a refusal leaves the clipboard as it was.
    if (!mOptions)
        throw std::invalid_argument("a copy of operations needs its columns");
    CPHandleStream bytes(true, true);
    bytes.SetMarker(0, kCPFromStart);
    CPTabCrStream text(&bytes, kClipboardCROnly);
    const unsigned int count = GetDataNbr();
    // Three references are read as 1, 2 and 3. With no reference the loop is skipped, but Put is
    // still called below.
    for (unsigned int n = 1; n <= count; ++n) {
        ORVComptesActionData data;
        // GetNthData has to stay on the left of the &&: it fills data, whose compte is null until
        // then.
        if (GetNthData(n, &data) == kCompteDataOperation && data.compte)
            CopyOperation(*data.compte, data.value, *mOptions, text);
    }
    const std::string utf8 = CPHandleToUtf8(static_cast<Handle>(bytes));
    GeneralClipboard().Put(kPlainTextClipboardType, std::vector<unsigned char>(utf8.begin(), utf8.end()));
    return false;
}
