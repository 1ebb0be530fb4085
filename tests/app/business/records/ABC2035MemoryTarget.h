/*
 * Receives an import's output into plain vectors, so that a test can run the import and then read
 * the result directly. Group-level adds go to the target's own lists, while CreateCompte appends
 * an ABCMemoryCompte and returns an Open that writes through a reference into it. The target owns
 * the accounts, so they outlive the Open handles, and the target must itself outlive those
 * handles. Failures are arranged beforehand, through refusedNames or through a failAfter set from
 * onCreate.
 */
#pragma once
// A 2035 import target that keeps in memory everything the import writes:
// the group's lists, the families' entries in their order, and each account
// made with its settings, lists, operations and split lines. A test may make
// an account refuse to be made, or a store fail after some count.

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/business/records/ORVProImportTarget.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVImmobilisation.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"

template <class T>
struct ABCNamed {
    std::string name;  // Mac Roman
    short id = 0;
    T record{};
};

// The id is the new list size, so the first entry gets 1 and 0 stays free to mean none. Names are
// not compared: adding the same name twice gives two entries with two ids. Lookups such as NameOf
// and GetTaux read index id - 1, so a list must not be reordered or have entries erased.
template <class T>
short ABCAddNamed(std::vector<ABCNamed<T>>& list, const unsigned char* name, const T& record)
{
    const short id = static_cast<short>(list.size() + 1);
    list.push_back({CPPascalBytes(name), id, record});
    return id;
}

// Builds a new list on each call, in the order of addition and with duplicates kept; an entry
// added later does not appear in a list fetched earlier.
template <class T>
ORVProImportNames ABCNamesOf(const std::vector<ABCNamed<T>>& list)
{
    ORVProImportNames names;
    for (const ABCNamed<T>& each : list)
        names.emplace_back(each.name, each.id);
    return names;
}

struct ABCMemoryCompte {
    std::string fileName;
    bool prive = false;
    bool closed = false;
    MontantSet report;
    ORVCompteBanqueInfos banque;
    ORVExportComptableInfos exportComptable;
    std::vector<ABCNamed<Categorie>> categories;
    std::vector<ABCNamed<UserTiers>> tiers;
    std::vector<ABCNamed<TauxTVA>> tvas;
    std::vector<ABCNamed<OperationAuto>> automatiques;
    std::vector<Operation> operations;                // position n at n - 1
    // AddOperation appends an empty vector here for each operation, so the same position indexes
    // both vectors even when an operation has no split line.
    std::vector<std::vector<SousOperation>> lines;  // by operation
    // Throws once this many operations are stored (0: never).
    std::size_t failAfter = 0;

    // Gives an empty string for an id outside the list instead of throwing. With two entries, id 2
    // reads index 1 and id 3 gives "". The id > 0 test is needed because 0 would pass the size
    // test and then index before the start.
    std::string NameOf(const std::vector<ABCNamed<Categorie>>& list, short id) const
    {
        return id > 0 && static_cast<std::size_t>(id) <= list.size() ? list[static_cast<std::size_t>(id) - 1].name
                                                                      : std::string();
    }
    std::string CategorieName(short id) const { return NameOf(categories, id); }
    // Same range rule as NameOf, repeated because NameOf accepts a list of Categorie records and
    // nothing else.
    std::string TiersName(short id) const
    {
        return id > 0 && static_cast<std::size_t>(id) <= tiers.size() ? tiers[static_cast<std::size_t>(id) - 1].name
                                                                       : std::string();
    }
    std::string TVAName(short id) const
    {
        return id > 0 && static_cast<std::size_t>(id) <= tvas.size() ? tvas[static_cast<std::size_t>(id) - 1].name
                                                                     : std::string();
    }
};

class ABCMemoryTarget : public ORVProImportTarget {
public:
    // The families' list as entries: a family (true) or a category (false)
    // and its id, in the list's order.
    struct Entry {
        // Families and categories are numbered separately, so id 1 can stand for one of each; the
        // flag is what tells them apart in the list.
        bool family;
        short id;
        bool operator==(const Entry&) const = default;
    };

    std::vector<ABCNamed<Categorie>> categories;
    std::vector<ABCNamed<UserCatFamily>> families;
    std::vector<Entry> entries;
    std::vector<ABCNamed<UserTiers>> tiers;
    std::vector<ABCNamed<TauxTVA>> tvas;
    std::vector<ABCNamed<Immobilisation>> immobilisations;
    // Held by pointer so that an account's address stays valid when the vector grows; each Open
    // keeps a reference to one.
    std::vector<std::unique_ptr<ABCMemoryCompte>> comptes;
    // Names a test declares as already in use. FileNameTaken reports them, but CreateCompte does
    // not consult them.
    std::set<std::string> takenNames;
    std::set<std::string> refusedNames;  // CreateCompte answers null
    // Applied to each account as it is made.
    std::function<void(ABCMemoryCompte&)> onCreate;

    short AddCategorie(const unsigned char* name, const Categorie& record) override
    {
        const short id = ABCAddNamed(categories, name, record);
        entries.push_back({false, id});
        return id;
    }
    // Compares the bytes exactly, case included, and returns the first match. The 0 for no match
    // cannot be confused with a family, since ids start at 1.
    short FindFamily(const unsigned char* name) override
    {
        for (const auto& family : families)
            if (family.name == CPPascalBytes(name))
                return family.id;
        return 0;
    }
    short AddFamily(const unsigned char* name) override
    {
        const short id = ABCAddNamed(families, name, UserCatFamily());
        entries.push_back({true, id});
        return id;
    }
    // Puts the category directly after its family, ahead of those moved there before. From family
    // 1, category 1, category 2, family 2, moving category 2 into family 1 gives family 1,
    // category 2, category 1, family 2. An unknown category changes nothing; an unknown family
    // sends the category to the end.
    void MoveIntoFamily(short categorie, short family) override
    {
        const auto category = std::find(entries.begin(), entries.end(), Entry{false, categorie});
        if (category == entries.end())
            return;
        entries.erase(category);
        // Searched after the erase, because erasing invalidates iterators from that point on.
        const auto parent = std::find(entries.begin(), entries.end(), Entry{true, family});
        entries.insert(parent == entries.end() ? parent : parent + 1, Entry{false, categorie});
    }
    short AddTiers(const unsigned char* name, const UserTiers& record) override
    {
        return ABCAddNamed(tiers, name, record);
    }
    short AddTauxTVA(const unsigned char* name, const TauxTVA& record) override
    {
        return ABCAddNamed(tvas, name, record);
    }
    short AddImmobilisation(const unsigned char* name, const Immobilisation& record) override
    {
        return ABCAddNamed(immobilisations, name, record);
    }
    bool FileNameTaken(const std::string& fileName) override
    {
        return takenNames.count(fileName) || madeNames.count(fileName);
    }
    std::unique_ptr<ORVProImportCompte> CreateCompte(const std::string& fileName, bool prive) override
    {
        // Tested before anything is stored, so a refused account leaves no entry in comptes and
        // its name is not marked as made.
        if (refusedNames.count(fileName))
            return nullptr;
        comptes.push_back(std::make_unique<ABCMemoryCompte>());
        ABCMemoryCompte& made = *comptes.back();
        made.fileName = fileName;
        madeNames.insert(fileName);
        made.prive = prive;
        // Runs once the file name and prive are set and before the import gets its handle, so the
        // hook can choose by name and preset the bank details or failAfter.
        if (onCreate)
            onCreate(made);
        return std::make_unique<Open>(made);
    }

    // The account of that file name, null when none.
    ABCMemoryCompte* Compte(const std::string& fileName) const
    {
        // Returns the first match if two accounts were made under one name. The target keeps
        // ownership of the pointer.
        for (const auto& compte : comptes)
            if (compte->fileName == fileName)
                return compte.get();
        return nullptr;
    }

private:
    std::set<std::string> madeNames;

    class Open : public ORVProImportCompte {
    public:
        explicit Open(ABCMemoryCompte& compte) : mCompte(compte) {}

        void SetReportValues(const MontantSet& values) override { mCompte.report = values; }
        void GetBanqueInfos(ORVCompteBanqueInfos* infos) override { *infos = mCompte.banque; }
        void SetBanqueInfos(const ORVCompteBanqueInfos& infos) override { mCompte.banque = infos; }
        void GetExportComptable(ORVExportComptableInfos* infos) override { *infos = mCompte.exportComptable; }
        void SetExportComptable(const ORVExportComptableInfos& infos) override { mCompte.exportComptable = infos; }
        short AddCategorie(const unsigned char* name, const Categorie& record) override
        {
            return ABCAddNamed(mCompte.categories, name, record);
        }
        short AddTiers(const unsigned char* name, const UserTiers& record) override
        {
            return ABCAddNamed(mCompte.tiers, name, record);
        }
        short AddTauxTVA(const unsigned char* name, const TauxTVA& record) override
        {
            return ABCAddNamed(mCompte.tvas, name, record);
        }
        short AddOperationAuto(const unsigned char* name, const OperationAuto& record) override
        {
            return ABCAddNamed(mCompte.automatiques, name, record);
        }
        ORVProImportNames GetCategoriesNames() override { return ABCNamesOf(mCompte.categories); }
        ORVProImportNames GetTiersNames() override { return ABCNamesOf(mCompte.tiers); }
        ORVProImportNames GetTauxTVANames() override { return ABCNamesOf(mCompte.tvas); }
        // An id without a rate throws std::out_of_range; 0 does too, since subtracting 1 wraps to
        // the largest index.
        double GetTaux(short id) override { return mCompte.tvas.at(static_cast<std::size_t>(id) - 1).record.taux; }
        unsigned int AddOperation(Operation& operation) override
        {
            // Checked before either vector grows, so they stay the same length after a failure.
            // With failAfter 2, two operations are stored and the third call throws, as does each
            // later one.
            if (mCompte.failAfter != 0 && mCompte.operations.size() >= mCompte.failAfter)
                {
                unsigned char message[256];
                throw CPException(CPSetPascalBytes(message, "Date avant la date de verrouillage"));
            }
            mCompte.operations.push_back(operation);
            mCompte.lines.emplace_back();
            return static_cast<unsigned int>(mCompte.operations.size());
        }
        void GetOperation(unsigned int position, Operation* operation) override
        {
            *operation = mCompte.operations.at(position - 1);
        }
        // Replaces the whole record, including the split line count and totals that
        // AddSousOperation maintains; the lines themselves stay as they are.
        void ModifyOperation(unsigned int position, Operation& operation) override
        {
            mCompte.operations.at(position - 1) = operation;
        }
        // Keeps the operation's count and totals in step with its lines: lines of 100 and 50 add 2
        // to sousOpsNbr and 150 to montantSousOp. The sum is not compared with the operation's own
        // amount.
        void AddSousOperation(unsigned int position, SousOperation& line) override
        {
            Operation& op = mCompte.operations.at(position - 1);
            op.sousOpsNbr = static_cast<short>(op.sousOpsNbr + 1);
            op.montantSousOp += line.montant;
            op.montantTvaSousOp += line.montantTva;
            mCompte.lines.at(position - 1).push_back(line);
        }
        // Raises a flag and nothing more; the account's data stays readable for the test.
        void Close() override { mCompte.closed = true; }

    private:
        ABCMemoryCompte& mCompte;
    };
};
