// A journal-entry file read as an entries import reads it, in each of the
// five layouts: the header, then entries until none is left. Each read entry
// holds texts within its fields, and each read moves forward.

#include <string>

#include "framework/accounting/CPComptaImport.h"
#include "framework/accounting/CPComptaStructures.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzRecordedDialogs.h"

// The input does not say its layout, so the same bytes are tried under the five formats in turn.
// The try sits inside the loop: a refused header or a CPException ends only that format's turn,
// while another type of exception leaves the function.
void FuzzOne(const unsigned char* data, std::size_t size)
{
    static FuzzRecordedDialogs shared;
    FuzzForgetDialogsAtEnd forget(shared.dialogs);
    CPComptaEcritureStructure structure;
    const CPImExStructure columns(&structure, false);
    for (CPImportComptaFormat format :
         {kCPImportTab, kCPImportCielPC, kCPImportLignes, kCPImportCEGI, kCPImportTexte}) {
        // A fresh copy per format, so nothing done to the buffer under one format reaches the
        // next. The stream gets a pointer into bytes, which is declared first and so outlives it.
        std::string bytes(reinterpret_cast<const char*>(data), size);
        CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
        try {
            if (!CPComptaImportEcrituresReadHeader(format, stream, &columns))
                continue;
            FuzzCheck(stream.GetMarker() == 0, "the header leaves the stream at its start");
            CPComptaEcriture ecriture;
            unsigned int before = stream.GetMarker();
            while (CPComptaImportEcrituresReadEcriture(format, stream, ecriture, &columns)) {
                FuzzCheck(ecriture.journal[0] <= 4 && ecriture.noPiece[0] <= 14 && ecriture.compte.numero[0] <= 14 &&
                              ecriture.lettrage[0] <= 3 && ecriture.devise[0] <= 3,
                          "texts within their fields");
                // Strict growth bounds the loop: from 0, gaining at least one byte a turn, a
                // 10-byte input gives at most 10 entries. A read that succeeded without moving
                // would otherwise repeat for ever.
                FuzzCheck(stream.GetMarker() > before && stream.GetMarker() <= size, "each entry reads forward");
                before = stream.GetMarker();
            }
            CPComptaImportEcrituresReadEnd(format, stream, &columns);
        } catch (const CPException&) {
        }
    }
}

namespace {

std::string tabRecord14()
{
    return "05/03/2021\t411000\tClients\t1234,50\t0,00\tFacture 12\tVE\t\t\tF12\t\t\tAB\t\r\n";
}

std::string cielPC()
{
    // The resize calls pad with spaces up to the next fixed column: 57 bytes become 71, 85 become
    // 103 and 113 become 137. A text grown past its column would be cut instead.
    std::string line = "   42VE20210305        F12         706000     Facture \x82t\x82";
    line.resize(71, ' ');
    line += "      1234.50C";
    line.resize(103, ' ');
    line += "Ventes \x82t\x82";
    line.resize(137, ' ');
    return line + "N\r\n";
}

}  // namespace

std::vector<FuzzBytes> FuzzSeeds()
{
    return {
        FuzzBytesOf(tabRecord14() + tabRecord14()),
        FuzzBytesOf("05/03/2021\t411000\tClients\t1,5\t0\tL\tVE\t\t\tF1\t\t\tA\t\t\t\tF\r"
                    "AC\tx\t01/02/21\tAchat\t0\t12,5\t\tP7\t\t\t\n"),
        FuzzBytesOf(cielPC() + cielPC()),
        FuzzBytesOf("#ECG\rVE\t05/03/21\rF12\r411000\r\tFacture\r\r0\r99,90\r1\r\r\r\r0\r0\r"),
        FuzzBytesOf(
            "H ent\x88te\r\nE 2103VE 05 00411000           Facture                C                  12,50\r\n"),
        FuzzBytesOf("05/03/2021\tVE\t411000\tClients\tLoyer\t12,5\t\tEUR\r05/03\tBQ\t512\t\tx\tdouze\r"),
    };
}
