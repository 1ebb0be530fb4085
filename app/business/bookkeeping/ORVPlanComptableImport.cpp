/*
 * Turns an accountant's file into a vector of accounts, then files that vector into a group's
 * record sets; the two passes share nothing but the vector. The reader collects into a private
 * vector and hands it over only after the end of the file has been read, so an exception on the
 * way leaves the caller's vector untouched. The merge indexes the three sets by accounting number,
 * then sends each account by its kind to a routine that adds, updates or skips. The indexes stay
 * current only through their own Add, so nothing else may add records to the sets during a merge.
 */
#include "app/business/bookkeeping/ORVPlanComptableImport.h"

#include <string>
#include <unordered_map>

#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/accounting/CPComptaColumns.h"
#include "framework/accounting/CPComptaPlan.h"
#include "framework/accounting/CPComptaStructures.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"

namespace {

// Numbers that differ only in case or accents share a key: "401dupré" and "401DUPRE" meet in the
// index.
std::string NumberKey(const unsigned char* number)
{
    return CPStrSortKey(number, CPStrStrength::IgnoreCaseAndDiacritics);
}

// The records of one set by accounting number, made once: the first record
// in set order of each number, as a search from the first would find it.
template <class Record>
class NumberIndex {
public:
    explicit NumberIndex(CPResourceSet& set) : mSet(set)
    {
        const short count = set.GetResourcesCount();
        // Positions count from 1. A record that cannot be read is not indexed, so an account with
        // its number is taken as new. try_emplace never overwrites: if positions 2 and 5 hold the
        // same number, position 2 wins.
        for (short n = 1; n <= count; ++n) {
            const short id = set.GetNthResource(n, true);
            Record record;
            if (set.ReadResource(id, &record, sizeof record))
                mIds.try_emplace(NumberKey(record.noCompte), id);
        }
    }

    // The id of the record of that number; 0 for none.
    short Find(const unsigned char* number) const
    {
        const auto found = mIds.find(NumberKey(number));
        return found == mIds.end() ? 0 : found->second;
    }

    // Indexes the new record at once, so a number repeated later in the same file finds it instead
    // of making a second record.
    void Add(unsigned char* name, const Record& record)
    {
        const short id = mSet.GetUniqueID();
        mSet.AddResource(id, name, &record, sizeof record, nullptr);
        mIds.try_emplace(NumberKey(record.noCompte), id);
    }

    CPResourceSet& Set() const { return mSet; }

private:
    CPResourceSet& mSet;
    std::unordered_map<std::string, short> mIds;
};

void MergeCategorie(NumberIndex<Categorie>& categories, const CPComptaCompte& compte, unsigned char* label,
                    unsigned char kind, bool update)
{
    const short found = categories.Find(compte.numero);
    if (label[0] == 0)
        return;
    Categorie record;
    // Only income accounts give a receipt category; expense and fixed-asset accounts both end up
    // as expense categories.
    record.type = kind == kCPCompteProduit ? kCategorieRecette : kCategorieDepense;
    CPComptaSetText(record.noCompte, compte.numero);
    if (found == 0) {
        categories.Add(label, record);
    } else if (update) {
        // Content and name are stored by separate calls, and the id stays the same.
        categories.Set().SetResource(found, &record, sizeof record);
        categories.Set().SetResourceName(found, label);
    }
}

void MergeTVA(NumberIndex<TauxTVA>& tvas, const CPComptaCompte& compte, unsigned char* label, bool update,
              bool createTva)
{
    const short found = tvas.Find(compte.numero);
    // createTva governs updates too: with it off, update on changes no rate.
    if (!createTva || label[0] == 0)
        return;
    TauxTVA record;
    CPComptaSetText(record.noCompte, compte.numero);
    if (found == 0) {
        tvas.Add(label, record);
    } else if (update) {
        tvas.Set().SetResourceName(found, label);
        tvas.Set().SetResource(found, &record, sizeof record);
    }
}

// A third party is matched by its accounts' copies by name: an empty label
// would make or leave one that nothing can find.
void MergeTiers(NumberIndex<UserTiers>& tiers, const CPComptaCompte& compte, unsigned char* label,
                unsigned char kind, bool update)
{
    if (label[0] == 0)
        return;
    // A match ends here whether or not it is renamed. Its stored type is kept, even if a supplier
    // account finds a customer.
    if (const short found = tiers.Find(compte.numero)) {
        if (update)
            tiers.Set().SetResourceName(found, label);
        return;
    }
    UserTiers record;
    // Set before Add, which takes the index key from this field.
    CPComptaSetText(record.noCompte, compte.numero);
    record.type = kind == kCPCompteClient ? kTiersClient : kTiersFournisseur;
    tiers.Add(label, record);
}

}  // namespace

bool ORVReadPlanComptable(CPPlanComptableFormat format, CPStream& file, const CPImExStructure* columns,
                          std::vector<CPComptaCompte>& accounts, const std::function<void(std::size_t)>& progress)
{
    std::vector<CPComptaCompte> read;
    if (!CPComptaImportPlanReadHeader(format, file, columns))
        return false;
    if (format == kCPPlanTextePC && columns && columns->ExportColumnNames()) {
        // The names line is read as if it were an account and dropped; left in the stream, it
        // would be taken for the first account.
        CPComptaCompte names;
        CPComptaReadColumnsLine(file, CPComptaCompteStructure(), &names, nullptr);
    }
    for (;;) {
        // Each line starts from an empty account: a column the line leaves
        // out keeps nothing of the line before.
        CPComptaCompte compte;
        if (!CPComptaImportPlanReadCompte(format, file, compte, columns))
            break;
        read.push_back(compte);
        if (progress)
            progress(read.size());
    }
    // Comes before the hand-over, so that an exception here also leaves `accounts` as it was.
    CPComptaImportPlanReadEnd(format, file, columns);
    accounts.insert(accounts.end(), read.begin(), read.end());
    return true;
}

void ORVMergePlanComptable(const std::vector<CPComptaCompte>& accounts, bool update, bool createTva,
                           const ORVPlanComptableSets& sets, const std::function<void(std::size_t)>& progress)
{
    NumberIndex<Categorie> categories(sets.categories);
    NumberIndex<TauxTVA> tvas(sets.tvas);
    NumberIndex<UserTiers> tiers(sets.tiers);
    std::size_t done = 0;
    for (const CPComptaCompte& compte : accounts) {
        // A private copy, since the accounts are const. The first byte is the length, so the text
        // runs from 1: "Frais/Divers" becomes "Frais-Divers", its length unchanged.
        unsigned char label[256];
        CPStrCopy(compte.intitule, label);
        for (int i = 1; i <= label[0]; ++i)
            if (label[i] == '/')
                label[i] = '-';
        switch (const unsigned char kind = CPComptaGetTypeOfCompte(compte)) {
            case kCPCompteCharge:
            case kCPCompteProduit:
            case kCPCompteImmobilisation: MergeCategorie(categories, compte, label, kind, update); break;
            case kCPCompteTVA: MergeTVA(tvas, compte, label, update, createTva); break;
            case kCPCompteClient:
            case kCPCompteFournisseur: MergeTiers(tiers, compte, label, kind, update); break;
            // Accounts of other kinds are skipped but still counted in the progress.
            default: break;
        }
        if (progress)
            progress(++done);
    }
}
