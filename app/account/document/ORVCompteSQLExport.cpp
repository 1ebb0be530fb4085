// The SQL export of the account, which ORVSqlExport writes; the account
// asks for the file.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVSqlExport.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/persistence/CPFileUtils.h"

bool ORVCompte::ExportSQL(bool flag)
{
    unsigned char name[256];
    GetName(name);
    unsigned char extension[8] = {4, '.', 't', 'x', 't'};
    CPStrConcat(name, extension);
    CPFileSpec file;
    bool replace = false;
    if (!CPStandardSaveFile(nullptr, name, nullptr, kCPTextFileType, &file, &replace, nullptr))
        return false;
    // An existing file is replaced whole once the new one is written.
    bool written = false;
    WriteFile(file, kCPTextFileCreator, kCPTextFileType, [&](CPStream& stream) { written = ExportSQL(stream, flag); });
    return written;
}

bool ORVCompte::ExportSQL(CPStream& stream, bool flag)
{
    return mSqlExport->ExportSQL(stream, flag);
}
