// A chart-of-accounts file read as the chart import reads it, in each of the
// layouts it reads: the header, then accounts until none is left. Each read
// account holds texts within its fields, and each read moves forward.

#include <string>

#include "framework/accounting/CPComptaPlan.h"
#include "framework/accounting/CPComptaStructures.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzRecordedDialogs.h"

void FuzzOne(const unsigned char* data, std::size_t size)
{
    static FuzzRecordedDialogs shared;
    FuzzForgetDialogsAtEnd forget(shared.dialogs);
    CPComptaCompteStructure structure;
    const CPImExStructure columns(&structure, false);
    for (CPPlanComptableFormat format : {kCPPlanCielMac, kCPPlanEBP, kCPPlanCEGI, kCPPlanTextePC}) {
        std::string bytes(reinterpret_cast<const char*>(data), size);
        CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
        try {
            if (!CPComptaImportPlanReadHeader(format, stream, &columns))
                continue;
            // The accounts are read from the first byte, so the header call may look ahead but
            // must not consume anything; before therefore starts at 0.
            FuzzCheck(stream.GetMarker() == 0, "the header leaves the stream at its start");
            CPComptaCompte compte;
            unsigned int before = stream.GetMarker();
            while (CPComptaImportPlanReadCompte(format, stream, compte, &columns)) {
                FuzzCheck(compte.numero[0] <= 14, "a number within its field");
                // before is the end of the previous account, so one that consumed nothing fails
                // here instead of keeping the loop turning. Ending exactly at size is allowed, as
                // for a last line without a line ending.
                FuzzCheck(stream.GetMarker() > before && stream.GetMarker() <= size, "each account reads forward");
                before = stream.GetMarker();
            }
            CPComptaImportPlanReadEnd(format, stream, &columns);
        } catch (const CPException&) {
        }
    }
}

std::vector<FuzzBytes> FuzzSeeds()
{
    // These cover edges of the text: a last account with no line ending, a quoted field holding a
    // comma and doubled quotes, an empty line, and a number of twenty 5s against the 14 characters
    // checked above.
    return {
        FuzzBytesOf("\t401000\tFournisseurs\r\t411000\tClients\r\t512000\tBanque"),
        FuzzBytesOf(
            "411000,Clients,,,,,,,,\r\n\"401000\",\"Fournisseurs, \"\"divers\"\"\"\r\n706,Ventes \xE9t\xE9\r\n"),
        FuzzBytesOf("X en-t\x88te\r\nP 41100000 Clients                 \r\nP 512      Banque                  \n"),
        FuzzBytesOf("No\tIntitul\x8E\r411000\t  Clients \r\n\r\n" + std::string(20, '5') + "\tBanque\n"),
    };
}
