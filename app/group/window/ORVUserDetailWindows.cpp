#include "app/group/window/ORVUserDetailWindows.h"

#include "app/business/bookkeeping/ORVEcrituresComptablesAssistants.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/group/assistants/ORVUserConvertDeviseAssistant.h"
#include "app/group/assistants/ORVUserDevisesUpdater.h"
#include "app/group/analyses/ORVUserAffectationDetailFilters.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPMemory.h"
#include "framework/drawing/CPPrint.h"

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

void ORVUserDetailWindows::DisplayEcrituresComptablesAssistant(ORVUserPreferences& group,
                                                               const ORVExportComptableInfos&)
{
    // The assistant reads the group's settings again itself.
    ORVDisplayUserEcrituresComptablesAssistantForm(group, group.GetWindowOwnerSupervisor());
}

void ORVUserDetailWindows::ShowPrintPreview(ORVUserPreferences&, std::unique_ptr<CPPrintable>, CPPrintFormat&) {}

ORVUserDetailWindows& ORVTheUserDetailWindows()
{
    static ORVUserDetailWindows windows;
    return windows;
}
