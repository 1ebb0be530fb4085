// The XML export of an account.

#include "app/account/document/ORVXmlExport.h"

#include <memory>

#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/properties/ORVOpDataStructure.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPString.h"
#include "framework/languages/CPXML.h"

// Streams the operations straight from the store, without collecting them first, as these XML
// elements carry no count. Each node's header is written before its children and its footer after
// them, so the calls must stay nested the way the elements are.
void ORVXmlExport::ExportXML(CPXMLWriterNode& parent)
{
    ORVUserPreferences* group = mContext.Group();
    // The decimals serve the three balances at the end; the operations' amounts are written
    // through their record structures instead.
    const short decimals = group ? ORVUserDocumentOf(*group).GetDecimals() : 2;
    CPXMLWriterNode compte(parent, CPString("COMPTE"), true, false);
    compte.WriteHeader();
    {
        const ORVOpDataStructure opStructure(mRecords);
        const ORVSousOpDataStructure lineStructure(mRecords);
        CPXMLWriterNode operations(compte, CPString("OPERATIONS"), true, false);
        operations.WriteHeader();
        Operation op;
        unsigned int position = 0;
        // `op` and `position` also carry the walk from one call to the next, so the body must
        // leave them unchanged.
        for (bool more = mStore.GetFirstOperation(&op, &position); more;
             more = mStore.GetNextOperation(&op, &position)) {
            CPXMLWriterNode operation(operations, CPString("OPERATION"), true, false);
            operation.WriteHeader();
            CPXMLWriterAddData(operation, &op, opStructure, true);
            // Created for every operation, so one without split lines still gets a "SOUSOPS"
            // element, with nothing in it.
            CPXMLWriterNode lines(operation, CPString("SOUSOPS"), true, false);
            lines.WriteHeader();
            // The split lines are looked up by the operation's dataID, not by its position in the
            // walk.
            const auto number = static_cast<unsigned int>(op.header.dataID);
            SousOperation line;
            unsigned int linePosition = 0;
            for (bool next = mStore.GetFirstSousOperation(number, &line, &linePosition); next;
                 next = mStore.GetNextSousOperation(number, &line, &linePosition)) {
                CPXMLWriterNode sousOp(lines, CPString("SOUSOP"), true, false);
                sousOp.WriteHeader();
                CPXMLWriterAddData(sousOp, &line, lineStructure, true);
                sousOp.WriteFooter();
            }
            lines.WriteFooter();
            operation.WriteFooter();
        }
        // This footer has to precede the values below, or they would land inside "OPERATIONS".
        operations.WriteFooter();
    }
    // The account's values follow its operations.
    unsigned char name[256];
    mStore.GetName(name);
    MontantSet reports;
    mStore.GetReportValues(&reports);
    const DeviseCode code = mStore.GetCompteDevise();
    // A length-prefixed text: length 4 when there is a code, otherwise 0, which leaves the
    // element's text empty.
    unsigned char devise[5] = {static_cast<unsigned char>(code ? 4 : 0)};
    // A shift of 0 yields the first letter and 24 the fourth. A code whose lowest byte is 'E'
    // therefore starts with "E".
    for (int i = 0; i < 4 && code; ++i)
        devise[1 + i] = static_cast<unsigned char>(code >> (8 * i));  // first letter lowest, as the group keeps it
    CPXMLWriterValue nom(compte, CPString("NOM"), name, true, false);
    // A type of 0 is exported as 1, so the file never shows 0.
    CPXMLWriterValue type(compte, CPString("TYPE"), static_cast<long>(mStore.GetType() ? mStore.GetType() : 1), true,
                          false);
    CPXMLWriterValue currency(compte, CPString("DEVISE"), devise, true, false);
    CPXMLWriterValue prevu(compte, CPString("REPORT_PREVU"), reports.prevu, decimals, true, false);
    CPXMLWriterValue engage(compte, CPString("REPORT_ENGAGE"), reports.engage, decimals, true, false);
    CPXMLWriterValue pointe(compte, CPString("REPORT_POINTE"), reports.pointe, decimals, true, false);
    // Writes the values attached to `compte` above, so it comes after the last of them is built
    // and before the closing footer.
    compte.WriteElements();
    compte.WriteFooter();
}
