// The export of the account's operations as tab-separated text (the rows
// are the text export's, ORVTextExport, the file written whole as
// ORVExportFile writes it), and the forwarders of the line colours, the
// formulas and the document variables (ORVColoursAndFormulas).

#include <algorithm>
#include <cstring>

#include "app/account/document/ORVColoursAndFormulas.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVExportFile.h"
#include "app/account/document/ORVTextExport.h"
#include "app/group/document/ORVMessageLists.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "app/properties/ORVOpDataStructure.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"

// Text export

void ORVCompte::WriteColumnNames(const CPImExStructure& mapping, CPFormattedStream& stream)
{
    mTextExport->WriteColumnNames(mapping, stream);
}

void ORVCompte::ExportAsText(const CPImExStructure& mapping, CPFormattedStream& stream)
{
    // Writes to a stream the caller has already opened and leaves the file to it; the form that
    // takes a file comes back through here.
    mTextExport->ExportAsText(mapping, stream);
}

void ORVCompte::ExportAsText(CPFileSpec& file)
{
    ORVOpDataStructure structure(AsCompteInterface());
    // `mapping` is given the address of `structure`, so `structure` has to be declared first:
    // locals are destroyed in reverse order, and the mapping goes before what it points to.
    const CPImExStructure mapping(&structure, true);
    // The lambda holds `mapping` by reference, so it must run before this method returns and can't
    // be kept for later. The stream argument selects the other ExportAsText, so this is no
    // recursion.
    WriteTextFile(file, [&](CPTabCrStream& text) { ExportAsText(mapping, text); });
}

void ORVCompte::WriteTextFile(const CPFileSpec& file, const std::function<void(CPTabCrStream&)>& write)
{
    ORVWriteTextExportFile(file, write);
}

void ORVCompte::WriteFile(const CPFileSpec& file, unsigned int creator, unsigned int type,
                          const std::function<void(CPStream&)>& write)
{
    ORVWriteExportFile(file, creator, type, write);
}

// Line colours, formulas and variables (ORVColoursAndFormulas.h)

RGBColor* ORVCompte::GetColor(ColorMode mode, double amount, OpStatus status, short categorieId, short modeId,
                              ColorMode fallback, RGBColor* out)
{
    return mColoursAndFormulas->GetColor(mode, amount, status, categorieId, modeId, fallback, out);
}

// The role is asked first and the base class only when it answers false, on the same `params` and
// `result`. A function known to both therefore gets the role's value.
bool ORVCompte::EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* valid)
{
    return mColoursAndFormulas->EvaluateFunction(name, params, result, valid) ||
           CPFunctionsProvider::EvaluateFunction(name, params, result, valid);
}

// Same order as for functions. `ask` reaches the base class alone, so it has no effect on a
// variable the role answers.
bool ORVCompte::EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const
{
    return mColoursAndFormulas->EvaluateVariable(name, value) ||
           CPVariablesProvider::EvaluateVariable(name, ask, value);
}

bool ORVCompte::sCompteDocVariables(unsigned char* name, unsigned char* value, void* compte, unsigned long)
{
    // The cast from void* adjusts nothing: the pointer handed over as `compte` must have been an
    // ORVCompte* when it was converted, not a pointer to one of the account's interfaces.
    return ORVColoursAndFormulas::DocVariable(static_cast<ORVCompte*>(compte), Context(), name, value);
}
