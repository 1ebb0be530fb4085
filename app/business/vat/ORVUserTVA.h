#pragma once
// The group's VAT statement: for each declaration period (a month, a
// quarter or a year, as the group's VAT settings say) the boxes of the
// return worked out from the VAT rates of the operations and split parts of
// the member accounts that take part in VAT, merged with the declarations
// stored in the group, with the credit carried from period to period, the
// differences between computed and declared amounts and, when asked, the
// forecast of the current and later periods.
//
// Each change of a line adds or removes its amounts in one period, found by
// bisection; Update then passes over the periods and the declarations
// only. The statement registers itself as the group's (GetUserTVA) while it
// lives. Its window supplies the currency pop-up and the table it redraws.

#include <memory>
#include <vector>

#include "app/business/vat/ORVCalculTVAItem.h"
#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPCollections.h"

class CPMenuControlController;
class CPTable;
class CPTableHeader;
class CPTableView;
class CPWindow;
class ORVCompte;
class ORVUserTVAColumns;
class ORVUserTVARows;
class ORVUserTVATable;
class ORVUserTVATopLeft;
struct ORVTVAReportInfos;

// The statement's commands.
enum : unsigned long {
    kUserTVAWindowCommand = 2106,
    kUserTVAShowDeclarationsCommand = 3900,
    kUserTVAShowEncoursCommand = 3901,
    kUserTVAEditDeclarationsCommand = 3902,
    kUserTVANewDeclarationCommand = 3903,
    kUserTVAShowTauxCommand = 3904,
    kUserTVAEditDeclarationCommand = 3950,
    kUserTVAPrevisionnelCommand = 3951,
    kUserTVAGeneratePrevisionnelCommand = 3952,
    kUserTVAJustificationCommand = 3953,
    kUserTVADoNotReportEcartCommand = 3954,
    kUserTVADeviseCommand = 9200,
};

inline constexpr ModuleGlobal kORVUserTVAModule = 13;
inline constexpr short kORVUserTVAPrintFormat = 1021;

class ORVUserTVA : public ORVUserModule {
public:
    static constexpr unsigned int kModuleType = 'eTva';

    // Reads the group's VAT settings and becomes the group's statement,
    // with its table model and headers.
    explicit ORVUserTVA(ORVUserPreferences& group);
    // Writes nothing: the module's ending keeps its display flags.
    ~ORVUserTVA() override;
    // Its display flags (declared, outstanding, forecast, overseas) back
    // into the group's VAT settings.
    void ModuleEnding() override;
    ORVUserTVA(const ORVUserTVA&) = delete;
    ORVUserTVA& operator=(const ORVUserTVA&) = delete;

    // The currency pop-up of the window that hosts the statement.
    virtual CPMenuControlController* GetDeviseMenuControl() = 0;
    // The table the statement redraws and its column header, which gets
    // the new periods' columns (not owned; null for none).
    void AttachTable(CPTable* table, CPTableHeader* columns);

    // The table model the window's view shows, and its headers.
    ORVUserTVATable& GetTableModel() { return *mTableModel; }
    ORVUserTVAColumns& GetColumnHeader() { return *mColumnHeader; }
    ORVUserTVARows& GetRowHeader() { return *mRowHeader; }
    ORVUserTVATopLeft& GetTopLeft() { return *mTopLeft; }
    // The window's table view (not owned), given before IUserTVA.
    void SetTableView(CPTableView* view);
    CPTableView* GetFrontTableView() const { return mTableView; }
    // Binds the window (null: one of the statement's own, named, placed
    // and shown), loads the lines and follows the declarations.
    virtual void IUserTVA(CPWindow* window);
    // "<group> (TVA)", or "(TVA avec Prévisionnel)" with the forecast.
    void AdjustWindowName();

    // The rows: the boxes shown, in order. Rates only when asked, the
    // overseas boxes when asked or when some period holds them.
    short GetNbOfLines() const;
    bool DisplayDOM() const { return mPrefs.dom || mDOM; }
    // The box of a 1-based row, and the row of a box (false when hidden).
    short LineToIndex(short line) const;
    bool IndexToLine(short index, short* line) const;
    // 1 to 3 lines a cell, as the declared and outstanding lines show.
    void AdjustNbOfLines();

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    void DoCmdShowDeclarations();
    void DoCmdShowEncours();
    void DoCmdShowTaux();
    void DoCmdPrevisionnel();
    void DoCmdEditDeclarations();
    // Proposes the outstanding amounts of the period to declare, stores the
    // declaration accepted and, on request, plans its payment in a member
    // account.
    void DoCmdNewDeclaration();
    // Plans, in a member account, the forecast VAT to pay of every forecast
    // period.
    void DoCmdGeneratePrevisionnel();
    void DoCmdEditDeclaration();
    void DoCmdDoNotReportEcart();
    void DoCmdJustification();
    void DoCmdJustification(ORVTVAReportInfos& infos);
    // The period "Nouvelle déclaration…" proposes.
    ORVCalculTVAItem PeriodToDeclare() const;
    // The member account the user chooses, opened, and its payment rate
    // (made, named "TVA", when it has none); false without an account.
    bool ChoosePaymentCompte(ORVCompte** compte, short* rateID);
    // The planned payments of `period` in `compte` set to `amount` (deleted
    // when it is 0), asking first when `ask` (one kept stays alone);
    // without one, a new planned payment dated `dateDay` of the month after
    // the period, expected on `pointeDay`. Whether an operation changed.
    bool PlanPayment(ORVCompte& compte, short rateID, const ORVCalculTVAItem& period, double amount, bool ask,
                     unsigned short dateDay, unsigned short pointeDay);
    // The period of the first selected column, when the selection is of
    // columns among the periods; `item` may be null.
    bool GetSelectedPeriod(ORVCalculTVAItem* item, unsigned int* index = nullptr) const;
    bool SelectedTVAHasDeclaration(ORVCalculTVAItem* item) const;
    bool TVASelected() const;
    bool GetSelectedTVAIndex(short* index) const;

    // The display currency, kept in the settings, shown in the pop-up.
    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override;
    virtual unsigned int GetMenuDevise();
    virtual void SetMenuDevise(unsigned int code);

    // The table between the default page header and footer.
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    ORVUserCalculTVAPrefs* GetPrefs(ORVUserCalculTVAPrefs* prefs) const;
    // The periods in order; `index` is 1-based.
    virtual unsigned int GetNbOfTVAItems() const;
    virtual bool GetTVAItem(unsigned int index, ORVCalculTVAItem* item) const;
    // The same period where it stands, valid until the periods next
    // change; null outside them.
    const ORVCalculTVAItem* PeriodAt(unsigned int index) const;
    // Whether some period holds an overseas base or VAT.
    bool HasDOM() const { return mDOM; }
    // The statement has no period setting of its own and follows no
    // selection: both do nothing.
    virtual void PeriodChanged() {}
    virtual void SelectionChanged() {}

    // One line's amount with VAT and its VAT, in the current account's
    // currency, into the period of `date`.
    virtual void AddTVAItem(const TauxTVA& rate, CPDate date, double amount, double tva, bool noRedraw);
    virtual void RemoveTVAItem(const TauxTVA& rate, CPDate date, double amount, double tva);
    // A VAT payment (a debit) or refund into the period of `month`, in the
    // year that puts it nearest the date.
    virtual void AddPaymentItem(const TauxTVA& rate, CPDate date, CPMonth month, double amount, bool isPayment,
                                bool noRedraw);
    virtual void RemovePaymentItem(const TauxTVA& rate, CPDate date, CPMonth month, double amount, bool isPayment);

    // The lines of an operation (the part its split parts do not cover) and
    // of a split part, which takes its operation's dates and status. The
    // account is the one whose currency is current.
    virtual void AddOperation(ORVCompte& compte, unsigned int index, const Operation& op, bool noRedraw);
    virtual void DeleteOperation(ORVCompte& compte, unsigned int index, const Operation& op);
    virtual void ModifyOperation(ORVCompte& compte, unsigned int index, const Operation& oldOp, const Operation& newOp);
    virtual void AddSousOperation(ORVCompte& compte, unsigned int opIndex, const Operation& op, unsigned int index,
                                  const SousOperation& sousOp, bool noRedraw);
    virtual void DeleteSousOperation(ORVCompte& compte, unsigned int opIndex, const Operation& op, unsigned int index,
                                     const SousOperation& sousOp);
    virtual void ModifySousOperation(ORVCompte& compte, unsigned int opIndex, const Operation& op, unsigned int index,
                                     const SousOperation& oldSousOp, const SousOperation& newSousOp);

    // Every line of the account, then follows it and its VAT rates.
    void PreloadCompte(ORVGroupCompteInterface& compte) override;
    // Stops following the account and rebuilds without it.
    virtual void UnLoadCompte(ORVCompte& compte);
    void CompteOpened(ORVGroupCompteInterface& compte) override;
    void CompteClosed(ORVGroupCompteInterface& compte) override;
    // The members' lines, then Update and a redraw.
    void Preload() override;
    // No period left.
    void Reset() override;
    // Links the stored declarations, carries the computed credit, fills the
    // declared column and the forecast, and carries the differences.
    virtual void Update();

    // The members' changes ('CPTE' 6 to 11), the declarations and the
    // currencies changed.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;
    unsigned int GetModuleType() const override { return kModuleType; }

private:
    // The loaded accounts (not owned) with their member IDs, by which the
    // group finds them without resolving the members' files.
    struct Loaded {
        ORVCompte* compte;
        short memberID;
    };
    // The rate `id` of the account's own set.
    static bool ReadRate(ORVCompte& compte, short id, TauxTVA* rate);
    // A line added (sign 1) or removed (sign -1).
    void ChangeLine(ORVCompte& compte, const Operation& op, short tva, double montant, double montantTva, CPMonth mois,
                    int sign, bool noRedraw);
    void UseCompteDevise(ORVCompte& compte);
    // The period of that month where it stands, or a new one to Store when
    // missing, and its place.
    ORVCalculTVAItem& PeriodOf(unsigned short year, CPMonth month, unsigned int* index, bool* exists);
    void Store(const ORVCalculTVAItem& item, bool exists);
    // The period `index` (1-based, unchecked) where it stands.
    ORVCalculTVAItem& Period(unsigned int index);
    const Loaded* LoadedCompte(CPBroadcaster* sender) const;
    void RouteChange(ORVCompte& compte, unsigned int code, void* data);
    // Whether the account's records already show the change of a 'CPTE' 6
    // to 11.
    static bool IsWritten(ORVCompte& compte, unsigned int code, void* data);
    void Redraw();
    void Rebuild();

    // Whether the members' reconciliation may go on for a period ending
    // on `lastDay` (the user's answers).
    bool CheckReconciliation(CPDate lastDay);
    // The first stored declaration of the period, or 0.
    short FindDeclaration(const ORVCalculTVAItem& period, DeclarationTVA* declaration) const;

    std::unique_ptr<ORVUserTVATable> mTableModel;
    std::unique_ptr<ORVUserTVAColumns> mColumnHeader;
    std::unique_ptr<ORVUserTVARows> mRowHeader;
    std::unique_ptr<ORVUserTVATopLeft> mTopLeft;
    CPTableView* mTableView = nullptr;  // not owned
    CPArray_T<ORVCalculTVAItem> mItems{5};
    ORVCalculTVAItem mKey;
    ORVCalculTVAItem mWork;
    CPTable* mTable = nullptr;          // not owned
    CPTableHeader* mColumns = nullptr;  // not owned
    DeviseCode mCompteDevise = 0;
    short mCompteDeviseID = 0;
    ORVUserCalculTVAPrefs mPrefs;
    bool mDOM = false;
    bool mHoldRedraw = false;
    long mPreloadDay = 0;          // the day the lines were last loaded on
    std::vector<Loaded> mComptes;  // the loaded accounts
};
