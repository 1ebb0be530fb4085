// The group's calls that its roles answer, each handed to the role that
// holds it (the role's header is named at the head of each part); the
// group's own work beside them is in ORVUserPreferences.cpp, its answers to
// commands and its listening in ORVUserCommands.cpp. A command whose handler
// no class overrides is run by its row through the commands role itself
// (ORVGroupCommandTable.cpp): the forwards of the commands here are for the
// group's other callers.

#include "app/group/document/ORVUserPreferences.h"

#include "app/group/document/ORVComptePassword.h"
#include "app/group/document/ORVDocumentNumbering.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/group/document/ORVGroupFolders.h"
#include "app/group/document/ORVGroupIntegrity.h"
#include "app/group/document/ORVGroupInvoices.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVGroupPassword.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVGroupContext.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVFacture.h"
#include "platform/services/MacResourceStorage.h"
#include "platform/services/MacResources.h"

#include <vector>

// Folders (ORVGroupFolders.h)

bool ORVUserPreferences::GetDocumentsFolder(CPFileSpec* folder)
{
    // Like the other forwards through a role pointer, this one does not test the pointer: the
    // roles must exist before the group is called.
    return mFolders->GetDocumentsFolder(folder);
}

bool ORVUserPreferences::GetModelsFolder(CPFileSpec* folder)
{
    return mFolders->GetModelsFolder(folder);
}

bool ORVUserPreferences::GetModelsFolder(ModelsFolder kind, CPFileSpec* folder, bool flag)
{
    // The overload with a kind takes its arguments in the role's order; `flag` is handed on
    // unread.
    return mFolders->GetModelsFolder(kind, folder, flag);
}

int ORVUserPreferences::CountModelFiles(ModelsFolder kind, bool flag)
{
    // Takes the same kind and flag as ChooseModelFile, so pass equal values to both when the count
    // is to match the choice.
    return mFolders->CountModelFiles(kind, flag);
}

bool ORVUserPreferences::ChooseModelFile(ModelsFolder kind, CPFileSpec* file, bool flag, bool takeSingle)
{
    // The enumeration position is the group's to give, not the caller's. It is fetched at the
    // moment of the call, before the role starts.
    return mFolders->ChooseModelFile(kind, file, flag, takeSingle, GetEnumerationPos());
}

// Document and voucher numbers (ORVDocumentNumbering.h)

unsigned char* ORVUserPreferences::GetNextNoDevis(long* counter, CPDate date, unsigned char* number, bool take)
{
    // The three kinds of document share one routine, and the state constant tells them apart.
    // `counter` is passed as a pointer, so the role works on the caller's own counter rather than
    // on a copy.
    return mNumbering->NextDocumentNumber(kEtatDevis, counter, date, number, take);
}

unsigned char* ORVUserPreferences::GetNextNoBL(long* counter, CPDate date, unsigned char* number, bool take)
{
    // Only the constant differs from the quote's version above.
    return mNumbering->NextDocumentNumber(kEtatBonLivraison, counter, date, number, take);
}

unsigned char* ORVUserPreferences::GetNextNoFacture(long* counter, CPDate date, unsigned char* number, bool take)
{
    // A wrong constant here would compile and number invoices as another kind of document, so
    // check it first when the numbers look mixed.
    return mNumbering->NextDocumentNumber(kEtatFacture, counter, date, number, take);
}

bool ORVUserPreferences::GetNextNoPiece(const unsigned char* text, CPDate date, unsigned char* result) const
{
    // Callable on a const group, while ValidateNextNoPiece is not: code holding a const group can
    // ask for a number but not validate one.
    return mNumbering->GetNextNoPiece(text, date, result);
}

bool ORVUserPreferences::ValidateNextNoPiece(const unsigned char* noPiece, CPDate date)
{
    // The text comes first and the date second, as in GetNextNoPiece, but the answer is just a
    // bool: no corrected number comes back.
    return mNumbering->ValidateNextNoPiece(noPiece, date);
}

// Password (ORVGroupPassword.h), and the question of the group's accounts
// (ORVComptePassword.h)

bool ORVAskComptePassword(const unsigned char* name, const unsigned char* stored, CPCryptStringVersion version,
                          ORVUserPreferences* group, unsigned char* accepted)
{
    // Without a group there is nowhere to remember a password. The null `last` makes Ask skip its
    // silent check, and the empty callback makes it skip the handing on, so the question is put at
    // once.
    if (!group)
        return ORVGroupPassword::Ask(name, stored, version, nullptr, {}, accepted);
    // Captures the bare pointer. Ask calls the callback before it returns and keeps no copy, so
    // the group has to live just as long as this call.
    const ORVGroupPassword::Remember remember = [group](const unsigned char* password) {
        group->SetLastPassword(password);
    };
    // An account's question first tries the password remembered by the group. Ask looks at `last`
    // before its first question and not afterwards, so the callback may replace that very text.
    return ORVGroupPassword::Ask(name, stored, version, group->GetLastPassword(), remember, accepted);
}

bool ORVUserPreferences::TestPassword()
{
    // True means that the group may be opened, which includes a group without a password.
    return mPassword->TestPassword();
}

void ORVUserPreferences::RehashPassword(unsigned char* password)
{
    // Goes to the group's own SetPassword and not to the password role. The parameter is not
    // const, which matches the role's Rehash callback.
    SetPassword(true, password);
}

const CPString& ORVUserPreferences::GetLastPassword() const
{
    // Refers to the role's own string: its text changes with the next SetLastPassword, so copy it
    // if the old value is still needed.
    return mPassword->GetLastPassword();
}

void ORVUserPreferences::SetLastPassword(const unsigned char* password)
{
    // There is one slot, shared by the group and its accounts, and the latest right answer wins.
    // If the group opened with "A" and an account then with "B", the next account is tried with
    // "B", and one that wants "A" brings the question up again.
    mPassword->SetLastPassword(password);
}

// Currencies (ORVGroupCurrencies.h)

unsigned char* ORVUserPreferences::DeviseCodeToName(DeviseCode code, unsigned char* text) const
{
    // A currency is named here in three ways: by code, by id and by position in the list. The
    // methods of this part convert between them.
    return mCurrencies->DeviseCodeToName(code, text);
}

DeviseCode ORVUserPreferences::DeviseNameToCode(const unsigned char* name) const
{
    return mCurrencies->DeviseNameToCode(name);
}

short ORVUserPreferences::DeviseCodeToId(DeviseCode code) const
{
    // The id is a short and so is the position that GetDeviseIndex answers; the compiler will not
    // notice when one is passed for the other.
    return mCurrencies->DeviseCodeToId(code);
}

DeviseCode ORVUserPreferences::DeviseIdToCode(short id) const
{
    // The way back from DeviseCodeToId.
    return mCurrencies->DeviseIdToCode(id);
}

DeviseCode ORVUserPreferences::GetDeviseRef() const
{
    return mCurrencies->GetDeviseRef();
}

short ORVUserPreferences::GetDeviseIndex(DeviseCode code) const
{
    // Answers a position, which fits GetNthDevise and GetNthDeviseName but not the methods that
    // take an id.
    return mCurrencies->GetDeviseIndex(code);
}

DeviseCode ORVUserPreferences::GetNthDevise(short n) const
{
    // `n` is a position, not an id; use DeviseIdToCode for an id.
    return mCurrencies->GetNthDevise(n);
}

unsigned char* ORVUserPreferences::GetDeviseName(DeviseCode code, unsigned char* text) const
{
    // The overload is picked by the argument's type alone, so DeviseCode has to stay a type
    // distinct from short.
    return mCurrencies->GetDeviseName(code, text);
}

unsigned char* ORVUserPreferences::GetDeviseName(short id, unsigned char* text) const
{
    // A short is taken as an id here. With a position in hand, call GetNthDeviseName, which has
    // the same parameter types.
    return mCurrencies->GetDeviseName(id, text);
}

unsigned char* ORVUserPreferences::GetNthDeviseName(short n, unsigned char* text) const
{
    return mCurrencies->GetNthDeviseName(n, text);
}

unsigned char* ORVUserPreferences::GetDeviseSymbol(DeviseCode code, unsigned char* text) const
{
    // No buffer size goes along with `text`, here or in the name methods, so the caller must
    // provide room for what the role writes.
    return mCurrencies->GetDeviseSymbol(code, text);
}

unsigned char* ORVUserPreferences::GetDeviseSymbol(short id, unsigned char* text) const
{
    return mCurrencies->GetDeviseSymbol(id, text);
}

bool ORVUserPreferences::GetDeviseBySymbol(const unsigned char* symbol, short* id) const
{
    // The type of the output pointer picks between id and code; a bare nullptr would fit both
    // overloads and not compile.
    return mCurrencies->GetDeviseBySymbol(symbol, id);
}

bool ORVUserPreferences::GetDeviseBySymbol(const unsigned char* symbol, DeviseCode* code) const
{
    return mCurrencies->GetDeviseBySymbol(symbol, code);
}

double ORVUserPreferences::GetDeviseCoeff(DeviseCode code) const
{
    return mCurrencies->GetDeviseCoeff(code);
}

double ORVUserPreferences::DeviseToMontant(DeviseCode code, double amount) const
{
    // Converts with what the group's currency role holds for this code, so the result depends on
    // the group.
    return mCurrencies->DeviseToMontant(code, amount);
}

double ORVUserPreferences::DeviseToMontant(double coefficient, short decimals, double amount)
{
    // Static: the caller brings the coefficient and the decimals, so it works without a group and
    // without its roles.
    return ORVGroupCurrencies::DeviseToMontant(coefficient, decimals, amount);
}

double ORVUserPreferences::MontantToDevise(DeviseCode code, double amount) const
{
    // The opposite direction to DeviseToMontant, with the same order of arguments.
    return mCurrencies->MontantToDevise(code, amount);
}

double ORVUserPreferences::MontantToDevise(double coefficient, short decimals, double amount)
{
    // Told apart from the version above by its three arguments, and static like its counterpart.
    return ORVGroupCurrencies::MontantToDevise(coefficient, decimals, amount);
}

bool ORVUserPreferences::GetMontantOrigineStr(double amount, DeviseCode code, unsigned char* text, short decimals,
                                              bool thousands) const
{
    // The role takes the arguments in the same order. Both the decimals and the thousands choice
    // come from the caller, not from the group.
    return mCurrencies->GetMontantOrigineStr(amount, code, text, decimals, thousands);
}

bool ORVUserPreferences::FindMontantOrigine(const unsigned char* text, double* amount, DeviseCode* code) const
{
    // Takes a text apart into an amount and a code, both handed back through pointers; test the
    // answer before using either.
    return mCurrencies->FindMontantOrigine(text, amount, code);
}

bool ORVUserPreferences::CalculateMontantOrigine(const double& amount, DeviseCode typed, DeviseCode current,
                                                 double* out) const
{
    // `typed` and `current` have the same type, so swapping them compiles. `amount` is a
    // reference: if `out` points at the same variable, the role's write changes its own input.
    return mCurrencies->CalculateMontantOrigine(amount, typed, current, out);
}

// Member accounts (ORVGroupMembers.h); the count is the store's

short ORVUserPreferences::GetNbOfComptes()
{
    // Counts the group's set of accounts directly, without the members role. GetComptes() without
    // arguments is that set, while the overload with a file array belongs to the role.
    return GetComptes().GetResourcesCount();
}

bool ORVUserPreferences::GetNthCompte(short position, short* id)
{
    // Turns a position into an id; GetCompteIndex goes the other way. Both numbers are shorts, so
    // a mix-up compiles.
    return mMembers->GetNthCompte(position, id);
}

bool ORVUserPreferences::GetCompteIndex(short id, short* position)
{
    return mMembers->GetCompteIndex(id, position);
}

bool ORVUserPreferences::GetNthCompte(short position, CPFileSpec* file, bool ask)
{
    // The three versions with `ask` take a position and differ in what they hand back: the file,
    // the group's view of the account or its document interface. The type of the second argument
    // decides.
    return mMembers->GetNthCompte(position, file, ask);
}

bool ORVUserPreferences::GetNthCompte(short position, ORVGroupCompteInterface** compte, bool ask)
{
    return mMembers->GetNthCompte(position, compte, ask);
}

bool ORVUserPreferences::GetNthCompte(short position, ORVCompteDocumentInterface** compte, bool ask)
{
    return mMembers->GetNthCompte(position, compte, ask);
}

bool ORVUserPreferences::GetCompte(short id, ORVGroupCompteInterface** compte, bool ask)
{
    // Takes an id, where GetNthCompte takes a position with the same remaining parameters. The
    // method's name is all that separates the two.
    return mMembers->GetCompte(id, compte, ask);
}

bool ORVUserPreferences::GetCompte(CPFileSpec& file, ORVGroupCompteInterface** compte, bool ask)
{
    // The file is a non-const reference, so a temporary cannot be passed and the role is free to
    // alter the caller's spec.
    return mMembers->GetCompte(file, compte, ask);
}

bool ORVUserPreferences::GetCompteIndex(ORVGroupCompteInterface& compte, short* position)
{
    return mMembers->GetCompteIndex(compte, position);
}

bool ORVUserPreferences::GetCompteIndex(CPFileSpec& file, short* position)
{
    // Finds the position from the file rather than from an account object, so the caller needs no
    // open account to ask.
    return mMembers->GetCompteIndex(file, position);
}

bool ORVUserPreferences::GetCompteID(ORVGroupCompteInterface& compte, short* id)
{
    // Answers the id, which is what CanDeleteCompte expects; GetCompteIndex answers the position
    // for the same account.
    return mMembers->GetCompteID(compte, id);
}

bool ORVUserPreferences::GetCompteID(ORVCompteDocumentInterface& compte, short* id)
{
    return mMembers->GetCompteID(compte, id);
}

short ORVUserPreferences::GetComptes(CPFileSpecArray& files, bool ask)
{
    return mMembers->GetComptes(files, ask);
}

short ORVUserPreferences::GetOpenComptes(CPObjectArray_T<ORVGroupCompteInterface>& comptes)
{
    // Has no `ask` parameter, unlike GetComptes above.
    return mMembers->GetOpenComptes(comptes);
}

bool ORVUserPreferences::GetCompteInfos(short position, UserCompte* out)
{
    return mMembers->GetCompteInfos(position, out);
}

bool ORVUserPreferences::SetCompteInfos(short position, const UserCompte& compte)
{
    // Takes a position like GetCompteInfos. Convert an id with GetCompteIndex first.
    return mMembers->SetCompteInfos(position, compte);
}

bool ORVUserPreferences::ModuleIsChecked(short position, ModuleGlobal kind)
{
    return mMembers->ModuleIsChecked(position, kind);
}

bool ORVUserPreferences::ModuleIsChecked(ORVGroupCompteInterface& compte, ModuleGlobal kind)
{
    // The same question for an account at hand; the overload above needs its position instead.
    return mMembers->ModuleIsChecked(compte, kind);
}

bool ORVUserPreferences::CheckModule(short position, ModuleGlobal kind, bool on)
{
    return mMembers->CheckModule(position, kind, on);
}

bool ORVUserPreferences::CheckModule(ORVGroupCompteInterface& compte, ModuleGlobal kind, bool on)
{
    return mMembers->CheckModule(compte, kind, on);
}

short ORVUserPreferences::GetNbOfComptes(ModuleGlobal kind)
{
    // Despite sharing its name with the count at the head of this part, this one goes through the
    // role and depends on `kind`.
    return mMembers->GetNbOfComptes(kind);
}

bool ORVUserPreferences::GetNthCompte(short n, ModuleGlobal kind, short* position)
{
    // `n` and the answered `position` are different numbers: n goes with the given kind, while
    // position is what calls such as OpenCompte take.
    return mMembers->GetNthCompte(n, kind, position);
}

bool ORVUserPreferences::AllComptesOpen(ModuleGlobal kind)
{
    return mMembers->AllComptesOpen(kind);
}

void ORVUserPreferences::OpenAllComptes(ModuleGlobal kind, bool show)
{
    mMembers->OpenAllComptes(kind, show);
}

void ORVUserPreferences::OpenAllComptesSkippingFailures(ModuleGlobal kind)
{
    // Has no `show` parameter, so the caller has no say in it here as it has with OpenAllComptes.
    mMembers->OpenAllComptesSkippingFailures(kind);
}

bool ORVUserPreferences::ChooseCompte(const unsigned char* title, short* id)
{
    // Answers an id, so use GetCompteIndex before calling a method that wants a position.
    return mMembers->ChooseCompte(title, id);
}

bool ORVUserPreferences::ChooseNewCompte(CPFileSpec* file)
{
    return mMembers->ChooseNewCompte(file);
}

short ORVUserPreferences::AddCompte(CPFileSpec& file, short id)
{
    return mMembers->AddCompte(file, id);
}

void ORVUserPreferences::RemoveCompte(short position, bool detachInvoices)
{
    // Takes a position, while CanDeleteCompte takes an id: passing the same number to both would
    // ask about one account and remove another whenever the two differ.
    mMembers->RemoveCompte(position, detachInvoices);
}

bool ORVUserPreferences::SetNthCompte(short position, CPFileSpec& file)
{
    return mMembers->SetNthCompte(position, file);
}

ORVGroupCompteInterface* ORVUserPreferences::OpenCompte(short position, bool show, bool flag)
{
    // `show` and `flag` are both bools and sit side by side, so a swapped pair compiles without a
    // word.
    return mMembers->OpenCompte(position, show, flag);
}

ORVGroupCompteInterface* ORVUserPreferences::OpenCompte(CPFileSpec& file, bool show, bool flag)
{
    return mMembers->OpenCompte(file, show, flag);
}

short ORVUserPreferences::GetCompteDeviseID(short position)
{
    // Reading works by position or by account object; the setters here want the object.
    return mMembers->GetCompteDeviseID(position);
}

short ORVUserPreferences::GetCompteDeviseID(ORVGroupCompteInterface& compte)
{
    return mMembers->GetCompteDeviseID(compte);
}

void ORVUserPreferences::SetCompteDeviseID(ORVGroupCompteInterface& compte, short id)
{
    // Stores by id; SetCompteDeviseCode is the one for a code, and the differing names keep the
    // two apart at the call.
    mMembers->SetCompteDeviseID(compte, id);
}

DeviseCode ORVUserPreferences::GetCompteDeviseCode(short position)
{
    return mMembers->GetCompteDeviseCode(position);
}

DeviseCode ORVUserPreferences::GetCompteDeviseCode(ORVGroupCompteInterface& compte)
{
    return mMembers->GetCompteDeviseCode(compte);
}

void ORVUserPreferences::SetCompteDeviseCode(ORVGroupCompteInterface& compte, DeviseCode code)
{
    mMembers->SetCompteDeviseCode(compte, code);
}

void ORVUserPreferences::CheckDevise(ORVGroupCompteInterface& compte)
{
    mMembers->CheckDevise(compte);
}

void ORVUserPreferences::SaveCompteInfos(ORVGroupCompteInterface& compte, short position)
{
    // The account comes first and the position second, the reverse of OpenCompte's habit of
    // leading with the position.
    mMembers->SaveCompteInfos(compte, position);
}

void ORVUserPreferences::CheckCompte(ORVGroupCompteInterface& compte)
{
    // The names a member brings reach the group's files once the check is
    // done, one write for each file: each name written alone would write
    // the whole file again.
    std::vector<ResFileRefNum> files;
    // The group's own resources and those of its third parties come from separate storages, so
    // both are collected. The cast gives null for a storage of another kind, or for none at all,
    // and such a storage is left out.
    for (CPResourceStorage* storage : {&GetResourceStorage(), GetTiers().GetStorage()})
        if (auto* file = dynamic_cast<MacResourceStorage*>(storage))
            files.push_back(file->GetResRefnum());
    // The check has to run inside the callback: run before or after it, its writes would not be
    // held. Everything is captured by reference, which suits a callback used within this call.
    WithResFileWritesHeld(files, [&] { mMembers->CheckCompte(compte); });
}

void ORVUserPreferences::CheckResources(unsigned int type, CPResourceSet& groupSet, CPResourceSet& accountSet,
                                        void* record, unsigned int size)
{
    // `record` carries no type, so `size` must be that of the record behind it. The group's set
    // comes before the account's, and as both have one type a swap compiles.
    mMembers->CheckResources(type, groupSet, accountSet, record, size);
}

void ORVUserPreferences::CheckResources(unsigned int type, CPResourceSet& set)
{
    // The short form: one set, no record and no second set to compare with.
    mMembers->CheckResources(type, set);
}

// Invoices (ORVGroupInvoices.h)

bool ORVUserPreferences::FindFacture(unsigned int id, unsigned int* position)
{
    // Turns an id into a position. Ids, positions and numbers of invoices are all unsigned int, so
    // watch which one a method asks for.
    return mInvoices->FindFacture(id, position);
}

bool ORVUserPreferences::GetFacture(unsigned int number, FactureHeader* out)
{
    return mInvoices->GetFacture(number, out);
}

void ORVUserPreferences::ModifyFacture(unsigned int number, Facture& facture)
{
    // Goes by number and calls the role's ModifyFacture. The overload with two invoices goes by
    // position and calls AnnounceModified instead, so the count of arguments decides which work is
    // done.
    mInvoices->ModifyFacture(number, facture);
}

void ORVUserPreferences::AddFacture(Facture& facture, unsigned int* position, bool)
{
    // The last parameter has no name and is ignored: true and false give the same result.
    mInvoices->AnnounceAdded(facture, position);
}

void ORVUserPreferences::ModifyFacture(unsigned int position, Facture& oldFacture, Facture& newFacture)
{
    // The old invoice comes before the new one; both have the same type, so the order is the
    // caller's to keep.
    mInvoices->AnnounceModified(position, oldFacture, newFacture);
}

void ORVUserPreferences::DeleteFacture(unsigned int position)
{
    // Hands on just the position, so a listener that needs the invoice's content has no copy of it
    // from here.
    mInvoices->AnnounceDeleted(position);
}

void ORVUserPreferences::KillFactureNote(unsigned int position)
{
    mInvoices->KillFactureNote(position);
}

// Shared lists' integrity (ORVGroupIntegrity.h)

bool ORVUserPreferences::CanDeleteCompte(short id)
{
    // Takes the account's id, as the other questions of this part take the id of their entry.
    return mIntegrity->CanDeleteCompte(id);
}

bool ORVUserPreferences::CategorieIsUsed(short id, unsigned char* where)
{
    // `where` goes to the role without a size. A Pascal string can take 256 bytes, so give it a
    // buffer of that length.
    return mIntegrity->CategorieIsUsed(id, where);
}

bool ORVUserPreferences::AffectationIsUsed(short id, unsigned char* where)
{
    return mIntegrity->AffectationIsUsed(id, where);
}

bool ORVUserPreferences::ModeIsUsed(short id, unsigned char* where)
{
    return mIntegrity->ModeIsUsed(id, where);
}

bool ORVUserPreferences::TauxTVAIsUsed(short id, unsigned char* where)
{
    return mIntegrity->TauxTVAIsUsed(id, where);
}

bool ORVUserPreferences::TiersIsUsed(short id, unsigned char* where)
{
    return mIntegrity->TiersIsUsed(id, where);
}

bool ORVUserPreferences::AffaireIsUsed(short id, unsigned char* where)
{
    return mIntegrity->AffaireIsUsed(id, where);
}

bool ORVUserPreferences::ArticleIsUsed(short id, unsigned char* where)
{
    return mIntegrity->ArticleIsUsed(id, where);
}

bool ORVUserPreferences::ExternLinkIsUsed(short id, unsigned char* where)
{
    // External links have this question and a ToBeDeleted call, but no Change or Rename forward in
    // this part.
    return mIntegrity->ExternLinkIsUsed(id, where);
}

bool ORVUserPreferences::TiersIsUsedByComptes(short id, unsigned char* where)
{
    // A question of its own with its own role method, not a variant of TiersIsUsed with a switch;
    // pick the one whose scope is meant.
    return mIntegrity->TiersIsUsedByComptes(id, where);
}

bool ORVUserPreferences::AffaireIsUsedByComptes(short id, unsigned char* where)
{
    return mIntegrity->AffaireIsUsedByComptes(id, where);
}

void ORVUserPreferences::ChangeCategorie(short oldID, short newID)
{
    // The old id comes first. Both are shorts, so a swapped pair compiles and asks for the
    // opposite change.
    mIntegrity->ChangeCategorie(oldID, newID);
}

void ORVUserPreferences::ChangeAffectation(short oldID, short newID)
{
    mIntegrity->ChangeAffectation(oldID, newID);
}

void ORVUserPreferences::ChangeMode(short oldID, short newID)
{
    mIntegrity->ChangeMode(oldID, newID);
}

void ORVUserPreferences::ChangeTauxTVA(short oldID, short newID)
{
    mIntegrity->ChangeTauxTVA(oldID, newID);
}

void ORVUserPreferences::ChangeTiers(short oldID, short newID)
{
    mIntegrity->ChangeTiers(oldID, newID);
}

void ORVUserPreferences::ChangeAffaire(short oldID, short newID)
{
    mIntegrity->ChangeAffaire(oldID, newID);
}

void ORVUserPreferences::ChangeArticle(short oldID, short newID)
{
    mIntegrity->ChangeArticle(oldID, newID);
}

void ORVUserPreferences::RenameCategorie(short id, const unsigned char* name)
{
    // Works on one id and gives it a name, where ChangeCategorie is given two ids and no name.
    mIntegrity->RenameCategorie(id, name);
}

void ORVUserPreferences::RenameAffectation(short id, const unsigned char* name)
{
    mIntegrity->RenameAffectation(id, name);
}

void ORVUserPreferences::RenameMode(short id, const unsigned char* name)
{
    mIntegrity->RenameMode(id, name);
}

void ORVUserPreferences::RenameTauxTVA(short id, const unsigned char* name)
{
    mIntegrity->RenameTauxTVA(id, name);
}

void ORVUserPreferences::RenameTiers(short id, const unsigned char* name)
{
    mIntegrity->RenameTiers(id, name);
}

void ORVUserPreferences::RenameAffaire(short id, const unsigned char* name)
{
    mIntegrity->RenameAffaire(id, name);
}

void ORVUserPreferences::RenameArticle(short id, const unsigned char* name)
{
    mIntegrity->RenameArticle(id, name);
}

void ORVUserPreferences::CategorieToBeDeleted(short id)
{
    // Has no result with which to refuse a deletion, so ask CategorieIsUsed beforehand if the
    // answer matters.
    mIntegrity->CategorieToBeDeleted(id);
}

void ORVUserPreferences::AffectationToBeDeleted(short id)
{
    mIntegrity->AffectationToBeDeleted(id);
}

void ORVUserPreferences::ModeToBeDeleted(short id)
{
    mIntegrity->ModeToBeDeleted(id);
}

void ORVUserPreferences::TauxTVAToBeDeleted(short id)
{
    mIntegrity->TauxTVAToBeDeleted(id);
}

void ORVUserPreferences::TiersToBeDeleted(short id)
{
    mIntegrity->TiersToBeDeleted(id);
}

void ORVUserPreferences::AffaireToBeDeleted(short id)
{
    mIntegrity->AffaireToBeDeleted(id);
}

void ORVUserPreferences::ArticleToBeDeleted(short id)
{
    mIntegrity->ArticleToBeDeleted(id);
}

void ORVUserPreferences::ExternLinkToBeDeleted(short id)
{
    mIntegrity->ExternLinkToBeDeleted(id);
}

bool ORVUserPreferences::AddCategorieToComptes(short id, const Categorie& record)
{
    mIntegrity->AddCategorieToComptes(id, record);
    // True says just that the call came back without an exception, not how many accounts took the
    // category.
    return true;
}

bool ORVUserPreferences::AddTiersToComptes(short id, const UserTiers& record)
{
    mIntegrity->AddTiersToComptes(id, record);
    // A fixed answer here too, so a caller's test for false does not detect an account that was
    // passed over.
    return true;
}

bool ORVUserPreferences::RemoveCategorieFromComptes(short id)
{
    mIntegrity->RemoveCategorieFromComptes(id);
    // The removal answers in the same way as the addition: a failure can reach the caller as an
    // exception, not as false.
    return true;
}

bool ORVUserPreferences::RemoveTiersFromComptes(short id)
{
    mIntegrity->RemoveTiersFromComptes(id);
    return true;
}

bool ORVUserPreferences::GetCategoriePoste(const unsigned char* categorie, short* poste)
{
    // Reading gives the line as a short while SetCategoriePoste wants a text, so the result cannot
    // be handed straight back.
    return mIntegrity->GetCategoriePoste(categorie, poste);
}

bool ORVUserPreferences::GetCategorieFamily(const unsigned char* categorie, short* family)
{
    return mIntegrity->GetCategorieFamily(categorie, family);
}

bool ORVUserPreferences::SetCategoriePoste(const unsigned char* categorie, const unsigned char* poste, bool create)
{
    // Both the category and its line are given as text; `create` goes to the role, which decides
    // what to do with it.
    return mIntegrity->SetCategoriePoste(categorie, poste, create);
}

bool ORVUserPreferences::SetCategorieFamily(const unsigned char* categorie, const unsigned char* family, bool create)
{
    // Differs from SetCategoriePoste in the role method alone; with equal parameter types, a wrong
    // forward would compile.
    return mIntegrity->SetCategorieFamily(categorie, family, create);
}

bool ORVUserPreferences::IsHeldOutOfCheck(unsigned int type, const unsigned char* name) const
{
    // Takes the resource type as well as the name, since the same name can occur in lists of
    // different types.
    return mIntegrity->IsHeldOutOfCheck(type, name);
}

bool ORVUserPreferences::RenamesReachMembers() const
{
    return mIntegrity->RenamesReachMembers();
}

// Preference blocks (ORVGroupPreferenceBlocks.h)

#define ORV_DEFINE_BLOCK(Record)                              \
    Record* ORVUserPreferences::GetPrefs(Record* prefs) const \
    {                                                         \
        return mPrefs->Get(prefs);                            \
    }                                                         \
    void ORVUserPreferences::SetPrefs(const Record& prefs)    \
    {                                                         \
        mPrefs->Set(prefs);                                   \
    }
// Expands to one GetPrefs and SetPrefs pair for each record in the list. A listed record needs
// matching Get and Set methods in the blocks role, or the build fails; one written out by hand
// below must stay out of the list, or it would be defined twice.
ORV_USER_PREFERENCE_BLOCKS(ORV_DEFINE_BLOCK)
#undef ORV_DEFINE_BLOCK

ORVUserCalculTVAPrefs* ORVUserPreferences::GetCalculTVAPrefs(ORVUserCalculTVAPrefs* prefs) const
{
    // Another name for the GetPrefs overload of this record, picked by the pointer's type.
    return GetPrefs(prefs);
}

const ORVUserPrefsBlocks& ORVUserPreferences::GetBlocks() const
{
    // Refers to the live records, not to copies, so later changes show through it.
    return mPrefs->Blocks();
}

ORVUserPrefsBlocks& ORVUserPreferences::GetBlocks()
{
    // Writing through this reference bypasses Set: nothing is announced, and the next Save stores
    // what it finds. Put no key into the web-shop record this way, since Save would write it into
    // the group's file.
    return mPrefs->Blocks();
}

ORVGraphViewPrefs* ORVUserPreferences::GetPrefs(ORVGraphViewPrefs* prefs) const
{
    return mPrefs->Get(prefs);
}

void ORVUserPreferences::SetPrefs(const ORVGraphViewPrefs& prefs)
{
    mPrefs->Set(prefs);
}

ORVCompteBilanPrefs* ORVUserPreferences::GetPrefs(TypeOfBilan, ORVCompteBilanPrefs* prefs) const
{
    // The kind is ignored, so asking for one kind of balance sheet gives the settings last set for
    // whichever kind.
    return mPrefs->GetBilan(prefs);
}

void ORVUserPreferences::SetPrefs(TypeOfBilan, const ORVCompteBilanPrefs& prefs)
{
    // Setting one kind therefore changes the settings of the others as well.
    mPrefs->SetBilan(prefs);
}

void ORVUserPreferences::SetPrefs(ORVUserAutoEntActivitePrefs& prefs, bool update)
{
    // A real copy, taken before Set overwrites the block; a reference would show the new values
    // and leave the update nothing to compare.
    const ORVUserAutoEntActivitePrefs previous = mPrefs->Blocks().autoEntActivite;
    // Set also announces the change, so the listeners hear of it before the lists are updated
    // below.
    mPrefs->Set(static_cast<const ORVUserAutoEntActivitePrefs&>(prefs));
    // Without `update` the block is changed and announced, but the lists are left alone.
    if (!update)
        return;
    // A context may have no services; the settings are then kept and the lists stay as they were.
    if (ORVUserServices* services = Context().Services())
        services->UpdateActiviteLists(*this, previous, prefs);
}

bool ORVUserPreferences::GetPrefs(ORVExportComptableInfos* infos)
{
    // Asks the store at each call. On false there was no stored record, so fill `infos` with
    // defaults beforehand.
    return mPrefs->Read(infos);
}

void ORVUserPreferences::SetPrefs(const ORVExportComptableInfos& infos)
{
    // Written to the store now, without waiting for Save; a failure comes out as an exception from
    // this call.
    mPrefs->Write(infos);
}

bool ORVUserPreferences::GetPrefs(ORVImportComptableInfos* infos)
{
    return mPrefs->Read(infos);
}

void ORVUserPreferences::SetPrefs(const ORVImportComptableInfos& infos)
{
    mPrefs->Write(infos);
}

ORVGroupPreferenceBlocks& ORVUserPreferences::PreferenceBlocks() const
{
    // A const method that hands out a changeable role: a const group does not keep its blocks from
    // being altered.
    return *mPrefs;
}

ORVGroupCurrencies& ORVUserPreferences::Currencies() const
{
    return *mCurrencies;
}

ORVGroupMembers& ORVUserPreferences::Members() const
{
    return *mMembers;
}

ORVGroupInvoices& ORVUserPreferences::Invoices() const
{
    return *mInvoices;
}

// User commands (ORVGroupCommands.h); those with nothing to do at group
// level are empty.

#define ORV_GROUP_COMMAND(Name)     \
    void ORVUserPreferences::Name() \
    {                               \
        mCommands->Name();          \
    }

// The macro covers commands without arguments or result. Some names, such as DoUserConvertToDevise
// and DoUserDetail, come back below as overloads with arguments, each going to the role's overload
// of the same shape.
ORV_GROUP_COMMAND(DoUserConvertToDevise)
ORV_GROUP_COMMAND(DoUserConvertToEuro)
ORV_GROUP_COMMAND(DoUserDetail)
ORV_GROUP_COMMAND(DoUserFind)
ORV_GROUP_COMMAND(DoUserShowDetailCategorie)
ORV_GROUP_COMMAND(DoUserShowDetailRecettes)
ORV_GROUP_COMMAND(DoUserShowDetailDepense)
ORV_GROUP_COMMAND(DoUserShowDetailAffectation)
ORV_GROUP_COMMAND(DoUserShowDetailAffaires)
ORV_GROUP_COMMAND(DoUserShowCompteCourant)
ORV_GROUP_COMMAND(DoUserShowCompteClient)
ORV_GROUP_COMMAND(DoUserShowCompteFournisseur)
ORV_GROUP_COMMAND(DoUserShowEncoursRecettes)
ORV_GROUP_COMMAND(DoUserShowEncoursDepenses)
ORV_GROUP_COMMAND(DoUserShowEncoursEpargne)
ORV_GROUP_COMMAND(DoUserShowEncoursClients)
ORV_GROUP_COMMAND(DoUserShowEncoursFournisseurs)
ORV_GROUP_COMMAND(DoUserShowAffectations)
ORV_GROUP_COMMAND(DoUserShowFiltresGlobaux)
ORV_GROUP_COMMAND(DoUserShowTresorGlobale)
ORV_GROUP_COMMAND(DoUserShowTitresGlobaux)
ORV_GROUP_COMMAND(DoUserShowBudget)
ORV_GROUP_COMMAND(DoUserShowSuiviRecettesAffectations)
ORV_GROUP_COMMAND(DoUserShowSuiviRecettesAffaires)
ORV_GROUP_COMMAND(DoUserShowSuiviRecettesClients)
ORV_GROUP_COMMAND(DoUserShowSuiviDepensesAffectations)
ORV_GROUP_COMMAND(DoUserShowSuiviDepensesAffaires)
ORV_GROUP_COMMAND(DoUserShowSuiviDepensesFournisseurs)
ORV_GROUP_COMMAND(DoUserShowSuiviResultatAffectations)
ORV_GROUP_COMMAND(DoUserShowSuiviResultatAffaires)
ORV_GROUP_COMMAND(DoUserShowSuiviTiers)
ORV_GROUP_COMMAND(DoUserShowSuiviClients)
ORV_GROUP_COMMAND(DoUserShowSuiviFournisseurs)
ORV_GROUP_COMMAND(DoUserShowSuiviEmployes)
ORV_GROUP_COMMAND(DoUserShowSuiviAffectCat)
ORV_GROUP_COMMAND(DoUserShowSuiviAffectAff)
ORV_GROUP_COMMAND(DoUserShowSuiviAffectTiers)
ORV_GROUP_COMMAND(DoUserShowAffaires)
ORV_GROUP_COMMAND(DoUserShowSuiviAffairesCat)
ORV_GROUP_COMMAND(DoUserShowSuiviAffairesAff)
ORV_GROUP_COMMAND(DoUserShowSuiviAffairesTiers)
ORV_GROUP_COMMAND(DoUserShowPlan)
ORV_GROUP_COMMAND(DoUserShowTdB)
ORV_GROUP_COMMAND(DoUserShowListeTiers)
ORV_GROUP_COMMAND(DoUserShowListeClients)
ORV_GROUP_COMMAND(DoUserShowListeFournisseurs)
ORV_GROUP_COMMAND(DoUserShowListeAutresTiers)
ORV_GROUP_COMMAND(DoUserShowListeAffaires)
ORV_GROUP_COMMAND(DoUserShowTVAStatement)
ORV_GROUP_COMMAND(DoUserShowImmos)
ORV_GROUP_COMMAND(DoUserPreferences)
ORV_GROUP_COMMAND(DoUserAssistant)
ORV_GROUP_COMMAND(DoUserExportComptable)
ORV_GROUP_COMMAND(DoUserJournaux)
ORV_GROUP_COMMAND(DoUserGrandLivre)
ORV_GROUP_COMMAND(DoUserBalance)
ORV_GROUP_COMMAND(DoUserDossierComptable)
ORV_GROUP_COMMAND(DoUserCategoriesReport)
ORV_GROUP_COMMAND(DoUserTiersReport)
ORV_GROUP_COMMAND(DoUserHonorairesReport)

#undef ORV_GROUP_COMMAND

ORVGroupCommands& ORVUserPreferences::GetCommands()
{
    // Gives direct access to the role, whose commands can then be run without the forwards here.
    return *mCommands;
}

void ORVUserPreferences::DoUserSaveAs(bool ask)
{
    mCommands->DoUserSaveAs(ask);
}

void ORVUserPreferences::DoUserConvertToDevise(DeviseCode currency, bool reopen)
{
    // The currency is already chosen by the caller, unlike in the version without arguments.
    mCommands->DoUserConvertToDevise(currency, reopen);
}

void ORVUserPreferences::DoUserDetail(ORVSelectionMask& mask)
{
    // The mask is a non-const reference, so the role may alter the caller's mask.
    mCommands->DoUserDetail(mask);
}

ORVDetail* ORVUserPreferences::OpenDetail(ORVSelectionMask& mask, const unsigned char* name, bool detail)
{
    return mCommands->OpenDetail(mask, name, detail);
}

ORVDetail* ORVUserPreferences::OpenDetail(short id, bool detail)
{
    // Opens by id, without the mask and name that the overload above needs.
    return mCommands->OpenDetail(id, detail);
}

void ORVUserPreferences::DoUserShowBilanGlobal(TypeOfBilan type)
{
    // One command serves the different kinds of balance sheet, so the kind has to be passed on.
    mCommands->DoUserShowBilanGlobal(type);
}

bool ORVUserPreferences::DoUserShowTVA()
{
    // Written out by hand because it answers a bool, which the macro's forwards would drop.
    return mCommands->DoUserShowTVA();
}

void ORVUserPreferences::DoUserUpdateDevises(CPCommandHandler* handler, CPWebView* view)
{
    mCommands->DoUserUpdateDevises(handler, view);
}

void ORVUserPreferences::DoUserTVAReport(ORVTVAReportInfos& infos)
{
    // `infos` is not const, so the caller's settings may come back changed.
    mCommands->DoUserTVAReport(infos);
}

// The main window's invoices display shows them: its group commands
// answer 2023 before the group.
void ORVUserPreferences::DoUserShowFactures() {}

// The books show in the main window (displays 3900 and 3901), which the
// window's group commands select before the group is asked.
void ORVUserPreferences::DoUserLivreRecettes() {}

// Does nothing, like DoUserLivreRecettes: a caller that reaches the group directly gets neither a
// window nor an error.
void ORVUserPreferences::DoUserLivreDepenses() {}

// The main window's group routing selects the declaration display (3902)
// before the group is asked.
void ORVUserPreferences::DoUserDeclarationWeb() {}

// The sales tables and the article catalogue show in the main window (its
// displays of the sales and of the articles, which the window's group
// routing selects).
void ORVUserPreferences::DoUserShowVentesParArticles() {}

// Empty for the same reason as the sales by article; work added here would run just for callers
// that get past the window's routing.
void ORVUserPreferences::DoUserShowVentesParClients() {}

// The article catalogue has no forward to the commands role either, unlike the lists of third
// parties and projects above.
void ORVUserPreferences::DoUserShowListeArticles() {}
