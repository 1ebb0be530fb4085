#include "app/account/document/ORVCompteTotaux.h"

#include <cstdint>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/datasets/ORVSelectionMaskSets.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteTotauxImage.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"

namespace {

// "Traitement en cours...", the text of the filters' progress dialog.
constexpr short kProgressList = 270;
constexpr short kProgressIndex = 11;

[[noreturn]] void ThrowDamagedImage()
{
    throw CPException(kORVImageErrorList, kORVImageErrorIndex);
}

void WriteMarker(CPStream& stream, std::uint32_t marker, const CPDataEncoding& encoding)
{
    stream.WriteLong(CPEncodeNumber(marker, encoding));
}

void ExpectMarker(CPStream& stream, std::uint32_t marker, const CPDataEncoding& encoding)
{
    std::uint32_t read = 0;
    stream.ReadLong(&read);
    if (CPDecodeNumber(read, encoding) != marker)
        ThrowDamagedImage();
}

// The array block that follows must hold items of our size: the framework's
// reader would take another size for an empty array and go on, losing the
// totals without a word. Its count is checked against the bytes left by the
// reader itself, before anything is allocated.
void ExpectItemSize(CPStream& stream, std::uint32_t size, const CPDataEncoding& encoding)
{
    std::uint32_t header[2] = {0, 0};
    unsigned int count = sizeof header;
    stream.PeekData(header, &count);
    if (count != sizeof header)
        throw CPException(kCPStreamEndError);
    if (CPDecodeNumber(header[1], encoding) != size)
        ThrowDamagedImage();
}

}  // namespace

ORVCompteTotaux::ORVCompteTotaux(ORVCompte& compte) : mCompte(&compte)
{
    // The base's own steps: ours would preload an account not built yet.
    ORVTotaux::LoadBilan();
    ORVTotaux::LoadFiltres();
    ORVTotaux::LoadTresor();
    ORVTotaux::LoadTitres(CPPeriod(0, 0));
}

ORVCompteTotaux::~ORVCompteTotaux() = default;

void ORVCompteTotaux::ICompteTotaux()
{
    mModesSet = &mCompte->GetModes();
    mCategoriesSet = &mCompte->GetCategories();
    mAffectationsSet = &mCompte->GetAffectations();
    mFiltersSet = &mCompte->GetFilters();
    mFiltersSetsSet = &mCompte->GetFiltersSets();
    mTitresSet = &mCompte->GetTitres();
    mTiersSet = &mCompte->GetTiers();
    mAffairesSet = &mCompte->GetAffaires();
    mTVAsSet = &mCompte->GetTVAs();
    ITotaux();
    mCompte->GetBroadcaster().AddListener(this, true);
    for (CPResourceSet* set : {mCategoriesSet, mAffectationsSet, mTitresSet, mFiltersSet, mTiersSet, mAffairesSet})
        set->AddListener(this, true);
    UpdateReportValues();
}

// --- Live updates -------------------------------------------------------

void ORVCompteTotaux::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kORVCompteMessage && from == &mCompte->GetBroadcaster() && code >= kORVCompteOperationAdded &&
        code <= kORVCompteSousOpDeleted) {
        ORVTotauxCompteInterface& compte = mCompte->AsTotauxCompte();
        if (code <= kORVCompteOperationDeleted) {
            const auto* change = static_cast<const ORVCompteModuleOperation*>(data);
            if (!change || !change->operation)
                return;
            const Operation& op = *change->operation;
            if (code == kORVCompteOperationAdded) {
                AddOperation(compte, op, true, true, true, true, true, true, true, true, false, false);
                if (mPreload && !mPreloadComplete)
                    mAddedWhileKept.push_back(change->id);
            }
            else if (code == kORVCompteOperationDeleted)
                RemoveOperation(compte, op, true, true, true, true, true, true, true, true);
            else if (change->changed)
                ModifyOperation(compte, op, *change->changed, true, true, true, true, true, true, true, true);
        } else {
            const auto* change = static_cast<const ORVCompteModuleSousOperation*>(data);
            if (!change || !change->operation || !change->sousOperation)
                return;
            const Operation& op = *change->operation;
            const SousOperation& sous = *change->sousOperation;
            if (code == kORVCompteSousOpAdded)
                AddSousOperation(compte, op, sous, true, true, true, true, true, true, false, false);
            else if (code == kORVCompteSousOpDeleted)
                RemoveSousOperation(compte, op, sous, true, true, true, true, true, true);
            else if (change->changed)
                ModifySousOperation(compte, op, sous, *change->changed, true, true, true, true, true, true);
        }
        return;
    }
    ORVTotaux::ListenTo(from, message, code, data);
}

// --- Modules ------------------------------------------------------------

void ORVCompteTotaux::Reset()
{
    mPreloadLines.Clear();
    mPreload = false;
    mAddedWhileKept.clear();
    ORVTotaux::Reset();
}

void ORVCompteTotaux::PreloadModules(const ORVTotauxModules& modules)
{
    BeforePreloadModules(modules);
    LoadCompte(mCompte->AsTotauxCompte(), modules, true, false);
    AfterPreloadModules(modules);
}

ORVFiltreMasksInterface* ORVCompteTotaux::GetFiltreMasks()
{
    return this;
}

void ORVCompteTotaux::UpdateReportValues()
{
    MontantSet report;
    mCompte->GetReportValues(&report);
    SetReportValues(report);
}

void ORVCompteTotaux::UpdateFilterItems()
{
    CPDialDialog dial(kProgressList, kProgressIndex, 0, 3);
    LoadCompte(mCompte->AsTotauxCompte(), kTotauxFiltres, true);
    dial.SetValue(100);
    ORVTotaux::UpdateFilterItems();
}

// --- Securities ---------------------------------------------------------

void ORVCompteTotaux::LoadTitres(const CPPeriod& period)
{
    ORVTotaux::LoadTitres(period);
    PreloadModule(kTotauxTitres);
}

void ORVCompteTotaux::AddToTitreTotaux(ORVTotauxCompteInterface& compte, short titre, CPDate date, OpStatus status,
                                       bool achat, double quantity, double amount, bool silent)
{
    ORVTotaux::AddToTitreTotaux(compte, titre, titre, date, status, achat, quantity, amount, silent);
}

void ORVCompteTotaux::GetTitrePeriodTotal(const CPPeriod& period, short titre, TitreTotalValues* out)
{
    ORVTotaux::GetTitrePeriodTotal(mCompte->AsTotauxCompte(), period, titre, titre, out);
}

void ORVCompteTotaux::GetTitrePeriodFisc(const CPPeriod& period, short titre, double* plusValue,
                                         float* plusValuePercent, double* beginPAMP, double* endPAMP, bool showPrevu,
                                         bool showEngage, bool showPointe)
{
    ORVTotaux::GetTitrePeriodFisc(mCompte->AsTotauxCompte(), period, titre, titre, plusValue, plusValuePercent,
                                  beginPAMP, endPAMP, showPrevu, showEngage, showPointe);
}

// --- The register's lines -----------------------------------------------

bool ORVCompteTotaux::GetPreloadListArray(CPBroadcastArray_T<ListDataItem>& out, ORVUnlistedOperations* unlisted)
{
    if (!mPreload)
        return false;
    out.Clear();
    out.LoadArray(mPreloadLines);
    if (unlisted) {
        unlisted->complete = mPreloadComplete;
        unlisted->added = mAddedWhileKept;
    }
    mPreload = false;
    mAddedWhileKept.clear();
    return true;
}

void ORVCompteTotaux::SetPreloadListArray(const CPBroadcastArray_T<ListDataItem>& lines, bool complete)
{
    mPreloadLines.Clear();
    mPreloadLines.LoadArray(lines);
    mPreload = true;
    mPreloadComplete = complete;
    mAddedWhileKept.clear();
}

// --- The totals image ---------------------------------------------------

void ORVCompteTotaux::PutTo(CPStream& stream, const CPDataEncoding& encoding)
{
    stream.WriteVersion(kORVTotauxImageVersion, encoding);
    ExtMontantSet total = GetCategoriesTotal();
    if (CPNeedByteSwapping(encoding))
        total.ByteSwap();
    stream.WriteData(&total, sizeof total);

    WriteMarker(stream, kORVImageLinesMarker, encoding);
    mPreloadLines.PutTo(stream, encoding);
    WriteMarker(stream, kORVImageCategoriesMarker, encoding);
    GetCategoriesTotaux().PutTo(stream, encoding);
    WriteMarker(stream, kORVImageFiltresMarker, encoding);
    GetFiltres().PutTo(stream, encoding);
    WriteMarker(stream, kORVImageEnBanqueMarker, encoding);
    GetEnBanqueTresorCumul().PutTo(stream, encoding);
    WriteMarker(stream, kORVImageReelMarker, encoding);
    GetReelTresorCumul().PutTo(stream, encoding);
    WriteMarker(stream, kORVImageFinalMarker, encoding);
    GetFinalTresorCumul().PutTo(stream, encoding);
    WriteMarker(stream, kORVImageTitresMarker, encoding);
    PutTitresTo(stream, encoding);
    WriteMarker(stream, kORVImageEndMarker, encoding);
}

void ORVCompteTotaux::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    unsigned int version = 0;
    stream.ReadVersion(&version, encoding);
    if (version != kORVTotauxImageVersion)
        throw short(kORVImageVersionError);
    try {
        ExtMontantSet total;
        stream.ReadData(&total, sizeof total);
        if (CPNeedByteSwapping(encoding))
            total.ByteSwap();

        ExpectMarker(stream, kORVImageLinesMarker, encoding);
        ExpectItemSize(stream, sizeof(ListDataItem), encoding);
        mPreloadLines.GetFrom(stream, encoding);
        mPreload = true;
        mPreloadComplete = true;
        mAddedWhileKept.clear();

        ExpectMarker(stream, kORVImageCategoriesMarker, encoding);
        ExpectItemSize(stream, sizeof(CatTotalItem), encoding);
        GetCategoriesTotaux().GetFrom(stream, encoding);
        SetCategoriesTotal(total);

        ExpectMarker(stream, kORVImageFiltresMarker, encoding);
        GetFiltres().GetFrom(stream, encoding);
        // The stored blocks are read once for the tests of the changes.
        for (unsigned int i = 1; i <= GetFiltres().GetNumItems(); ++i)
            GetFiltres()[i].Prepare(*this);

        // Each curve is read whole before it replaces ours.
        TresorCumul curve;
        ExpectMarker(stream, kORVImageEnBanqueMarker, encoding);
        curve.GetFrom(stream, encoding);
        GetEnBanqueTresorCumul() = curve;
        ExpectMarker(stream, kORVImageReelMarker, encoding);
        curve.GetFrom(stream, encoding);
        GetReelTresorCumul() = curve;
        ExpectMarker(stream, kORVImageFinalMarker, encoding);
        curve.GetFrom(stream, encoding);
        GetFinalTresorCumul() = curve;

        ExpectMarker(stream, kORVImageTitresMarker, encoding);
        GetTitresFrom(stream, encoding);
        ExpectMarker(stream, kORVImageEndMarker, encoding);
    } catch (...) {
        // Lines of an image that failed are not handed to a register.
        mPreloadLines.Clear();
        mPreload = false;
        throw;
    }
    UpdateReportValues();
    CheckFilterItems();
    CheckCategoriesItems();
}

// --- Filters ------------------------------------------------------------

Handle ORVCompteTotaux::ConvertMaskToSelection(CPResourceSet& masks, short filtre, CPResourceSet*, CPResourceSet*,
                                               CPResourceSet*, CPResourceSet*, CPResourceSet*,
                                               const CPDataEncoding& encoding)
{
    return ORVMaskToSelection(masks, filtre, encoding, mCompte->AsCompteInterface());
}

bool ORVCompteTotaux::RemoveSousOperationCriteria(Handle selection, const CPDataEncoding& encoding)
{
    return ::RemoveSousOperationCriteria(selection, encoding);
}

std::unique_ptr<ORVPreparedSelection> ORVCompteTotaux::PrepareSelection(Handle selection,
                                                                        const CPDataEncoding& encoding)
{
    return ::PrepareSelection(selection, encoding);
}
