// The SQL export of an account: the definitions of the tables that would
// hold its eighteen lists, one drop and one create statement each. Only
// table and column names are written, all of them the program's own, made
// plain identifiers and back-quoted by the table writer: no text of the
// account reaches the statements.

#include "app/account/document/ORVSqlExport.h"

#include <cstring>
#include <memory>

#include "app/account/document/ORVCompteListStructures.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVExportFile.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFormattedStream.h"

namespace compte_sql {

// The tables in the order written, by the record type of their list. The
// predefined split lines have a table of their own: under the predefined
// operations' name the second drop statement would remove it.
struct Table {
    const char* name;
    unsigned int type;
};
constexpr Table kTables[] = {
    {"dictionnaire", 'TIER'},
    {"categories", 'CATE'},
    {"affectations", 'AFFE'},
    {"destinations", 'DEST'},
    {"chequiers", 'CHQS'},
    {"modes", 'MODE'},
    {"sous_op_predefinies", 'SPDF'},
    {"op_automatiques", 'AUTO'},
    {"op_predefinies", 'PDEF'},
    {"titres", 'TITR'},
    {"libelles", 'LIBM'},
    {"feuilles_de_filtres", 'FLTS'},
    {"filtres", 'FLTR'},
    {"selections", 'SEL '},
    {"simulations", 'SIMU'},
    {"taux_tva", 'TVA '},
    {"tiers", 'CLFO'},
    {"affaires", 'AFFA'},
};

}  // namespace compte_sql

bool ORVSqlExport::ExportSQL(CPStream& stream, bool)
{
    CPTextStream text(&stream);
    for (const compte_sql::Table& table : compte_sql::kTables) {
        unsigned char name[256];
        const std::size_t n = std::strlen(table.name);
        name[0] = static_cast<unsigned char>(n);
        std::memcpy(name + 1, table.name, n);
        ORVMakeCompteListStructure(mStore, table.type)->CreateSQLTable(name, text, true, true, 0);
    }
    return true;
}

bool ORVSqlExport::ExportSQLFile(bool flag)
{
    unsigned char name[256];
    mStore.GetName(name);
    unsigned char extension[8] = {4, '.', 't', 'x', 't'};
    CPStrConcat(name, extension);
    CPFileSpec file;
    bool replace = false;
    if (!CPStandardSaveFile(nullptr, name, nullptr, kCPTextFileType, &file, &replace, nullptr))
        return false;
    // An existing file is replaced whole once the new one is written.
    bool written = false;
    ORVWriteExportFile(file, kCPTextFileCreator, kCPTextFileType,
                       [&](CPStream& stream) { written = ExportSQL(stream, flag); });
    return written;
}
