// The container's view of the group document: each answer is the document's.

#include "app/group/document/ORVGroupUserDocument.h"

#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVGroupCompteInterface.h"

// This object is a member of the group it deletes, so it is destroyed during the call. Neither the
// caller nor code added after the delete may touch it again, and the group must have been created
// with new. The full definition of ORVUserPreferences has to be included here for its destructor
// to run.
void ORVGroupUserDocument::DeleteGroup()
{
    delete &mGroup;
}

short ORVGroupUserDocument::GetDecimals() const
{
    return mGroup.GetDecimals();
}

bool ORVGroupUserDocument::GetThousands() const
{
    return mGroup.GetThousands();
}

short ORVGroupUserDocument::GetArticlesPUDecimals() const
{
    return mGroup.GetArticlesPUDecimals();
}

void ORVGroupUserDocument::GetUserAddress(ORVUserAddress* out) const
{
    mGroup.GetUserAddress(out);
}

// The place in the walk over invoices is held in the caller's position variable. This object keeps
// none, so the same variable has to be handed on to GetNextFacture.
bool ORVGroupUserDocument::GetFirstFacture(FactureHeader* out, unsigned* position)
{
    return mGroup.GetFirstFacture(out, position);
}

bool ORVGroupUserDocument::GetNextFacture(FactureHeader* out, unsigned* position)
{
    return mGroup.GetNextFacture(out, position);
}

// The set getters return references to the group's own sets, not copies: changes made through them
// reach the document, and the references must not outlive it. They can be const because constness
// does not extend through the mGroup reference.
CPResourceSet& ORVGroupUserDocument::GetTiers() const
{
    return mGroup.GetTiers();
}

// The interface promises only the generic CPResourceSet, so a caller sees the set through that
// type even where the document's own getter returns a more specific one.
CPResourceSet& ORVGroupUserDocument::GetModes() const
{
    return mGroup.GetModes();
}

CPResourceSet& ORVGroupUserDocument::GetComptes() const
{
    return mGroup.GetComptes();
}

CPResourceSet& ORVGroupUserDocument::GetAffaires() const
{
    return mGroup.GetAffaires();
}

CPResourceSet& ORVGroupUserDocument::GetAffectations() const
{
    return mGroup.GetAffectations();
}

CPResourceSet& ORVGroupUserDocument::GetDevises() const
{
    return mGroup.GetDevises();
}

CPResourceSet& ORVGroupUserDocument::GetArticles() const
{
    return mGroup.GetArticles();
}

CPResourceSet& ORVGroupUserDocument::GetTVAs() const
{
    return mGroup.GetTVAs();
}

CPResourceSet& ORVGroupUserDocument::GetCategories() const
{
    return mGroup.GetCategories();
}

CPResourceSet& ORVGroupUserDocument::GetExternLinks() const
{
    return mGroup.GetExternLinks();
}

CPResourceSet_T<ORVExternID>& ORVGroupUserDocument::GetExternIDs() const
{
    return mGroup.GetExternIDs();
}

bool ORVGroupUserDocument::GetColor(short id, RGBColor* color, unsigned char* name)
{
    return mGroup.GetColor(id, color, name);
}

ORVUserCalculTVAPrefs* ORVGroupUserDocument::GetCalculTVAPrefs(ORVUserCalculTVAPrefs* prefs) const
{
    return mGroup.GetCalculTVAPrefs(prefs);
}

// Hands out a pointer, so a caller can write the position back through it, whereas
// GetEnumerationPos returns a copy whose changes go nowhere.
Point* ORVGroupUserDocument::GetOperationDialogPos()
{
    return mGroup.GetOperationDialogPos();
}

bool ORVGroupUserDocument::GetFileSecretKey(const char* prefix, unsigned char* key) const
{
    return mGroup.GetFileSecretKey(prefix, key);
}

// Runs on a group that already exists, since the constructor only bound the reference. Five bools
// in a row would still compile if two were swapped, so their order must match the group's method
// exactly.
void ORVGroupUserDocument::IUserPreferences(bool created, bool imported, bool flag3, bool remember, bool flag5)
{
    mGroup.IUserPreferences(created, imported, flag3, remember, flag5);
}

void ORVGroupUserDocument::BringToFront()
{
    mGroup.BringToFront();
}

bool ORVGroupUserDocument::CloseFile()
{
    return mGroup.CloseFile();
}

void ORVGroupUserDocument::GetFileSpec(CPFileSpec* out) const
{
    mGroup.GetFileSpec(out);
}

void ORVGroupUserDocument::LoadDefaultData(ModelsFolder kind, const unsigned char* name, CPResourceSet* set, CPResourceStructure& structure)
{
    mGroup.LoadDefaultData(kind, name, set, structure);
}

Point ORVGroupUserDocument::GetEnumerationPos() const
{
    return mGroup.GetEnumerationPos();
}

short ORVGroupUserDocument::AddCompte(CPFileSpec& file, short id)
{
    return mGroup.AddCompte(file, id);
}

void ORVGroupUserDocument::SetDefaultPrefsPane(short pane)
{
    mGroup.SetDefaultPrefsPane(pane);
}

// The pointer is untyped and is passed on as it comes; the caller and the group's method have to
// agree on what it points to.
void ORVGroupUserDocument::EditParametres(void* data)
{
    mGroup.EditParametres(data);
}

void ORVGroupUserDocument::ImportQIFFiles(CPFileSpecArray& files)
{
    mGroup.ImportQIFFiles(files);
}

void ORVGroupUserDocument::ImportXMD(CPFileSpec& file)
{
    mGroup.ImportXMD(file);
}

CPModelObject& ORVGroupUserDocument::GetModelObject()
{
    return mGroup.GetModelObject();
}

ORVModuleDisplayPrefsSet& ORVGroupUserDocument::GetModuleDisplayPrefs() const
{
    return mGroup.GetModuleDisplayPrefs();
}

CPResourceSet& ORVGroupUserDocument::GetFiltersSets() const
{
    return mGroup.GetFiltersSets();
}

// The group overloads GetPrefs and SetPrefs on the type of the preferences record, and the
// argument type selects the graph view version here. The automatic backup uses the same names with
// ORVUserBackupPrefs.
ORVGraphViewPrefs* ORVGroupUserDocument::GetPrefs(ORVGraphViewPrefs* prefs) const
{
    return mGroup.GetPrefs(prefs);
}

void ORVGroupUserDocument::SetPrefs(const ORVGraphViewPrefs& prefs)
{
    mGroup.SetPrefs(prefs);
}

ORVWindowPosSet& ORVGroupUserDocument::GetWindowPos() const
{
    return mGroup.GetWindowPos();
}

void ORVGroupUserDocument::OpenAllComptes(unsigned char kind, bool show)
{
    mGroup.OpenAllComptes(kind, show);
}

DeviseCode ORVGroupUserDocument::GetDeviseRef() const
{
    return mGroup.GetDeviseRef();
}

// Currencies go by two identifiers, a DeviseCode and a short id. The amount conversions below take
// the code, so a caller holding an id goes through DeviseIdToCode first.
short ORVGroupUserDocument::DeviseCodeToId(DeviseCode code) const
{
    return mGroup.DeviseCodeToId(code);
}

DeviseCode ORVGroupUserDocument::DeviseIdToCode(short id) const
{
    return mGroup.DeviseIdToCode(id);
}

unsigned char* ORVGroupUserDocument::GetDeviseName(DeviseCode code, unsigned char* text) const
{
    return mGroup.GetDeviseName(code, text);
}

double ORVGroupUserDocument::DeviseToMontant(DeviseCode code, double amount) const
{
    return mGroup.DeviseToMontant(code, amount);
}

// The reverse direction of DeviseToMontant with an identical signature, so the compiler would not
// notice the two being exchanged.
double ORVGroupUserDocument::MontantToDevise(DeviseCode code, double amount) const
{
    return mGroup.MontantToDevise(code, amount);
}

CPBroadcaster* ORVGroupUserDocument::GetUserBroadcaster()
{
    return mGroup.GetUserBroadcaster();
}

// The group itself is the handler: the conversion to the base class pointer needs its full
// definition, and the result is valid only as long as the group. The two provider getters below
// work the same way, while the broadcaster above is obtained by asking the group.
CPCommandHandler* ORVGroupUserDocument::GetUserCommandHandler()
{
    return &mGroup;
}

CPFunctionsProvider* ORVGroupUserDocument::GetUserFunctionsProvider()
{
    return &mGroup;
}

CPVariablesProvider* ORVGroupUserDocument::GetUserVariablesProvider()
{
    return &mGroup;
}

unsigned char* ORVGroupUserDocument::GetName(unsigned char* name) const
{
    return mGroup.GetName(name);
}

short ORVGroupUserDocument::GetTitresQtyDecimals() const
{
    return mGroup.GetTitresQtyDecimals();
}

short ORVGroupUserDocument::GetResultsDecimals() const
{
    return mGroup.GetResultsDecimals();
}

bool ORVGroupUserDocument::HasTVA() const
{
    return mGroup.HasTVA();
}

bool ORVGroupUserDocument::GetColumnsSep() const
{
    return mGroup.GetColumnsSep();
}

bool ORVGroupUserDocument::GetLinesSep() const
{
    return mGroup.GetLinesSep();
}

bool ORVGroupUserDocument::GetLinesListing() const
{
    return mGroup.GetLinesListing();
}

short ORVGroupUserDocument::GetNbOfComptes()
{
    return mGroup.GetNbOfComptes();
}

// The three overloads differ in the type of the output pointer, which decides whether the
// account's id, its file or its document is asked for.
bool ORVGroupUserDocument::GetNthCompte(short position, short* id)
{
    return mGroup.GetNthCompte(position, id);
}

bool ORVGroupUserDocument::GetNthCompte(short position, CPFileSpec* file, bool ask)
{
    return mGroup.GetNthCompte(position, file, ask);
}

bool ORVGroupUserDocument::GetNthCompte(short position, ORVCompteDocumentInterface** compte, bool ask)
{
    return mGroup.GetNthCompte(position, compte, ask);
}

// Translates an id into a position. The account methods mix the two and both are shorts, so
// passing the wrong one compiles silently.
bool ORVGroupUserDocument::GetCompteIndex(short id, short* position)
{
    return mGroup.GetCompteIndex(id, position);
}

bool ORVGroupUserDocument::GetCompteID(ORVCompteDocumentInterface& compte, short* id)
{
    return mGroup.GetCompteID(compte, id);
}

ORVCompteDocumentInterface* ORVGroupUserDocument::OpenCompte(short position, bool show, bool flag)
{
    return mGroup.OpenCompte(position, show, flag);
}

// Takes an id, while RemoveCompte takes a position. Code that checks and then removes has to
// convert in between, for instance with GetCompteIndex.
bool ORVGroupUserDocument::CanDeleteCompte(short id)
{
    return mGroup.CanDeleteCompte(id);
}

void ORVGroupUserDocument::RemoveCompte(short position, bool detachInvoices)
{
    mGroup.RemoveCompte(position, detachInvoices);
}
