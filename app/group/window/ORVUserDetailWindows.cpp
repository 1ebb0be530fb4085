#include "app/group/window/ORVUserDetailWindows.h"

#include "app/business/bookkeeping/ORVReportAssistants.h"
#include "app/details/ORVDetail.h"
#include "app/displays/ORVPrintPreviewDisplay.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/group/assistants/ORVUserConvertDeviseAssistant.h"
#include "app/group/assistants/ORVUserDevisesUpdater.h"
#include "app/group/analyses/ORVUserAffectationDetailFilters.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPPrint.h"
#include "framework/forms/CPFormDeferral.h"

namespace {

Handle CriteriaHandle(const ORVUserDetailFilterInfos& infos)
{
    return CPNewHandle(infos.criteria.data(), static_cast<long>(infos.criteria.size()));
}

// The kinds whose filter is not built yet open nothing.
bool ORVUserDetailBuilt(ORVUserDetailKind kind)
{
    switch (kind) {
        case ORVUserDetailKind::Affaire:
        case ORVUserDetailKind::CompteCourant:
        case ORVUserDetailKind::CompteClient:
        case ORVUserDetailKind::CompteFournisseur:
        case ORVUserDetailKind::EncoursClients:
        case ORVUserDetailKind::EncoursFournisseurs: return false;
        default: return true;
    }
}

// The print format of the group's reports, kept for the session.
CPPrintFormat& ReportFormat()
{
    static CPPrintFormat format;
    return format;
}

// The report a preview shows, a base of the preview so that it goes after
// every part of the preview.
struct HeldReport {
    std::unique_ptr<CPPrintable> report;
};

// A preview window that owns its report: it goes when the user closes it,
// or with the group.
class ReportPreview : private HeldReport, public ORVPrintPreview {
public:
    ReportPreview(ORVUserPreferences& group, std::unique_ptr<CPPrintable> shown, CPPrintFormat& format,
                  const CPString& title)
        : HeldReport{std::move(shown)},
          ORVPrintPreview(group.GetWindowOwnerSupervisor(), group, HeldReport::report.get(), format, title,
                          group.GetWindowPos())
    {
    }
};

// The owner of a report's assistant: once the assistant has gone, the group
// keeps the settings and the report made from them is previewed. `titles`
// is the report's string list, whose entry 1 titles the preview.
template <class Infos>
class ReportAssistantOwner : public CPDialogOwner_T<Infos> {
public:
    using Maker = std::unique_ptr<CPPrintable> (ORVUserPreferences::*)(Infos&, CPPrintFormat&);
    ReportAssistantOwner(Maker maker, short titles) : mMaker(maker), mTitles(titles) {}

    void Open(ORVUserPreferences& group, void (*display)(ORVUserPreferences&, CPDialogOwner_T<Infos>&, long,
                                                          CPPlateformWindowOwnerSupervisor&))
    {
        mGroup = &group;
        display(group, *this, 1, group.GetWindowOwnerSupervisor());
    }
    void DialogClosed(long, Infos& infos, bool ok) override
    {
        if (!ok)
            return;
        ORVUserPreferences* group = mGroup;
        const Infos settings = infos;
        const Maker maker = mMaker;
        const short titles = mTitles;
        CPRunAfterEvent([group, settings, maker, titles] {
            // The group may have closed in between.
            if (!group || ORVCurrentUserDocument() != group)
                return;
            Infos kept = settings;
            group->SetPrefs(kept);
            std::unique_ptr<CPPrintable> report = (group->*maker)(kept, ReportFormat());
            if (!report)
                return;
            CPString title(titles, 1);
            unsigned char name[256];
            CPStrInsertVar(title, 1, group->GetName(name));
            ORVTheUserDetailWindows().ShowReport(*group, std::move(report), ReportFormat(), title);
        });
    }

private:
    Maker mMaker;
    short mTitles;
    ORVUserPreferences* mGroup = nullptr;
};

ReportAssistantOwner<ORVCategoriesReportInfos> gCategoriesOwner(&ORVUserPreferences::MakeCategoriesReport, 652);
ReportAssistantOwner<ORVTiersReportInfos> gTiersOwner(&ORVUserPreferences::MakeTiersReport, 653);

}  // namespace

std::unique_ptr<ORVDetailFilter> ORVMakeUserDetailFilter(ORVUserPreferences& group,
                                                         const ORVUserDetailFilterInfos& infos)
{
    std::unique_ptr<ORVDetailFilter> filter;
    if (!ORVUserDetailBuilt(infos.kind))
        return nullptr;
    switch (infos.kind) {
        case ORVUserDetailKind::Detail:
            // The filter takes the criteria over.
            filter = std::make_unique<ORVUserDetailDetailFilter>(group, infos.module, CriteriaHandle(infos),
                                                                 infos.encoding, infos.name);
            break;
        case ORVUserDetailKind::Find:
            filter = std::make_unique<ORVUserFindDetailFilter>(group, infos.module, CriteriaHandle(infos),
                                                               infos.encoding, infos.name);
            break;
        case ORVUserDetailKind::Categorie:
            filter = std::make_unique<ORVUserCategorieDetailFilter>(group, infos.itemID);
            break;
        case ORVUserDetailKind::Affectation:
            filter = std::make_unique<ORVUserAffectationDetailFilter>(
                group, infos.horsTaxe, infos.statusMask, static_cast<MontantType>(infos.montantKind),
                static_cast<TvaFilter>(infos.tvaFilter), infos.itemID);
            break;
        case ORVUserDetailKind::Poste:
            filter = std::make_unique<ORVUserPosteDetailFilter>(group, infos.horsTaxe, infos.statusMask,
                                                                static_cast<MontantType>(infos.montantKind),
                                                                static_cast<TvaFilter>(infos.tvaFilter), infos.itemID);
            break;
        case ORVUserDetailKind::EncoursRecettes:
            filter = std::make_unique<ORVUserEncoursRecettesDetailFilter>(group, infos.module);
            break;
        case ORVUserDetailKind::EncoursDepenses:
            filter = std::make_unique<ORVUserEncoursDepensesDetailFilter>(group, infos.module);
            break;
        case ORVUserDetailKind::EncoursEpargne:
            filter = std::make_unique<ORVUserEncoursEpargneDetailFilter>(group, infos.module);
            break;
        default: return nullptr;
    }
    if (filter && infos.showSolde)
        filter->SetShowSolde(true);
    return filter;
}

bool ORVUserDetailWindows::OpensEveryKind()
{
    // Judged on a kind with no filter of its own yet.
    return ORVUserDetailBuilt(ORVUserDetailKind::Affaire);
}

ORVDetail* ORVUserDetailWindows::OpenUserDetail(ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos)
{
    std::unique_ptr<ORVDetailFilter> filter = ORVMakeUserDetailFilter(group, infos);
    if (!filter)
        return nullptr;
    // The detail owns the filter from its construction on.
    return ORVDetail::sCreateDetail(group, *filter.release(), kTotauxBySign, group.GetWindowPos(), group.GetPageSetup(),
                                    true);
}

ORVDetail* ORVUserDetailWindows::OpenUserDetail(ORVUserPreferences& group, ORVModule& module, ORVDetailFilter& filter)
{
    return ORVDetail::sCreateDetail(group, module, filter, kTotauxBySign, group.GetWindowPos(), group.GetPageSetup(),
                                    true);
}

void ORVUserDetailWindows::DisplayConvertDeviseAssistant(ORVUserPreferences& group)
{
    ORVDisplayUserConvertDeviseAssistantForm(group, group.GetWindowOwnerSupervisor());
}

void ORVUserDetailWindows::StartDevisesUpdater(ORVUserPreferences& group)
{
    ORVStartUserDevisesUpdater(group);
}

void ORVUserDetailWindows::DisplayEcrituresComptablesAssistant(ORVUserPreferences&, const ORVExportComptableInfos&) {}

void ORVUserDetailWindows::DisplayCategoriesReportAssistant(ORVUserPreferences& group)
{
    gCategoriesOwner.Open(group, &DisplayCategoriesReportAssistantForm);
}

void ORVUserDetailWindows::DisplayTiersReportAssistant(ORVUserPreferences& group)
{
    gTiersOwner.Open(group, &DisplayTiersReportAssistantForm);
}

void ORVUserDetailWindows::ShowPrintPreview(ORVUserPreferences& group, std::unique_ptr<CPPrintable> report,
                                            CPPrintFormat& format)
{
    unsigned char name[256];
    ShowReport(group, std::move(report), format, CPString(group.GetName(name)));
}

CPPrintPreviewBase* ORVUserDetailWindows::ShowReport(ORVUserPreferences& group, std::unique_ptr<CPPrintable> report,
                                                     CPPrintFormat& format, const CPString& title)
{
    if (!report)
        return nullptr;
    // The preview deletes itself when its window closes.
    auto* preview = new ReportPreview(group, std::move(report), format, title);
    preview->IPrintPreview(nullptr, nullptr, true);
    return preview;
}

ORVUserDetailWindows& ORVTheUserDetailWindows()
{
    static ORVUserDetailWindows windows;
    return windows;
}
