/*
 * Opens the windows a group shows beside its main one: details, lists, report assistants and print
 * previews. A detail starts from a kind, which a table turns into a filter that the new detail
 * then owns. A report starts from an assistant whose file-scope owner waits for the dialog to
 * close, then saves the settings, makes the report and previews it in a deferred step. List
 * windows register themselves in a shared vector, so asking again for an open list brings it
 * forward. Previews and lists are allocated with new and go when their window closes.
 */
#include "app/group/window/ORVUserDetailWindows.h"

#include "app/application/ORVWindow.h"
#include "app/business/bookkeeping/ORVComptaReportAssistants.h"
#include "app/business/bookkeeping/ORVDossierComptableAssistant.h"
#include "app/business/bookkeeping/ORVEcrituresComptablesAssistants.h"
#include "app/business/bookkeeping/ORVReportAssistants.h"
#include "app/business/parties/ORVUserAffairesFilters.h"
#include "app/business/parties/ORVUserListeTiers.h"
#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/business/vat/ORVProUserImmosWindow.h"
#include "app/business/vat/ORVProUserPlanWindow.h"
#include "app/business/vat/ORVUserTVAListes.h"
#include "app/business/vat/ORVUserTauxTVAFilters.h"
#include "app/details/ORVDetail.h"
#include "app/displays/ORVPrintPreviewDisplay.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/group/assistants/ORVUserConvertDeviseAssistant.h"
#include "app/group/assistants/ORVUserDevisesUpdater.h"
#include "app/group/analyses/ORVUserAffectationDetailFilters.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/window/ORVUserTVAWindow.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPPrint.h"
#include "framework/forms/CPFormDeferral.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>
#include <vector>

namespace {

// Builds a new handle at each call, because the selection filters take theirs over while `infos`
// is only read.
Handle CriteriaHandle(const ORVUserDetailFilterInfos& infos)
{
    return CPNewHandle(infos.criteria.data(), static_cast<long>(infos.criteria.size()));
}

// The cast does no range check, so the stored number must already be a MontantType value.
MontantType MontantOf(const ORVUserDetailFilterInfos& infos)
{
    return static_cast<MontantType>(infos.montantKind);
}

// As with MontantOf, the number is taken as it is, without a range check.
TvaFilter TvaOf(const ORVUserDetailFilterInfos& infos)
{
    return static_cast<TvaFilter>(infos.tvaFilter);
}

// The filter of each kind of group detail.
using UserFilterMaker = std::unique_ptr<ORVDetailFilter> (*)(ORVUserPreferences&, const ORVUserDetailFilterInfos&);
// The makers are lambdas without captures, which convert to plain function pointers; anything a
// maker needs has to come in through its two parameters.
struct UserFilterRow {
    ORVUserDetailKind kind;
    UserFilterMaker make;
};

// Rows are found by kind, so their order is free, but the first match wins and a kind should
// appear once. A new kind needs a row here: without one, ORVMakeUserDetailFilter returns null and
// OpensEveryKind returns false.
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
         // Only the item counts for this kind; the tax, status, amount and VAT settings in `infos`
         // have no effect on it.
         return std::make_unique<ORVUserCategorieDetailFilter>(group, infos.itemID);
     }},
    {ORVUserDetailKind::Affectation,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserAffectationDetailFilter>(group, infos.horsTaxe, infos.statusMask,
                                                                 MontantOf(infos), TvaOf(infos), infos.itemID);
     }},
    {ORVUserDetailKind::Affaire,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         // The item number is converted to CPResID here, whereas the neighbouring kinds pass it
         // unchanged.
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
         // The five Encours kinds depend on the module alone and ignore itemID.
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
    {ORVUserDetailKind::Tiers,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         // Takes the module and the split-line setting on top of the tax, status, amount and VAT
         // settings that the Poste and TauxTVA rows pass.
         return std::make_unique<ORVUserTiersTiersDetailFilter>(group, infos.module, infos.horsTaxe,
                                                                infos.sousOpsSeparees, infos.statusMask,
                                                                MontantOf(infos), TvaOf(infos), infos.itemID);
     }},
    {ORVUserDetailKind::TauxTVA,
     [](ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) -> std::unique_ptr<ORVDetailFilter> {
         return std::make_unique<ORVUserTauxTVADetailFilter>(group, infos.horsTaxe, infos.statusMask,
                                                             MontantOf(infos), TvaOf(infos), infos.itemID);
     }},
};

// The row returned belongs to the static table, so the pointer stays valid for the whole run. Null
// means that no row has this kind.
const UserFilterRow* UserFilterRowOf(ORVUserDetailKind kind)
{
    for (const UserFilterRow& row : kUserFilterRows)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// The print format of the group's reports, kept for the session.
CPPrintFormat& ReportFormat()
{
    // Created at the first report and then shared: the maker and the preview receive this same
    // object by reference. Being static, it outlives each preview that refers to it.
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
    // Bases are built in the order the class lists them, so HeldReport has the report before
    // ORVPrintPreview receives the raw pointer. By then `shown` has been moved from and is null,
    // which is why the pointer is read from HeldReport::report. Swapping the two bases would pass
    // on a pointer from a member not yet built.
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
    using Maker = std::unique_ptr<CPPrintable> (*)(ORVUserPreferences&, Infos&, CPPrintFormat&);
    ReportAssistantOwner(Maker maker, short titles) : mMaker(maker), mTitles(titles) {}

    void Open(ORVUserPreferences& group, void (*display)(ORVUserPreferences&, CPDialogOwner_T<Infos>&, long,
                                                          CPPlateformWindowOwnerSupervisor&))
    {
        // DialogClosed is not told which group it serves, so the group is remembered before the
        // form is displayed.
        mGroup = &group;
        display(group, *this, 1, group.GetWindowOwnerSupervisor());
    }
    // A cancel ends here: no settings are saved and no report is made. After a confirmation, the
    // rest of the work is only scheduled.
    void DialogClosed(long, Infos& infos, bool ok) override
    {
        if (!ok)
            return;
        // Local copies for the deferred step. Capturing members would capture `this`, and `infos`
        // is a reference that need not outlast the dialog.
        ORVUserPreferences* group = mGroup;
        const Infos settings = infos;
        const Maker maker = mMaker;
        const short titles = mTitles;
        // Runs once the current event is over, when the assistant has gone. The captured group
        // pointer is first only compared with the group of the current document and is not
        // dereferenced until they match. If another document is current by then, the settings are
        // not saved and no preview opens.
        CPRunAfterEvent([group, settings, maker, titles] {
            // The group may have closed in between.
            if (!group || ORVUserPreferencesOf(ORVCurrentUserDocument()) != group)
                return;
            // Captured values are const inside this lambda, while the maker takes its settings by
            // non-const reference, so a modifiable copy is needed.
            Infos kept = settings;
            // Saved before the report is made, so the settings are kept even when the maker
            // returns no report.
            group->SetPrefs(kept);
            std::unique_ptr<CPPrintable> report = maker(*group, kept, ReportFormat());
            if (!report)
                return;
            CPString title(titles, 1);
            unsigned char name[256];
            // The title from the string list has a slot numbered 1, which receives the group's
            // name.
            CPStrInsertVar(title, 1, group->GetName(name));
            ORVTheUserDetailWindows().ShowReport(*group, std::move(report), ReportFormat(), title);
        });
    }

private:
    Maker mMaker;
    short mTitles;
    ORVUserPreferences* mGroup = nullptr;
};

// The owners are file-scope objects because DialogClosed is called on them after Open has
// returned. Here 652 is the string list, so the preview's title is entry 1 of list 652.
ReportAssistantOwner<ORVCategoriesReportInfos> gCategoriesOwner(
    [](ORVUserPreferences& group, ORVCategoriesReportInfos& infos, CPPrintFormat& format) {
        return group.MakeCategoriesReport(infos, format);
    },
    652);
// Same path as the categories report, with its own settings type and its title in list 653.
ReportAssistantOwner<ORVTiersReportInfos> gTiersOwner(
    [](ORVUserPreferences& group, ORVTiersReportInfos& infos, CPPrintFormat& format) {
        return group.MakeTiersReport(infos, format);
    },
    653);

ReportAssistantOwner<ORVHonorairesReportInfos> gHonorairesOwner(
    [](ORVUserPreferences& group, ORVHonorairesReportInfos& infos, CPPrintFormat& format) {
        return group.MakeHonorairesReport(infos, format);
    },
    656);

// The title comes from entry 1 of list 650; the maker returning null means no preview.
ReportAssistantOwner<ORVDossierComptableInfos> gDossierOwner(
    [](ORVUserPreferences& group, ORVDossierComptableInfos& infos, CPPrintFormat& format) {
        return group.MakeDossierComptable(infos, format);
    },
    650);
// The journals, the general ledger and the trial balance; the group keeps
// their settings as its accounting settings (record 902).
ReportAssistantOwner<ORVExportComptableInfos> gJournauxOwner(
    [](ORVUserPreferences& group, ORVExportComptableInfos& infos, CPPrintFormat& format) {
        return group.MakeJournaux(infos, format);
    },
    647);
// Uses the same settings type as the journals, so only the maker and the title list (648 instead
// of 647) set the two apart. Settings confirmed for one report are therefore the ones saved for
// the others.
ReportAssistantOwner<ORVExportComptableInfos> gGrandLivreOwner(
    [](ORVUserPreferences& group, ORVExportComptableInfos& infos, CPPrintFormat& format) {
        return group.MakeGrandLivre(infos, format);
    },
    648);
// Third owner on the shared accounting settings, with its title in list 649.
ReportAssistantOwner<ORVExportComptableInfos> gBalanceOwner(
    [](ORVUserPreferences& group, ORVExportComptableInfos& infos, CPPrintFormat& format) {
        return group.MakeBalance(infos, format);
    },
    649);

// A list window of the group: the list editor owning its window, the
// list's lines in it. The editor goes with its window, or with the group;
// the lines go first.
class ListeWindow {
public:
    // A common base is needed because each ListeWindow_T instance is a distinct type and the open
    // ones are kept in one vector.
    virtual ~ListeWindow() = default;
    // Both group and kind must match, since two groups may each have a list of the same kind open.
    virtual bool Shows(const ORVUserPreferences& group, ORVUserListeKind kind) const = 0;
    virtual void MoveToFront() = 0;
};

// The open ones, to bring one to the front rather than open it twice.
std::vector<ListeWindow*>& OpenListes()
{
    // The pointers are not owned. Each entry is added by a ListeWindow_T constructor and removed
    // by its destructor, so the vector holds no destroyed window.
    static std::vector<ListeWindow*> open;
    return open;
}

template <class Liste, class View, ORVUserListeKind Kind>
class ListeWindow_T final : public Liste, public ListeWindow {
public:
    explicit ListeWindow_T(ORVUserPreferences& group) : Liste(ORVGetUserListsAccess(group)), mGroup(group)
    {
        // Registered before Open has made the window, so MoveToFront must cope with an entry that
        // has no window yet.
        OpenListes().push_back(this);
    }
    ~ListeWindow_T() override
    {
        // The view was built on this list, its window and its header, so it goes while all three
        // still exist.
        mView.reset();
        // The vector stores addresses of the ListeWindow base, which can differ from the address
        // of the whole object under multiple inheritance. The cast gives the same pointer the
        // constructor added.
        std::erase(OpenListes(), static_cast<ListeWindow*>(this));
    }

    // The window titled by the list's name (its set's, unless the list
    // names itself), the lines, then the list.
    void Open()
    {
        unsigned char title[256] = {0};
        // The buffer starts zeroed, so the title is empty rather than random if no name is
        // written.
        static_cast<CPDataViewerResourceProvider&>(*this).GetName(title);
        CPWindow* window =
            ORVMakeWindow(mGroup.GetWindowPos(), Liste::GetWindowID(), *this, 1, title, kWindowAttributes, nullptr);
        Liste::SetWindow(window);
        // From here on the window goes with the list, so the cleanup in OpenListe also covers a
        // failure in the steps below.
        Liste::KillWindowOnDelete(true);
        window->SetName(title);
        // Needs the window made above and the list's header, so it cannot be built in the
        // constructor, before the window exists.
        mView = std::make_unique<View>(mGroup, *this, window, nullptr, 1, 0, 0, -1, -1, kFollowsBoth,
                                       &Liste::GetListHeader());
        Liste::GetListHeader().CheckColumns();
        Liste::IDataViewer(nullptr);
    }
    bool Shows(const ORVUserPreferences& group, ORVUserListeKind kind) const override
    {
        // Groups are compared by address: the question is whether it is the same open group, not
        // one with equal contents.
        return &group == &mGroup && kind == Kind;
    }
    void MoveToFront() override
    {
        // Does nothing while the list has no window.
        if (CPWindow* window = Liste::GetWindow())
            window->MoveToFront();
    }

private:
    static constexpr long kWindowAttributes = 14;  // close box, zoom, resizable
    static constexpr long kFollowsBoth = 48;       // follows the window's width and height

    // Not owned; Open and Shows use it, so the group must outlive the list window.
    ORVUserPreferences& mGroup;
    std::unique_ptr<View> mView;
};

template <class Window>
bool OpenListe(ORVUserPreferences& group)
{
    // Made with new: the window's closing deletes its owner.
    auto* liste = new Window(group);
    // Until Open has succeeded, no window closing can be relied on to delete the list, so a
    // failure has to be handled here.
    try {
        liste->Open();
    } catch (...) {
        // The destructor also takes the list out of OpenListes, so a failed opening leaves no
        // stale entry behind. The exception then goes on to the caller.
        delete liste;
        throw;
    }
    // A failure leaves by exception, so a normal return means the window is open.
    return true;
}

}  // namespace

// Finds the kind's row, lets its maker build the filter, then applies the one setting common to
// all kinds. The caller owns the result, which is null when the kind has no row.
std::unique_ptr<ORVDetailFilter> ORVMakeUserDetailFilter(ORVUserPreferences& group,
                                                         const ORVUserDetailFilterInfos& infos)
{
    const UserFilterRow* row = UserFilterRowOf(infos.kind);
    if (!row)
        return nullptr;
    std::unique_ptr<ORVDetailFilter> filter = row->make(group, infos);
    // The balance is only ever switched on: with showSolde false, the filter keeps the setting it
    // was built with.
    if (filter && infos.showSolde)
        filter->SetShowSolde(true);
    return filter;
}

// Checks the filter table for completeness by walking the kinds as numbers, both ends included,
// and stops at the first without a row. The kinds must stay consecutive, and a kind added after
// TauxTVA is not checked until the upper bound moves.
bool ORVUserDetailWindows::OpensEveryKind()
{
    // The kinds run from Detail to TauxTVA, the last.
    for (auto kind = static_cast<unsigned>(ORVUserDetailKind::Detail);
         kind <= static_cast<unsigned>(ORVUserDetailKind::TauxTVA); ++kind)
        if (!UserFilterRowOf(static_cast<ORVUserDetailKind>(kind)))
            return false;
    return true;
}

ORVDetail* ORVUserDetailWindows::OpenUserDetail(ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos)
{
    // Checked for null before release, because sCreateDetail takes a reference and needs a real
    // filter. With no module given, that form uses the group's reference currency for both main
    // and display.
    std::unique_ptr<ORVDetailFilter> filter = ORVMakeUserDetailFilter(group, infos);
    if (!filter)
        return nullptr;
    // The detail owns the filter from its construction on.
    return ORVDetail::sCreateDetail(group, *filter.release(), kTotauxBySign, group.GetWindowPos(), group.GetPageSetup(),
                                    true);
}

ORVDetail* ORVUserDetailWindows::OpenUserDetail(ORVUserPreferences& group, ORVModule& module, ORVDetailFilter& filter)
{
    // The final `true` is ownsFilter: the detail takes over the caller's filter, which must
    // therefore be allocated with new and not be deleted by the caller. The currencies come from
    // the module.
    return ORVDetail::sCreateDetail(group, module, filter, kTotauxBySign, group.GetWindowPos(), group.GetPageSetup(),
                                    true);
}

bool ORVUserDetailWindows::OpenUserListe(ORVUserPreferences& group, ORVUserListeKind kind)
{
    // An open list for the same group and kind is reused. For example, asking twice for the
    // Clients list of one group opens one window and brings it forward the second time.
    for (ListeWindow* open : OpenListes())
        if (open->Shows(group, kind)) {
            open->MoveToFront();
            return true;
        }
    // Each case pairs a list class with its view and repeats the kind as a template argument. That
    // argument is what Shows compares later, so it must match the case label, or the reuse search
    // above would miss the window or find the wrong one.
    switch (kind) {
        case ORVUserListeKind::TauxTVA:
            return OpenListe<ListeWindow_T<ORVUserTauxTVAListe, ORVUserTauxTVAListView, ORVUserListeKind::TauxTVA>>(
                group);
        case ORVUserListeKind::DeclarationsTVA:
            return OpenListe<ListeWindow_T<ORVUserDeclarationsTVAListe, ORVUserDeclarationsTVAListeView,
                                           ORVUserListeKind::DeclarationsTVA>>(group);
        // This and the next three kinds share one view class; the list class decides which parties
        // appear.
        case ORVUserListeKind::Tiers:
            return OpenListe<ListeWindow_T<ORVUserListeAllTiers, ORVUserTiersListView, ORVUserListeKind::Tiers>>(group);
        case ORVUserListeKind::Clients:
            return OpenListe<ListeWindow_T<ORVUserListeClients, ORVUserTiersListView, ORVUserListeKind::Clients>>(
                group);
        case ORVUserListeKind::Fournisseurs:
            return OpenListe<
                ListeWindow_T<ORVUserListeFournisseurs, ORVUserTiersListView, ORVUserListeKind::Fournisseurs>>(group);
        case ORVUserListeKind::AutresTiers:
            return OpenListe<
                ListeWindow_T<ORVUserListeAutresTiers, ORVUserTiersListView, ORVUserListeKind::AutresTiers>>(group);
        // The deals show in the main window (its display of the deals list).
        case ORVUserListeKind::Affaires: return false;
    }
    // Reached only by a value outside the enumerators above; nothing opens.
    return false;
}

bool ORVUserDetailWindows::OpenUserImmos(ORVUserPreferences& group)
{
    // Fixed assets are read from an ORV3UserPreferences, so for a group of another class the cast
    // gives null and the result is false.
    auto* file = dynamic_cast<ORV3UserPreferences*>(&group);
    // The null test comes first and guards the call to GetImmobilisations. True means that Show
    // returned a window.
    return file != nullptr && ORVUserImmosWindow::Show(group, file->GetImmobilisations()) != nullptr;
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

void ORVUserDetailWindows::DisplayCategoriesReportAssistant(ORVUserPreferences& group)
{
    // Only starts the assistant. The report comes later, through the owner's DialogClosed, and
    // only if the user confirms.
    gCategoriesOwner.Open(group, &DisplayCategoriesReportAssistantForm);
}

void ORVUserDetailWindows::DisplayTiersReportAssistant(ORVUserPreferences& group)
{
    gTiersOwner.Open(group, &DisplayTiersReportAssistantForm);
}

void ORVUserDetailWindows::DisplayHonorairesReportAssistant(ORVUserPreferences& group)
{
    gHonorairesOwner.Open(group, &DisplayHonorairesReportAssistantForm);
}

void ORVUserDetailWindows::ShowUserTVA(ORVUserPreferences& group)
{
    ORVUserTVAWindow::Show(group);
}

void ORVUserDetailWindows::ShowUserPlan(ORVUserPreferences& group)
{
    ORVUserPlanWindow::Show(group);
}

void ORVUserDetailWindows::DisplayDossierComptableAssistant(ORVUserPreferences& group)
{
    // The same owner mechanism as the other reports, so a cancel saves nothing and previews
    // nothing.
    gDossierOwner.Open(group, &DisplayDossierComptableAssistantForm);
}

void ORVUserDetailWindows::DisplayComptaReportAssistant(ORVUserPreferences& group, ORVComptaReportKind kind)
{
    // Each kind has its own owner and form, though all three owners work on the same settings
    // type. A value outside the three opens nothing.
    switch (kind) {
        case ORVComptaReportKind::journaux:
            gJournauxOwner.Open(group, &ORVDisplayUserJournauxComptablesAssistantForm);
            break;
        case ORVComptaReportKind::grandLivre: gGrandLivreOwner.Open(group, &ORVDisplayUserGrandLivreAssistantForm); break;
        case ORVComptaReportKind::balance: gBalanceOwner.Open(group, &ORVDisplayUserBalanceAssistantForm); break;
    }
}

void ORVUserDetailWindows::ShowPrintPreview(ORVUserPreferences& group, std::unique_ptr<CPPrintable> report,
                                            CPPrintFormat& format)
{
    unsigned char name[256];
    // The preview is titled with the group's name alone, since no report title is given here. A
    // null report is accepted: ShowReport then opens nothing.
    ShowReport(group, std::move(report), format, CPString(group.GetName(name)));
}

// Takes the report over and returns the preview without giving it to the caller, who must not
// delete it or keep the pointer past the window's closing. Null means there was no report to show.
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
    // One shared instance, built at the first call. The report owners reach ShowReport through it
    // from their deferred step.
    static ORVUserDetailWindows windows;
    return windows;
}
