// Invoice text as a paste, a drop or a file hands it to the invoices
// window: records of tab-separated fields, each document record followed by
// the line records its "Nombre lignes" announces, read with the 61 columns
// (the first byte decides whether the first record names them). A field
// its property refuses is reported and the import goes on; nothing may be
// read past the text, and no more documents are added than the text has
// records.

#include <map>
#include <memory>
#include <vector>

#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/invoicing/ORVUserFacturesImport.h"
#include "app/records/ORVFactureObject.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzTarget.h"
#include "tests/app/business/invoicing/KeyedInvoiceStore.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"

namespace {

using ImportStore = KeyedInvoiceStore<MemoryGroup>;

class FuzzedImport : public ORVUserFacturesImportAction {
public:
    FuzzedImport(ORVUserFactures& module, CPStream& text, bool names)
        : ORVUserFacturesImportAction(module, 406, 11, 406, 10), mText(text), mNames(names)
    {
    }
    bool DoAction() override { return ImportTextStream(&mText, mNames); }

private:
    CPStream& mText;
    bool mNames;
};

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    ORVInstallApplicationStringTable();
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    CPMemoryResourceStorage storage;
    ImportStore group(storage);
    ORVUserFactures module(group, false);
    const bool names = size > 0 && (data[0] & 1) != 0;
    CPHandleStream text(CPNewHandle(data, static_cast<long>(size)), true);
    FuzzedImport import(module, text, names);
    const bool added = import.DoAction();
    FuzzCheck(added == !group.invoices.empty(), "the answer tells whether a document was added");
    std::size_t ends = 1;
    for (std::size_t i = 0; i < size; ++i)
        ends += (data[i] == '\r' || data[i] == '\n') ? 1 : 0;
    FuzzCheck(group.invoices.size() <= ends, "no more documents than records");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    return {
        FuzzBytesOf("04/03/24\tF-001\tCaf\x8E\t\tFacture\t\t\t\t\t\tDurand\t\t\t\t\t\t\t\t\tNon\t\t\t\t\t\t\t\t\t0"
                    "\tNon\t150,00\t0,00\t150,00\t0,00\t\t1\t\t150,00\tNon\t\t\t\tmars\t0\t\t\t\t\t\t\t\t0\t0\t\t\t\t\t\t\t\t2\r"
                    "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
                    "CAF\tCaf\x8E moulu\t2,00\t50,0000\t0,00\t0,00\t\t\r"),
        FuzzBytesOf("\tF-002\rxx\tF-003\r\n\tF-004"),
        FuzzBytesOf("\x01" "Date\tNum\x8Ero\rxx\t12\r"),
    };
}
