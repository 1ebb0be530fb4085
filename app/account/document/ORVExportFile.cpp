// Writing an export file whole.

#include "app/account/document/ORVExportFile.h"

#include "framework/dialogs/CPTextFiles.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"

void ORVWriteTextExportFile(const CPFileSpec& file, const std::function<void(CPTabCrStream&)>& write)
{
    ORVWriteExportFile(file, kCPTextFileCreator, kCPTextFileType, [&](CPStream& stream) {
        CPTabCrStream text(&stream, true);
        write(text);
    });
}

void ORVWriteExportFile(const CPFileSpec& file, unsigned int creator, unsigned int type,
                        const std::function<void(CPStream&)>& write)
{
    const bool existed = CPIsFile(file);
    CPFileStream output(file);
    try {
        // An existing file is replaced in one step once the whole text is
        // written (CPFileStream writes it beside and renames it); until then
        // it stays as it was.
        output.Create(creator, type, true, false);
        output.Open(kCPWriteAccess);
        output.SetMarker(0, kCPFromStart);
        write(output);
        output.Close();
    } catch (...) {
        if (!existed) {
            // Nothing half-written is left under a new name.
            try {
                output.Close();
            } catch (...) {
            }
            CPDeleteFile(file);
        }
        throw;
    }
}
