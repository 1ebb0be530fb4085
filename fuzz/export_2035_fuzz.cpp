// A 2035 bookkeeping program's export file as the accounts list's import
// reads it: the detector (which never throws and leaves the stream where it
// was), then the reader of every line, then, for a file without faults,
// the import into the tests' memory target with every question answered.

#include <algorithm>
#include <string>
#include <vector>

#include "app/business/records/ORVProImportABC2035.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzTarget.h"
#include "tests/app/business/records/ABC2035MemoryTarget.h"
#include "tests/framework/core/CPRecordingDialogs.h"

void FuzzOne(const unsigned char* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
    bool found = false;
    try {
        found = ORVProIsABC2035Stream(stream);
    } catch (...) {
        FuzzCheck(false, "detection never throws");
    }
    FuzzCheck(stream.GetMarker() == 0, "detection leaves the stream at its start");
    const bool marker =
        bytes.compare(0, 4, "#Nom") == 0 && (size == 4 || bytes[4] == '\t' || bytes[4] == '\r' || bytes[4] == '\n');
    FuzzCheck(found == marker, "a 2035 file is one whose first field is the marker");

    ABCImportData read;
    std::vector<ABCReadFault> faults;
    ORVProReadABC2035(stream, read, faults);
    FuzzCheck(stream.GetMarker() == stream.GetLength(), "the reader reads to the end");
    const std::size_t lines = 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r') +
                                                           std::count(bytes.begin(), bytes.end(), '\n'));
    const std::size_t records = read.comptes.GetNumItems() + read.categories.GetNumItems() + read.tiers.GetNumItems() +
                                read.tvas.GetNumItems() + read.operations.GetNumItems() + read.immos.GetNumItems() +
                                read.automatiques.GetNumItems();
    FuzzCheck(records <= lines, "no more records than lines");
    for (const ABCReadFault& fault : faults)
        FuzzCheck(fault.line >= 1 && fault.line <= lines && fault.field >= 2 && fault.field <= 21 &&
                      fault.text.size() <= 255,
                  "a fault names a line and a field of the file");
    FuzzCheck(ORVProABC2035FaultsMessage(faults).size() <= 255, "the faults' message is shown whole");
    if (!faults.empty())
        return;

    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    ABCMemoryTarget target;
    const unsigned int comptes = read.comptes.GetNumItems();
    FuzzCheck(ORVProImportABC2035Data(read, size % 2 == 0, target), "a memory target never fails");
    FuzzCheck(target.comptes.size() == comptes + 1, "one account a financial account and the private one");
    FuzzCheck(target.comptes.back()->prive, "the private account comes last");
    for (const auto& compte : target.comptes)
        FuzzCheck(compte->closed && !compte->fileName.empty() && compte->fileName.size() <= 255 &&
                      compte->fileName.find('/') == std::string::npos && compte->fileName[0] != '.',
                  "every account is closed under a plain file name");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    return {
        FuzzBytesOf("#Nom\tCabinet\r\n#Ville\tLyon\r\n"
                    "C\t\tFinanciers\tBanque\t\t512\t1 500,00\t\t\t\t\t\t\t\t\t\tCr\x8E" "dit\t30002\t00550\t12\t25\r\n"
                    "C\t\tFinanciers\tCaisse\t\t531\t0\r\n"
                    "C\t\tRecettes\tHonoraires\t\t706\t\t\t\t\t\tBNC\r\n"
                    "C\t\tD\x8E" "penses\tFournitures\t\t606\r\nC\t\tTiers\tPriv\x8E\t\t455\r\n"
                    "C\t\tT.V.A.\tTVA20\t\t44566\r\nC\t\tImmo\tMat\x8E" "riel\t\t218\r\n"
                    "R\t04/03/2024\t\tConsultation\tBanque\t60,00\tHonoraires\t60,00\t\t\t\t\t\t\t\t1\r\n"
                    "D\t05/03/2024\t12\tPapier\tBanque\t120,00\tFournitures\t100,00\tTVA20\t20,00\t\t\t\t\t0\r\n"
                    "T\t06/03/2024\t\tRetrait\tBanque\t100\tCaisse\t100\t\t\t\t\t\t\t0\t1\r\n"
                    "B\t07/03/2024\tR1\tRemise\tBanque\t200\t\t\t\t\t\t\t\t\t\t1\r\n"
                    "L\t07/03/2024\tC1\tMartin\tBanque\t200\tHonoraires\t200\r\n"
                    "D\t08/03/2024\t\tRepas\tBanque\t50\tFournitures\t30\tPriv\x8E\t20\r\n"
                    "AD\t01/02/2024\t\tLoyer\tBanque\t800,00\tFournitures\t\t\t\t\t\t\t\t1\t2\t31/12/2025\r\n"
                    "I\tOrdinateur\t10/01/2024\t1 200,00\t\t33,33\t80\t1\r\n"),
        FuzzBytesOf("#Nom\nC\t\tFinanciers\t..a/b\t\t512\nR\t01/01/24\t\tX\t..a/b\t+5.5\tY\t5.5\n"),
        FuzzBytesOf("#Nom\tX\rR\t12/13/2024\t\tA\tB\tdix\r"),
    };
}
