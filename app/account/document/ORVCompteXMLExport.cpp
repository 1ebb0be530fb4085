// The XML export of an account: its operations with their split lines,
// then its name, type, currency and carried-forward balances, as a subtree
// of the group's XML document.

#include <memory>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/properties/ORVOpDataStructure.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPString.h"
#include "framework/languages/CPXML.h"

void ORVCompte::ExportXML(CPXMLWriterNode& parent)
{
    ORVUserPreferences* group = Context().Group();
    const short decimals = group ? group->GetDecimals() : 2;
    CPXMLWriterNode compte(parent, CPString("COMPTE"), true, false);
    compte.WriteHeader();
    {
        const ORVOpDataStructure opStructure(AsCompteInterface());
        const ORVSousOpDataStructure lineStructure(AsCompteInterface());
        CPXMLWriterNode operations(compte, CPString("OPERATIONS"), true, false);
        operations.WriteHeader();
        Operation op;
        unsigned int position = 0;
        for (bool more = GetFirstOperation(&op, &position); more; more = GetNextOperation(&op, &position)) {
            CPXMLWriterNode operation(operations, CPString("OPERATION"), true, false);
            operation.WriteHeader();
            CPXMLWriterAddData(operation, &op, opStructure, true);
            CPXMLWriterNode lines(operation, CPString("SOUSOPS"), true, false);
            lines.WriteHeader();
            SousOperation line;
            unsigned int linePosition = 0;
            for (bool next = GetFirstSousOperation(op, &line, &linePosition); next;
                 next = GetNextSousOperation(op, &line, &linePosition)) {
                CPXMLWriterNode sousOp(lines, CPString("SOUSOP"), true, false);
                sousOp.WriteHeader();
                CPXMLWriterAddData(sousOp, &line, lineStructure, true);
                sousOp.WriteFooter();
            }
            lines.WriteFooter();
            operation.WriteFooter();
        }
        operations.WriteFooter();
    }
    // The account's values follow its operations.
    unsigned char name[256];
    GetName(name);
    MontantSet reports;
    GetReportValues(&reports);
    const DeviseCode code = GetCompteDevise();
    unsigned char devise[5] = {static_cast<unsigned char>(code ? 4 : 0)};
    for (int i = 0; i < 4 && code; ++i)
        devise[1 + i] = static_cast<unsigned char>(code >> (8 * i));  // first letter lowest, as the group keeps it
    CPXMLWriterValue nom(compte, CPString("NOM"), name, true, false);
    CPXMLWriterValue type(compte, CPString("TYPE"), static_cast<long>(GetType() ? GetType() : 1), true, false);
    CPXMLWriterValue currency(compte, CPString("DEVISE"), devise, true, false);
    CPXMLWriterValue prevu(compte, CPString("REPORT_PREVU"), reports.prevu, decimals, true, false);
    CPXMLWriterValue engage(compte, CPString("REPORT_ENGAGE"), reports.engage, decimals, true, false);
    CPXMLWriterValue pointe(compte, CPString("REPORT_POINTE"), reports.pointe, decimals, true, false);
    compte.WriteElements();
    compte.WriteFooter();
}
