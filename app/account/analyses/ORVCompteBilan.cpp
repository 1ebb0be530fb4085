#include "app/account/analyses/ORVCompteBilan.h"

#include <array>

#include "app/account/analyses/ORVAnalysisLines.h"
#include "app/account/analyses/ORVAnalysisPages.h"
#include "app/account/analyses/ORVAnalysisPeriod.h"
#include "app/account/analyses/ORVCompteBilanTable.h"
#include "app/account/document/ORVCompte.h"
#include "app/application/ORVDevisePopUp.h"
#include "app/application/ORVWindow.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPAskDialogs.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kWindowTitles = 360;
constexpr short kFirstKindTitle = 5;  // entries 5 to 8: kinds 0 to 3

constexpr std::array<long, 4> kKindViewIDs = {2000, 2001, 2002, 2004};
constexpr std::array<unsigned int, 4> kKindModuleTypes = {'eBil', 'eBiD', 'eBiR', 'eBiE'};

bool KnownKind(TypeOfBilan kind)
{
    return kind <= kBilanEpargne;
}

}  // namespace

ORVCompteBilan::ORVCompteBilan(ORVCompte& compte, TypeOfBilan kind, CPResourceSet_T<Categorie>& rows, bool registered)
    : ORVAnalysisModule(compte, kModuleID, mPrefs),
      mCompte(&compte),
      mType(kind),
      mRowsSet(&rows),
      mTable(std::make_unique<ORVCompteBilanTable>(compte, *this)),
      mTopLeft(std::make_unique<ORVCompteBilanTopLeft>(*mTable)),
      mColumns(std::make_unique<ORVCompteBilanColumns>(*mTable, *this)),
      mRows(std::make_unique<ORVCompteBilanRows>(*mTable, rows)),
      mRegistered(registered)
{
    compte.GetPrefs(kind, &mPrefs);
    mPeriod.SetBeginDate(mPrefs.period.begin);
    mPeriod.SetEndDate(mPrefs.period.end);
    PeriodChanged();
    if (mRegistered && KnownKind(kind))
        compte.SetView(static_cast<ORVCompteViewSlot>(kind), this, this);
}

ORVCompteBilan::~ORVCompteBilan()
{
    if (mRegistered) {
        mPrefs.period.begin = mPeriod.GetBeginDate();
        mPrefs.period.end = mPeriod.GetEndDate();
        mPrefs.pad1 = 0;
        mCompte->SetPrefs(mType, mPrefs);
        if (KnownKind(mType) && mCompte->GetCompteBilan(mType) == this)
            mCompte->SetView(static_cast<ORVCompteViewSlot>(mType), nullptr, nullptr);
    }
}

void ORVCompteBilan::ICompteBilan(CPWindow* window)
{
    ICompteModule(window);
    if (CPWindow* shown = GetWindow(); shown && KnownKind(mType)) {
        unsigned char title[256] = {0};
        unsigned char name[256] = {0};
        CPStrGet(kWindowTitles, static_cast<short>(kFirstKindTitle + mType), title);
        mCompte->GetName(name);
        CPStrInsertVar(title, 1, name);
        shown->SetName(title);
        if (auto* placed = dynamic_cast<ORVWindow*>(shown))
            placed->SetShowViewID(kKindViewIDs[mType]);
        if (!window) {
            shown->LoadPosition();
            shown->Show();
        }
    }
    CheckCategories();
    SetDisplayMode(mPrefs.displayMode);
}

// Display ---------------------------------------------------------------------------

void ORVCompteBilan::SetShowObjectifs(bool show)
{
    mPrefs.showObjectifs = show ? 1 : 0;
    mTable->NbOfHeadersChanged(*mColumns);
    mTable->CellsChanged();
}

// Period ------------------------------------------------------------------------------

void ORVCompteBilan::PeriodWasChanged()
{
    mTable->NbOfHeadersChanged(*mColumns);
    mTable->NbOfHeadersChanged(*mRows);
    mTable->CellsChanged();
    PeriodChanged();
}

void ORVCompteBilan::GoToPrevPeriod()
{
    if (ORVAnalysisStepPeriod(mPeriod, false))
        PeriodWasChanged();
}

void ORVCompteBilan::GoToNextPeriod()
{
    if (ORVAnalysisStepPeriod(mPeriod, true))
        PeriodWasChanged();
}

void ORVCompteBilan::DoCmdDefinePeriodBegin()
{
    if (ORVAnalysisAskPeriodBegin(mPeriod))
        PeriodLengthChanged();
}

void ORVCompteBilan::DoCmdDefinePeriodLength()
{
    if (ORVAnalysisAskPeriodLength(mPeriod))
        PeriodLengthChanged();
}

void ORVCompteBilan::DoCmdDefinePeriodLength(short months)
{
    if (ORVAnalysisSetPeriodLength(mPeriod, months))
        PeriodLengthChanged();
}

void ORVCompteBilan::PeriodLengthChanged()
{
    mTable->NbOfHeadersChanged(*mColumns);
    mTable->CellsChanged();
    PeriodChanged();
}

// Selection and printing -------------------------------------------------------------

bool ORVCompteBilan::GetSelectedCategorie(short* id)
{
    std::vector<int> selected;
    if (!GetSelectedHeaders(&selected))
        return false;
    const int found = mRows->GetHeaderID(selected.front());
    if (found == 0)
        return false;
    if (id)
        *id = static_cast<short>(found);
    return true;
}

CPTable& ORVCompteBilan::GetAnalysisTable()
{
    return *mTable;
}

bool ORVCompteBilan::CategorieSelected()
{
    return GetSelectedCategorie(nullptr);
}

void ORVCompteBilan::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    ORVAnalysisPaginate(mTableView, pageRect, hPages, vPages, acrossFirst);
}

void ORVCompteBilan::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    unsigned char title[256] = {0};
    if (CPWindow* window = GetWindow())
        window->GetName(title);
    ORVAnalysisPrint(mTableView, doc, page, env, rect, title, nullptr);
}

// Commands ------------------------------------------------------------------------------

bool ORVCompteBilan::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (ORVAnalysisCommandState(command, GetDisplayMode(), mPeriod.GetNbOfMonths(), enabled, checked))
        return true;
    if (command == kBilanObjectifsCommand) {
        *enabled = true;
        *checked = GetShowObjectifs();
        return true;
    }
    return PassCommandState(command, enabled, checked);
}

bool ORVCompteBilan::DoCommand(unsigned long command)
{
    if (ORVAnalysisDoCommand(*this, command))
        return true;
    if (command == kBilanObjectifsCommand) {
        SetShowObjectifs(!GetShowObjectifs());
        return true;
    }
    return PassCommand(command);
}

unsigned int ORVCompteBilan::GetModuleType() const
{
    return KnownKind(mType) ? kKindModuleTypes[mType] : 0;
}

// The sheets of one kind of category ------------------------------------------------------

namespace {

CPResourceSet_T<Categorie>& CategoriesOf(ORVCompte& compte)
{
    return dynamic_cast<CPResourceSet_T<Categorie>&>(compte.GetCategories());
}

}  // namespace

ORVCompteSubBilan::ORVCompteSubBilan(ORVCompte& compte, TypeOfBilan kind, bool registered)
    : CPSubResourceSet_T<Categorie>(CategoriesOf(compte)),
      ORVCompteBilan(compte, kind, *this, registered),
      mCategorieType(TypeOfBilan2Categorie(kind))
{
    mMembers.CheckArray();
}

bool ORVCompteSubBilan::IsConcerned(const unsigned char*, const Categorie& record)
{
    return record.type == mCategorieType;
}

void ORVCompteSubBilan::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (from != static_cast<CPBroadcaster*>(mMaster)) {
        ORVCompteBilan::ListenTo(from, message, code, data);
        return;
    }
    CPSubResourceSet_T<Categorie>::ListenTo(from, message, code, data);
    if (message == kCPResourceMessage)
        KeepMembersCurrent(code);
}
