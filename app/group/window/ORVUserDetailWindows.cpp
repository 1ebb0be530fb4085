#include "app/group/window/ORVUserDetailWindows.h"

#include "app/business/bookkeeping/ORVEcrituresComptablesAssistants.h"
#include "app/business/parties/ORVUserAffairesFilters.h"
#include "app/business/parties/ORVUserTiersFilters.h"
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

MontantType MontantOf(const ORVUserDetailFilterInfos& infos)
{
    return static_cast<MontantType>(infos.montantKind);
}

TvaFilter TvaOf(const ORVUserDetailFilterInfos& infos)
{
    return static_cast<TvaFilter>(infos.tvaFilter);
}

// The filter of each kind of group detail.
using UserFilterMaker = std::unique_ptr<ORVDetailFilter> (*)(ORVUserPreferences&, const ORVUserDetailFilterInfos&);
struct UserFilterRow {
    ORVUserDetailKind kind;
    UserFilterMaker make;
};

const UserFilterRow kUserFilterRows[] = {
    // The selection filters take the criteria over.
    {ORVUserDetailKind::Detail,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserDetailDetailFilter>(group, infos.module, CriteriaHandle(infos), infos.encoding,
                                                            infos.name);
     }},
    {ORVUserDetailKind::Find,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserFindDetailFilter>(group, infos.module, CriteriaHandle(infos), infos.encoding,
                                                          infos.name);
     }},
    {ORVUserDetailKind::Categorie,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserCategorieDetailFilter>(group, infos.itemID);
     }},
    {ORVUserDetailKind::Affectation,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserAffectationDetailFilter>(group, infos.horsTaxe, infos.statusMask,
                                                                 MontantOf(infos), TvaOf(infos), infos.itemID);
     }},
    {ORVUserDetailKind::Affaire,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserAffaireDetailFilter>(group, infos.horsTaxe, infos.statusMask,
                                                             MontantOf(infos), TvaOf(infos),
                                                             static_cast<CPResID>(infos.itemID));
     }},
    {ORVUserDetailKind::CompteCourant,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserCompteCourantDetailFilter>(group, infos.module, infos.itemID);
     }},
    // With the Option key, the customer's and supplier's operation lines
    // count only what their split lines leave.
    {ORVUserDetailKind::CompteClient,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserCompteClientDetailFilter>(group, infos.module, infos.itemID, infos.optionKey);
     }},
    {ORVUserDetailKind::CompteFournisseur,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserCompteFournisseurDetailFilter>(group, infos.module, infos.itemID,
                                                                       infos.optionKey);
     }},
    {ORVUserDetailKind::EncoursRecettes,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserEncoursRecettesDetailFilter>(group, infos.module);
     }},
    {ORVUserDetailKind::EncoursDepenses,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserEncoursDepensesDetailFilter>(group, infos.module);
     }},
    {ORVUserDetailKind::EncoursEpargne,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserEncoursEpargneDetailFilter>(group, infos.module);
     }},
    {ORVUserDetailKind::EncoursClients,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserEncoursClientsDetailFilter>(group, infos.module);
     }},
    {ORVUserDetailKind::EncoursFournisseurs,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserEncoursFournisseursDetailFilter>(group, infos.module);
     }},
    {ORVUserDetailKind::Poste,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserPosteDetailFilter>(group, infos.horsTaxe, infos.statusMask, MontantOf(infos),
                                                           TvaOf(infos), infos.itemID);
     }},
};

const UserFilterRow* UserFilterRowOf(ORVUserDetailKind kind)
{
    for (const UserFilterRow& row : kUserFilterRows)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

}  // namespace

std::unique_ptr<ORVDetailFilter> ORVMakeUserDetailFilter(ORVUserPreferences& group,
                                                         const ORVUserDetailFilterInfos& infos)
{
    const UserFilterRow* row = UserFilterRowOf(infos.kind);
    if (!row)
        return nullptr;
    std::unique_ptr<ORVDetailFilter> filter = row->make(group, infos);
    if (filter && infos.showSolde)
        filter->SetShowSolde(true);
    return filter;
}

bool ORVUserDetailWindows::OpensEveryKind()
{
    // The kinds run from Detail to Poste, the last.
    for (auto kind = static_cast<unsigned>(ORVUserDetailKind::Detail);
         kind <= static_cast<unsigned>(ORVUserDetailKind::Poste); ++kind)
        if (!UserFilterRowOf(static_cast<ORVUserDetailKind>(kind)))
            return false;
    return true;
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
