/*
 * Brings the chosen lists, settings and balance of one account into another. The file-based entry
 * finds or opens the source account, the next one wraps both accounts as sides, and the last does
 * the work through that interface alone, so it does not depend on ORVCompte. Lists are merged by
 * id: what the target has stays, what it lacks is added under the source's id. Since ids are kept,
 * a copied record can still refer to another list that is copied, and references to lists left out
 * are set to 0.
 */
#include "app/account/interchange/ORVCompteCopyFrom.h"

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/account/document/ORVCopyCompteOptions.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVResourceSets.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "framework/persistence/CPResourceStorage.h"

namespace {

// Each record of `from`, in its order, whose id `to` lacks: `add` is given
// its id and name.
template <class Add>
void ForEachMissing(CPResourceSet& from, CPResourceSet& to, Add&& add)
{
    // Only the source is counted and walked, so adding to `to` from within the loop does not
    // disturb it.
    const short count = from.GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        const short id = from.GetNthResource(n, true);
        // The id alone decides; names are not compared. With 1, 2 and 5 in the source and 2 in the
        // target, 1 and 5 are added and the target's 2 is untouched. An id of 0 stands for no
        // record and is passed over.
        if (id == 0 || to.ResourceExists(id))
            continue;
        unsigned char name[256] = {0};
        from.GetResourceName(id, name);
        add(id, name);
    }
}

// Every record of `from` whose id `to` lacks, with its name, after
// `clear`; the records `to` has stay as they are.
template <class Record, class Clear>
void MergeRecords(CPResourceSet& from, CPResourceSet& to, Clear&& clear)
{
    ForEachMissing(from, to, [&](short id, unsigned char* name) {
        // `Record` must be the type the set stores, since its size is used both to read and to
        // write the record.
        Record record;
        from.GetResource(id, &record, sizeof record);
        // Runs on the local copy, between reading and adding, so the source's own record keeps its
        // references.
        clear(record);
        to.AddResource(id, name, &record, sizeof record, nullptr);
    });
}

template <class Record>
void MergeRecords(CPResourceSet& from, CPResourceSet& to)
{
    // For records that hold no reference to clear.
    MergeRecords<Record>(from, to, [](Record&) {});
}

// The references a copied operation keeps only when their lists come too.
template <class Record>
void ClearReferences(Record& record, const ORVCopyCompteOptions& options)
{
    // A kept id would point at whatever record the target happens to have under that number, or at
    // none. Zero means no reference.
    if (!options.copyCategories)
        record.categorie = 0;
    if (!options.copyAffectations)
        record.affectation = 0;
    if (!options.copyModes)
        record.mode = 0;
}

// The saved selections and filters of `from` whose id `to` lacks. A mask
// is read with the source's lists, loses the lists that are not copied
// (it then no longer filters on them), and is stored by the names the
// source gives its records, so that it keeps what it meant whatever the
// new account numbers them.
void MergeMasks(ORVCompteStore& source, CPResourceSet& from, CPResourceSet& to, const ORVCopyCompteOptions& options)
{
    CPDataEncoding encoding;
    // The encoding is the target's, because the converted names are stored there.
    to.GetStorage()->GetEncoding(&encoding);
    ForEachMissing(from, to, [&](short id, unsigned char* name) {
        ORVSelectionMask mask;
        from.GetResource(id, &mask, sizeof mask);
        // The lists that have a copy option are cleared before the conversion, so no name from
        // them is written. Criteria on the tiers, affaires and TVAs have no option here and go
        // through as they are.
        if (!options.copyCategories)
            mask.categories.Clear();
        if (!options.copyAffectations)
            mask.affectations.Clear();
        if (!options.copyModes)
            mask.modes.Clear();
        Handle converted = nullptr;
        const bool done =
            mask.ConvertMaskToSelection(&converted, encoding, source.GetCategories(), source.GetAffectations(),
                                        source.GetModes(), source.GetTiers(), source.GetAffaires(), source.GetTVAs());
        CPStackHandle selection(converted);
        // A failed conversion ends the whole copy with an exception instead of skipping the mask.
        // Lists merged before this point remain in the target, and the steps after it are not
        // reached.
        if (!done || !converted)
            throw CPException(kCPFrameworkErrorList, kCPGenericErrorMessage);
        // The converted selection holds names, so its length varies from one mask to the next and
        // is taken from the handle, not from a record type.
        const auto size = static_cast<unsigned int>(CPGetHandleSize(selection));
        ORVStackResourceSize anyLength(&to);
        // Keeps the block in place while AddResource reads through the dereferenced handle.
        CPStackHandleLock lock(selection);
        // The qualified call uses the base class's own AddResource, without dispatch to an
        // override.
        to.CPResourceSet::AddResource(id, encoding, name, *selection.operator Handle(), size, nullptr);
    });
}

// The account the copy opened: closed however the copy ends.
class OpenedSource {
public:
    // Must be given only an account opened for this copy, since the destructor closes it.
    explicit OpenedSource(ORVCompteDocumentInterface* compte) : mCompte(compte) {}
    ~OpenedSource()
    {
        // An account that cannot write its closing now stays among the
        // container's hidden accounts, which close with the others.
        try {
            // Destroy is reached only once CloseFile has succeeded. Exceptions stop here because
            // the destructor may run while another one is unwinding, where a second would end the
            // program.
            if (mCompte && mCompte->CloseFile())
                mCompte->Destroy();
        } catch (...) {
        }
    }
    OpenedSource(const OpenedSource&) = delete;
    OpenedSource& operator=(const OpenedSource&) = delete;

private:
    ORVCompteDocumentInterface* mCompte;
};

// An open account's side: every answer is the account's own.
class CompteSide final : public ORVCopyFromSide {
public:
    // Keeps a reference only, so the account must outlive this object; the entry below builds both
    // sides on the stack for one call.
    explicit CompteSide(ORVCompte& compte) : mCompte(compte) {}

    ORVCompteStore& Store() override { return mCompte; }
    void SetHasTitres(bool hasTitres, bool announce) override { mCompte.SetHasTitres(hasTitres, announce); }
    void GetBanqueInfos(ORVCompteBanqueInfos* out) override { mCompte.GetBanqueInfos(out); }
    void SetBanqueInfos(const ORVCompteBanqueInfos& infos) override { mCompte.SetBanqueInfos(infos); }
    void GetUserAddress(ORVUserAddress* out) override { mCompte.GetUserAddress(out); }
    void SetUserAddress(const ORVUserAddress& address) override { mCompte.SetUserAddress(address); }
    bool GetPrefs(ORVComptePointagePrefs* prefs) override { return mCompte.GetPrefs(prefs); }
    void SetPrefs(const ORVComptePointagePrefs& prefs) override { mCompte.SetPrefs(prefs); }
    ORVCompteInternetPrefs* GetPrefs(ORVCompteInternetPrefs* prefs) override { return mCompte.GetPrefs(prefs); }
    void SetPrefs(const ORVCompteInternetPrefs& prefs) override { mCompte.SetPrefs(prefs); }
    void GetTotauxValues(MontantSet* totals) override { mCompte.GetTotauxValues(totals); }
    void SetReportValues(const MontantSet& values) override { mCompte.SetReportValues(values); }

private:
    ORVCompte& mCompte;
};

}  // namespace

bool ORVCopyFromCompte(ORVCompte& target, ORVCopyCompteOptions& options)
{
    if (!gContainer)
        return false;
    ORVCompteDocumentInterface* open = nullptr;
    // An account that is already open is used as it stands, including changes not yet saved, and
    // is left open afterwards. No OpenedSource is made for it.
    if (gContainer->GetCompte(options.compteFileSpec, &open) && open) {
        auto* source = ORVCompteOf(open);
        return source && ORVCopyFromCompte(target, *source, options);
    }
    ORVCompteDocumentInterface* opened = nullptr;
    if (!gContainer->OpenCompte(options.compteFileSpec, &opened, false, false) || !opened)
        return false;
    // Set up before the checks that follow, so the account is closed also when ORVCompteOf gives
    // null or the copy throws. On the normal path it closes after the copy has returned.
    OpenedSource closing(opened);
    auto* source = ORVCompteOf(opened);
    if (!source)
        return false;
    return ORVCopyFromCompte(target, *source, options);
}

bool ORVCopyFromCompte(ORVCompte& target, ORVCompte& source, ORVCopyCompteOptions& options)
{
    CompteSide targetSide(target);
    CompteSide sourceSide(source);
    return ORVCopyFromCompte(targetSide, sourceSide, options);
}

bool ORVCopyFromCompte(ORVCopyFromSide& targetSide, ORVCopyFromSide& sourceSide, ORVCopyCompteOptions& options)
{
    ORVCompteStore& target = targetSide.Store();
    ORVCompteStore& source = sourceSide.Store();
    // Onto itself an account would only take its balance a second time.
    if (&target == &source)
        return false;
    // Done for every copy, whatever options are chosen.
    targetSide.SetHasTitres(source.HasTitres(), true);

    if (options.copyPrefsBanque) {
        ORVCompteBanqueInfos banque;
        sourceSide.GetBanqueInfos(&banque);
        targetSide.SetBanqueInfos(banque);
        ORVUserAddress address;
        sourceSide.GetUserAddress(&address);
        targetSide.SetUserAddress(address);
        ORVComptePointagePrefs pointage;
        // When the source has no such settings to give, the target keeps its own.
        if (sourceSide.GetPrefs(&pointage))
            targetSide.SetPrefs(pointage);
        ORVCompteInternetPrefs internet;
        // Here GetPrefs answers with a pointer to the record, which is copied from at once, while
        // `internet` is still alive.
        targetSide.SetPrefs(*sourceSide.GetPrefs(&internet));
    }

    if (options.copyCategories)
        MergeRecords<Categorie>(source.GetCategories(), target.GetCategories());
    if (options.copyAffectations)
        MergeRecords<Affectation>(source.GetAffectations(), target.GetAffectations());
    if (options.copyChequiers)
        MergeRecords<Chequier>(source.GetChequiers(), target.GetChequiers());
    // A mode may refer to a chequier. Without the chequiers that id would mean nothing in the
    // target, so it is reset while the mode itself is still copied.
    if (options.copyModes)
        MergeRecords<Mode>(source.GetModes(), target.GetModes(), [&](Mode& mode) {
            if (!options.copyChequiers)
                mode.chequierID = 0;
        });
    // Has its own clearing step because only the categorie and affectation are reset here, whereas
    // ClearReferences also resets a mode.
    if (options.copySousOpPredefinies)
        MergeRecords<SousOpPredefinie>(source.GetSousOpPredefinies(), target.GetSousOpPredefinies(),
                                       [&](SousOpPredefinie& line) {
                                           if (!options.copyCategories)
                                               line.categorie = 0;
                                           if (!options.copyAffectations)
                                               line.affectation = 0;
                                       });
    if (options.copyOpAutomatiques) {
        MergeRecords<OperationAuto>(source.GetOpAutomatiques(), target.GetOpAutomatiques(),
                                    [&](OperationAuto& op) { ClearReferences(op, options); });
        // The split lines of the automatic operations come only when both options are set. With
        // the predefined lines left out, the operations arrive without their split lines.
        if (options.copySousOpPredefinies)
            CPResourceSetCopyResources(source.GetOpAutoSousOps(), target.GetOpAutoSousOps(), false);
    }
    if (options.copyOpPredefinies) {
        MergeRecords<OpPredefinie>(source.GetOpPredefinies(), target.GetOpPredefinies(),
                                   [&](OpPredefinie& op) { ClearReferences(op, options); });
        // Same double condition as for the automatic operations: the operation and its split lines
        // are held in separate sets.
        if (options.copySousOpPredefinies)
            CPResourceSetCopyResources(source.GetOpPredSousOps(), target.GetOpPredSousOps(), false);
    }
    if (options.copyLibelles)
        MergeRecords<LibelleTelematique>(source.GetLibelles(), target.GetLibelles(),
                                         [&](LibelleTelematique& rule) { ClearReferences(rule, options); });
    if (options.copySelections)
        MergeMasks(source, source.GetSelections(), target.GetSelections(), options);
    if (options.copyFiltres) {
        // The filters go through the same conversion to names as the selections. The sets of
        // filters on the next line are copied directly, without it.
        MergeMasks(source, source.GetFilters(), target.GetFilters(), options);
        CPResourceSetCopyResources(source.GetFiltersSets(), target.GetFiltersSets(), false);
    }

    // The source's totals become the target's carried-forward values, so the new account starts
    // from the balance the old one ended with. Coming last, this step is not reached if a merge
    // above throws.
    if (options.soldeEnReport) {
        MontantSet totals;
        sourceSide.GetTotauxValues(&totals);
        targetSide.SetReportValues(totals);
    }
    // True means the steps ran through, not that anything was added: a target that already has
    // every id gains no record.
    return true;
}
