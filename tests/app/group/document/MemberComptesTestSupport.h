#pragma once
// Member accounts for the group tests: a fake account as the group sees it
// (its own lists, the summary the group caches, a stored password and a
// scripted schedule) and a container that opens such accounts by file and
// announces each opening and closing to the group, as accounts do.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/group/document/ORVComptePassword.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPSameName.h"
#include "framework/ui/CPWindowOwner.h"
#include "tests/app/application/FakeCompteDocument.h"
#include "tests/app/records/FakeCompte.h"

class FakeMemberCompte : public FakeCompte_T<FakeCompteDocument_T<ORVGroupCompteInterface>> {
public:
    FakeMemberCompte(std::string name, CPFileSpec spec) : FakeCompte_T(std::move(name)), file(std::move(spec)) {}
    // Announces its closing to the group, then leaves the container's list.
    // What the listeners throw is kept, as the real account's destructor
    // keeps it.
    ~FakeMemberCompte() override
    {
        beingClosed = true;
        CPKeepingFailures([this] {
            if (group)
                group->CompteBeingClosed(*this);
        });
        CPKeepingFailures([this] {
            if (gContainer)
                gContainer->CompteBeingClosed(*this);
        });
    }

    ORVCompteList* GetCompteList() const override { return nullptr; }
    bool IsTheSameCompte(const CPFileSpec& spec) const override { return CPEqualFileSpec(spec, file); }
    void SetReportValues(const MontantSet& values) override { reports = values; }
    void SetHasTitres(bool, bool) override {}
    CPModelObject& GetModelObject() override { return node; }
    CPResourceSet& GetFiltersSets() const override { return mFiltersSets; }
    bool SetNote(std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override { return false; }
    bool GetNote(std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override { return false; }
    void ClearNote(std::uint32_t, std::uint32_t, std::uint32_t) override {}

    bool IsBeingClosed() const override { return beingClosed; }
    bool IsLoaded() const override { return loaded; }
    void BringToFront() override { ++broughtToFront; }
    void GetFileSpec(CPFileSpec* out) const override { *out = file; }
    CPBroadcaster& GetBroadcaster() override { return broadcaster; }
    // Records the copy's path, or throws `copyError` when set.
    void CopyToFile(CPFileSpec& target, CPDialDialog*, std::uint32_t currency, bool) override
    {
        if (copyError)
            throw CPException(copyError);
        copies.push_back({target.GetUtf8Path(), currency});
    }
    void GetReportValues(MontantSet* out) override { *out = reports; }
    void GetSumsValues(MontantSet* out) override { *out = sums; }
    void GetPlusValues(MontantSet* out) override { *out = plusValues; }
    CPDate GetHistoriqueDate() const override { return historique; }
    ORVCompteInternetPrefs* GetPrefs(ORVCompteInternetPrefs* out) const override
    {
        *out = internet;
        return out;
    }
    DeviseCode GetCompteDevise() const override { return devise; }
    bool GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const override
    {
        if (!hasPassword)
            return false;
        CPStrCopy(storedPassword, stored);
        *version = passwordVersion;
        return true;
    }
    ORVTypeOfCompte GetType() const override { return type; }
    void GetUserAddress(ORVUserAddress* out) const override { *out = address; }
    void GetBanqueInfos(ORVCompteBanqueInfos* out) const override { *out = banque; }
    Montant GetEncoursCartes() const override { return encours; }
    CPDate GetLockDate() const override { return lockDate; }
    void GetEcheancierEvents(ORVUserEcheancierHeader* header, CPArray_T<ORVUserEcheancierItem>& items) override
    {
        *header = ORVUserEcheancierHeader();
        items.Clear();
        for (ORVUserEcheancierItem item : schedule)
            items.AddItem(item);
    }

    // The shared lists' operations over `operations` and `sousOperations`.
    bool CategorieIsUsed(short id, unsigned char* where) override
    {
        return Uses(where, &Operation::categorie, &SousOperation::categorie, id);
    }
    bool AffectationIsUsed(short id, unsigned char* where) override
    {
        return Uses(where, &Operation::affectation, &SousOperation::affectation, id);
    }
    bool ModeIsUsed(short id, unsigned char* where) override { return Uses(where, &Operation::mode, nullptr, id); }
    bool TauxTVAIsUsed(short id, unsigned char* where) override
    {
        return Uses(where, &Operation::tva, &SousOperation::tva, id);
    }
    bool TiersIsUsed(short id, unsigned char* where) override
    {
        return Uses(where, &Operation::tiers, &SousOperation::tiers, id);
    }
    bool AffaireIsUsed(short id, unsigned char* where) override
    {
        return Uses(where, &Operation::affaire, &SousOperation::affaire, id);
    }
    void RenameCategorie(short id, const unsigned char* name) override
    {
        Rename(GetCategories(), id, name, &Operation::categorie, &SousOperation::categorie);
    }
    void RenameAffectation(short id, const unsigned char* name) override
    {
        Rename(GetAffectations(), id, name, &Operation::affectation, &SousOperation::affectation);
    }
    void RenameMode(short id, const unsigned char* name) override
    {
        Rename(GetModes(), id, name, &Operation::mode, nullptr);
    }
    void RenameTauxTVA(short id, const unsigned char* name) override
    {
        Rename(GetTVAs(), id, name, &Operation::tva, &SousOperation::tva);
    }
    void RenameTiers(short id, const unsigned char* name) override
    {
        Rename(GetTiers(), id, name, &Operation::tiers, &SousOperation::tiers);
    }
    void RenameAffaire(short id, const unsigned char* name) override
    {
        Rename(GetAffaires(), id, name, &Operation::affaire, &SousOperation::affaire);
    }

    // A password kept as accounts keep it now (a salted hash, cheap for
    // tests), or as an older file kept it (scrambled).
    void SetHashedPassword(const unsigned char* typed)
    {
        hasPassword = ORVHashComptePassword(typed, 1000, storedPassword);
        passwordVersion = kCPCryptScrambled;
    }
    void SetScrambledPassword(const unsigned char* typed)
    {
        CPCryptString(typed, kCPCryptScrambled, storedPassword);
        passwordVersion = kCPCryptScrambled;
        hasPassword = true;
    }

    CPFileSpec file;
    ORVUserPreferences* group = nullptr;  // told of the closing, when set
    bool loaded = true;
    bool beingClosed = false;
    int broughtToFront = 0;
    CPBroadcaster broadcaster;
    CPCustomModelObject node{nullptr, 'Cpte'};
    mutable CPResourceSet mFiltersSets{mStorage, 'FLTS', 2};
    MontantSet reports;
    MontantSet sums;
    MontantSet plusValues;
    CPDate historique = 0;
    ORVCompteInternetPrefs internet;
    DeviseCode devise = 0;
    bool hasPassword = false;
    unsigned char storedPassword[256] = {0};
    CPCryptStringVersion passwordVersion = kCPCryptScrambled;
    ORVTypeOfCompte type = 1;
    ORVUserAddress address;
    ORVCompteBanqueInfos banque;
    Montant encours = 0;
    CPDate lockDate = 0;
    std::vector<ORVUserEcheancierItem> schedule;
    // The copies written by CopyToFile, and the error it throws (0: none).
    struct Copy {
        std::string path;
        std::uint32_t currency;
    };
    std::vector<Copy> copies;
    short copyError = 0;
    // What refers to the account's entries: its operations and their split
    // lines (each with the index of its operation in `operations`).
    std::vector<Operation> operations;
    std::vector<std::pair<std::size_t, SousOperation>> sousOperations;

private:
    using OpField = CPResID Operation::*;
    using SousField = CPResID SousOperation::*;
    bool Uses(unsigned char* where, OpField opField, SousField sousField, short id)
    {
        GetName(where);
        for (const Operation& op : operations)
            if (op.*opField == id)
                return true;
        if (sousField)
            for (const auto& [owner, sous] : sousOperations)
                if (sous.*sousField == id)
                    return true;
        return false;
    }
    // Renames the entry, or merges it into the entry already of that name.
    void Rename(CPResourceSet& set, short id, const unsigned char* name, OpField opField, SousField sousField)
    {
        unsigned char given[256];
        CPStrCopy(name, given);
        const short existing = CPFindSameName(set, given);
        if (existing == 0 || existing == id) {
            set.SetResourceName(id, given);
            return;
        }
        for (Operation& op : operations)
            if (op.*opField == id)
                op.*opField = existing;
        if (sousField)
            for (auto& [owner, sous] : sousOperations)
                if (sous.*sousField == id)
                    sous.*sousField = existing;
        set.RemoveResource(id);
    }
};

// Global preferences that read nothing.
class MemberGlobalPreferences : public ORVGlobalPreferences {
public:
    void IGlobalPreferences() override {}
};

// A container whose accounts are fake members: an existing file opens as
// the account prepared for its path, else as a new one named after the
// file. It owns them as containers do (its destructor deletes those still
// open) and stands as gContainer while it lives.
class MemberContainer : public ORVContainer {
public:
    explicit MemberContainer(ORVUserPreferences* member = nullptr) : group(member) { gContainer = this; }

    // Accounts prepared for a file, by its path.
    std::map<std::string, std::unique_ptr<FakeMemberCompte>> prepared;
    ORVUserPreferences* group;
    // "open <file name>" for each account made, in order.
    std::vector<std::string> opened;

    // Makes the account of an existing file and announces it; an account
    // already open for the file is answered as it is.
    bool OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool, bool) override
    {
        ORVCompteDocumentInterface* open = nullptr;
        if (GetCompte(spec, &open)) {
            *compte = open;
            return true;
        }
        if (!CPIsFile(spec))
            return false;
        std::unique_ptr<FakeMemberCompte> made;
        if (auto found = prepared.find(spec.GetUtf8Path()); found != prepared.end()) {
            made = std::move(found->second);
            prepared.erase(found);
        } else {
            made = std::make_unique<FakeMemberCompte>(spec.GetPath().filename().string(), spec);
        }
        FakeMemberCompte* account = made.release();
        account->file = spec;
        account->group = group;
        opened.push_back("open " + spec.GetPath().filename().string());
        CompteOpened(*account);
        if (group)
            group->CompteOpened(*account);
        *compte = account;
        return true;
    }
    // Closes an account as its window would.
    static void Close(FakeMemberCompte* compte) { delete compte; }

    void BecomeTheTarget() override {}
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }
    std::unique_ptr<ORVGlobalPreferences> MakeGlobalPreferences() override
    {
        return std::make_unique<MemberGlobalPreferences>();
    }
    ORVUserDocumentPtr OpenUserPreferences(CPFileSpec*, bool*) override { return nullptr; }
    bool OpenDocument() override { return false; }
    bool CreateCompte(CPFileSpec, ORVCompteDocumentInterface**, bool) override { return false; }
    bool CreateCompteFile(CPFileSpec, ORVCompteDocumentInterface**, bool) override { return false; }
    bool GetModelsFolder(CPFileSpec*) override { return false; }
    bool GetDocumentationFolder(CPFileSpec*) override { return false; }
    bool GetExamplesFolder(CPFileSpec*) override { return false; }
    bool GetDocumentationHTMLFolder(CPFileSpec*) override { return false; }
    bool GetResourceFile(const unsigned char*, CPFileSpec*) override { return false; }
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return mSupervisor; }

private:
    CPPlateformWindowOwnerSupervisor mSupervisor;
};
