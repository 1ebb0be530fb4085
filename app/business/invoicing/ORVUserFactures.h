#pragma once
// The invoices module of the account group: the model behind the invoices
// window. It keeps the list of the group's quotes, delivery notes and
// invoices that the window shows (the displayed lines, document lines and
// group lines), ordered by two sort keys, with running totals of the
// documents shown. It builds the list from the group's invoice store
// (every document, a selection, a quick search or a detail filter another
// window asks for), keeps its copy of the group's invoicing settings, saves
// the list with the group (preference record 1060, through the group totals
// engine) and lets the views walk the documents shown.
//
// The list view follows the displayed lines one for one, so every walk
// here reads the displayed lines: the module works the same before any
// view exists. Every rebuild batches the lines' broadcasts, so that the
// list view redraws once.

#include <memory>
#include <vector>

#include "app/business/invoicing/ORVFacturesLineArray.h"
#include "app/business/invoicing/ORVFacturesPageInfos.h"
#include "app/business/invoicing/ORVUserFactureMailVarProvider.h"
#include "app/business/invoicing/ORVUserFacturesOrder.h"
#include "app/group/business/ORVFacturesSelMask.h"
#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVPeriodUtils.h"
#include "app/records/ORVProPrefs.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/drawing/CPPrint.h"
#include "framework/persistence/CPEncodableArray.h"

class ORVUserTotaux;
class CPFileSpec;
class CPFormattedStream;
class CPImExStructure;
class CPListView;
class CPMenu;
class CPMenuControlController;
class CPResourceSet;
class CPStream;
class ORVUserFacturesBottomView;
class ORVUserFacturesDisplayView;
class ORVUserFacturesHeader;
class ORVUserFacturesHeaderView;
class ORVUserFacturesTopView;
class ORVCompte;
struct ORVFactureDialogAction;
class ORVUserDataAction;
struct ORVSendMailDestinataire;
struct ORVSendMailEnclosure;
struct Operation;

inline constexpr ModuleGlobal kORVUserFacturesModule = 19;
inline constexpr short kORVUserFacturesPrintFormat = 1027;
// The group's 'PREF' record of the saved list, "Sélection des factures".
inline constexpr short kORVFacturesListContentPref = 1060;
// The longest quick-search text; a longer one is cut.
inline constexpr unsigned char kORVFacturesQuickSearchLength = 32;

// The module's own messages; the data of 1 to 3 is its settings record.
inline constexpr unsigned int kORVUserFacturesMessage = 'FACS';
enum ORVUserFacturesCode : unsigned int {
    kORVFacturesClassementChanged = 1,
    kORVFacturesDisplayChanged = 2,  // colour mode, text font or size
    kORVFacturesPrintChanged = 3,
    kORVFacturesSelectionChanged = 5,  // no data
};

// The invoice-list filter other windows ask for (ShowDetail). Years and
// months 0 are not set.
struct ORVFacturesDetail {
    // 0 every document, 1 those with a quote number, 2 delivery notes and
    // invoices with a delivery-note number, 3 invoices.
    EtatFacture etat = 0;
    bool fromDevis = false;  // invoices need a quote number
    bool unpaid = false;
    bool overdue = false;  // ignored with `unpaid`
    short article = 0;     // a line of that article
    short client = 0;
    bool byMonth = false;  // the booking month `mois` instead of the date by kind
    unsigned short firstYear = 0;
    unsigned short firstMonth = 0;
    unsigned short lastYear = 0;
    unsigned short lastMonth = 0;
};

class ORVUserFactures : public ORVUserModule {
public:
    static constexpr unsigned int kModuleType = 'eFac';
    // Shared by the invoice dialogs the module's actions open.
    static CPPrintFormat sPrintFormat;

    // Reads the group's invoicing settings and makes the column model; with
    // `mainModule`, becomes the group's invoices module (GetUserFactures),
    // which it leaves when it goes; its settings go back into the group as
    // it ends.
    ORVUserFactures(ORVUserPreferences& group, bool mainModule);
    // Writes nothing: the list, settings and layout are the module's ending.
    ~ORVUserFactures() override;
    // The list (record 1060), the settings when main, then the column
    // layout, each written to the group; the first failure reaches the
    // caller.
    void ModuleEnding() override;
    ORVUserFactures(const ORVUserFactures&) = delete;
    ORVUserFactures& operator=(const ORVUserFactures&) = delete;

    // Reads the saved list, initialises the module (which resets and loads
    // every document), checks the columns, scrolls the list to its end, follows the saved
    // selections and the third parties and fills the display's pull-downs.
    // Without `window`, the module's own window is named, placed and shown.
    virtual void IUserFactures(CPWindow* window);
    // No line, totals 0; held-back lines and group states stay.
    void Reset() override;
    // Rebuilds the displayed lines, then 'UMOD' 2.
    void Preload() override;
    unsigned int GetModuleType() const override { return kModuleType; }
    // 'Fact' at `position` (from 1): a new node of the document shown there,
    // the caller's; past the last document, and for other types, the base's
    // answer.
    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** model) override;
    // 'USER' 16 from anyone: the settings given replace the module's (their
    // first 263 bytes). 'CPTE' 20 and 21: the lines' broadcasts are held and
    // released. 'RSRC' from the saved selections or the third parties:
    // their pull-down is filled again. Then the base's reactions.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

    // The display currency, kept in the settings. Setting it always
    // announces it ('MODU' 1) and shows it in the currency pop-up.
    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override;
    // The currency at the pop-up's place (0 for none); the pop-up titled
    // with the currency's name and put on its place, a place the group does
    // not know leaving it where it is.
    virtual unsigned int GetMenuDevise();
    virtual void SetMenuDevise(unsigned int code);
    // The item chosen in the notes or enclosures pull-down, from 1 below
    // its title; 0 without one.
    virtual short GetNotesPopUpAction();
    virtual short GetEnclosuresPopUpAction();
    // The variable items of the saved-selections and customers pull-downs
    // (a separator, then one item a record, in the set's order, when there
    // is any record) and the check of the colours pull-down.
    virtual void SelectionsChanged();
    virtual void ClientsChanged();
    virtual void ColorChoiceChanged();

    // The toolbar's controls and menus belong to the display that shows the
    // module; none here.
    virtual CPMenuControlController* GetDeviseMenuControl() { return nullptr; }
    virtual CPMenuControlController* GetNotesPopUpMenuControl() { return nullptr; }
    virtual CPMenuControlController* GetEnclosuresPopUpMenuControl() { return nullptr; }
    virtual CPMenuControlController* GetSelectionsMenuControl() { return nullptr; }
    virtual CPMenu* GetSelectionsMenu() { return nullptr; }
    virtual CPMenuControlController* GetColorsMenuControl() { return nullptr; }
    virtual CPMenu* GetColorsMenu() { return nullptr; }
    virtual CPMenuControlController* GetClientsMenuControl() { return nullptr; }
    virtual CPMenu* GetClientsMenu() { return nullptr; }

    // Following the store: the document's line (found among the displayed
    // lines only) and the totals kept in step, the line selected, then the
    // base's announcement ('UMOD' 3, 4, 5). A document already shown gets
    // no second line; a changed one goes to the place its new values give.
    void AddFacture(unsigned int id, Facture& facture) override;
    void ModifyFacture(unsigned int id, Facture& before, Facture& after) override;
    void DeleteFacture(unsigned int id, Facture& facture) override;

    // Booking. The member account of id `compte`, opened when `open` is set
    // and it is not (`ask`: the user may locate a missing file); false when
    // the id, the file or the opening fails.
    virtual bool FindFactureCompte(short compte, bool open, bool ask, ORVCompte** account);
    // The account's operation of data id `operation`, with its position.
    virtual bool FindFactureOperation(ORVCompte* account, long operation, Operation* op, unsigned int* index);
    // Carries out what the invoice dialog asked (`record`) for `facture`:
    // updates or removes the operation of a booked document that changed,
    // books the document or its payment, renames or deletes the document
    // files whose numbers changed, and logs the document in the customer's
    // history. Only `facture` changes (its account, operation, balance and
    // paid flag); the caller stores it. A reconciled operation is never
    // changed nor deleted. Each booking is whole or absent; an account that
    // refuses one throws, `facture` then telling what was booked before.
    virtual void HandleFactureAction(ORVFactureDialogAction& record, Facture& facture, bool isNew);
    // The web shop's new orders imported as invoices of this module, their
    // payments booked (command 6134); the group keeps the next order.
    virtual void DoUserDIVU();

    // The window's commands (ORVUserFacturesCommands.cpp), from menus 6100
    // and 6101, the File and group menus, the toolbar and the keys. Those
    // on the selected documents are enabled while a line is selected and
    // post their undoable action (ORVUserFacturesActions.h) to the
    // module's action handler: 15 delete (asked first), 6100 new, 6101
    // edit, 6102 duplicate, 6115 hide (the rest with the Option key), 6133
    // divide (exactly one line selected), 6135 book, 6150 to 6154 the
    // attached file, 6155 to 6157 the note; 13 copy, 14 paste (with text
    // on the clipboard), 500 import, 501 export. 12 is never enabled; 2023
    // is checked while the module's window is in front. Commands the
    // module does not know go to the module base.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    // Return or Enter: a new document with the Command key, the selection
    // edited without; Backspace and Delete delete the selection; each only
    // when its command is enabled. True for these keys, false for any other.
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    virtual void DoUserAddFacture();
    virtual void DoUserEdit();
    virtual void DoUserDuplicate();
    virtual void DoUserDivide();
    virtual void DoUserGenerateOperation();
    virtual void DoUserHide();
    virtual void DoUserDelete();
    virtual void DoUserShowNote();
    virtual void DoUserRemoveNote();
    virtual void DoUserSetEnclosure();
    virtual void DoUserShowEnclosure();
    virtual void DoUserOpenEnclosure();
    virtual void DoUserRemoveEnclosure();
    // The notes pull-down's choice: 1 show, 2 remove; the enclosures
    // pull-down's: 1 set, 2 show, 3 open, 4 remove.
    virtual void DoUserNoteAction();
    virtual void DoUserEnclosureAction();
    // One entry (an invoice id) a selected document line, in line order,
    // for the actions to record what they act on.
    void SelectionToUserAction(ORVUserDataAction& action);

    virtual void DoUserSelectAll();
    // Edits a copy of the find criteria in the selection dialog
    // ("Atteindre...") and, confirmed, finds the first document they keep;
    // the next one after the first selected line.
    virtual void DoUserFind();
    virtual void DoUserFindNext();
    // The show commands: each a fresh selection with only its criteria set.
    // All documents (6113), the "Montrer..." dialog (6114), one kind (6127,
    // 6131, 6132), quotes in one state (6128 to 6130), the unpaid invoices
    // (6121), those due yesterday or before (6122), with `byRelances` only
    // those with reminders, or without (6123, 6124), one customer's
    // documents.
    virtual void DoUserShowAll();
    virtual void DoUserShow();
    virtual void DoUserShow(EtatFacture kind);
    virtual void DoUserShow(short customer);
    virtual void DoUserShowDevis(EtatDevis state);
    virtual void DoUserShowNonSoldee();
    virtual void DoUserShowARelancer(bool byRelances, bool withRelances);
    // The toolbar's pull-downs, by the item chosen (from 1): the saved
    // selections after the fixed items (6158), the colour modes (6159),
    // the customers after "Tout" (6160). An item past the records does
    // nothing.
    virtual void DoUserSelectionsPopUp();
    virtual void DoUserColorsPopUp();
    virtual void DoUserClientsPopUp();
    // The group settings; no command of the window opens them.
    virtual void DoUserPreferences();

    // Documents as tab-separated text (ORVUserFacturesExport.cpp): command
    // 13 copies the selected documents (the Option key asks for the
    // columns), 501 exports every document listed to a text file. The
    // selection's records, in display order, group lines skipped, each
    // document followed by its lines when the columns hold "Nombre lignes";
    // no column names.
    virtual void DoUserCopySelection();
    virtual void DoEventCopySelection(const CPImExStructure& columns);
    virtual void SelectionToStream(const CPImExStructure& columns, CPFormattedStream& stream);
    virtual void DoUserExport();
    // The column names when the columns ask for them, then every listed
    // document. Without columns, the 61 properties with their names.
    virtual void DoEventExportText(const CPImExStructure& columns, const CPFileSpec& file);
    virtual void DoEventExportText(const CPImExStructure& columns, CPFormattedStream& stream);
    virtual void DoEventExportText(const CPFileSpec& file);
    virtual void DoEventExportText(CPFormattedStream& stream);
    // Documents read from such text, each an undoable action
    // (ORVUserFacturesImport.h): 14 pastes the clipboard's, 500 imports a
    // text file the user chooses. The synced-folder export is offered to
    // callers; no command of the window posts it.
    virtual void DoUserPasteFactures();
    virtual void DoUserImport();
    virtual bool DoUserImport(CPFileSpec& file);
    virtual bool DoUserExportToDropBoxFactures();

    // The list view that follows the displayed lines (not owned; null for
    // none). The view sets it when it is made and clears it when it goes.
    void SetListView(CPListView* view) { mListView = view; }
    CPListView* GetListView() const { return mListView; }
    // The column model, the module's own for its whole life.
    ORVUserFacturesHeader& GetHeader() const { return *mHeader; }
    // The other views of the window, each set by the view itself while it
    // lives (not owned; null for none).
    void SetTopView(ORVUserFacturesTopView* view) { mTopView = view; }
    ORVUserFacturesTopView* GetTopView() const { return mTopView; }
    void SetHeaderView(ORVUserFacturesHeaderView* view) { mHeaderView = view; }
    ORVUserFacturesHeaderView* GetHeaderView() const { return mHeaderView; }
    void SetDisplayView(ORVUserFacturesDisplayView* view) { mDisplayView = view; }
    ORVUserFacturesDisplayView* GetDisplayView() const { return mDisplayView; }
    void SetBottomView(ORVUserFacturesBottomView* view) { mBottomView = view; }
    ORVUserFacturesBottomView* GetBottomView() const { return mBottomView; }
    ORVFacturesLineArray& GetLines() { return mLines; }
    const ORVFacturesLineArray& GetLines() const { return mLines; }
    const CPArray_T<FacturesDataItem>& GetHeldBackLines() const { return mHeldBack; }

    // The saved list. Record 1060 goes through the group totals, which
    // offer the lines read once to RestoreListContent. A damaged record is
    // logged and ignored: the list then starts with every document.
    virtual void LoadStream();
    virtual void SaveStream();
    // The displayed lines, groups expanded, into the group totals.
    virtual void SaveListContent();
    // The lines offered by the group totals, without the documents deleted
    // since, groups collapsed again; false, nothing changed, when none are
    // offered.
    virtual bool RestoreListContent();

    // Settings.
    virtual ORVUserFacturesPrefs& GetPrefs() { return mPrefs; }
    // Into the module's copy and the group ('USER' 16).
    virtual void SetPrefs(const ORVUserFacturesPrefs& prefs);
    // Stores the keys, re-sorts the lines, writes the settings, 'FACS' 1.
    virtual void SetClassement(ClassementFactures key1, bool ascending1, ClassementFactures key2, bool ascending2);
    virtual void GetClassement(ClassementFactures* key1, bool* ascending1, ClassementFactures* key2,
                               bool* ascending2) const;
    virtual void SetListDisplay(ColorMode mode);
    // The list's text font and size: the module's, and the column model's
    // font record, stored with the columns; 'FACS' 2. The size also sets
    // the list view's line height to size + 5.
    virtual void SetTextFont(unsigned short font);
    virtual void SetTextFont(const unsigned char* name);
    virtual void SetTextSize(unsigned short size);
    virtual unsigned short GetTextFont(bool) const { return mTextFont; }
    virtual unsigned short GetTextSize(bool) const { return mTextSize; }
    virtual void SetPrintParams(bool printRupture1, bool printRupture2, short printFont, short printSize);

    // Totals of the document lines shown: their count is returned.
    virtual long GetListTotal(double* totalHT, double* totalTTC, long* unpaidCount, double* unpaidBalance) const;
    // Of the lines selected in the list view (a group line counts with
    // zeros); 0 without a view.
    virtual long GetSelectionTotal(double* totalHT, double* totalTTC);
    virtual void ListContentChanged() {}
    // 'FACS' 5.
    virtual void SelectionChanged();
    virtual void UserSelectionChanged();

    // Lines, group lines included; SetFacturesNbr does nothing.
    virtual unsigned long GetFacturesNbr() const { return mLines.GetNumItems(); }
    virtual void SetFacturesNbr(unsigned long) {}
    // The document lines in display order (lines from 1), group lines
    // skipped; GetNextFacture starts after `*line`.
    virtual bool GetFirstFacture(FactureHeader* header, unsigned int* id, long* line) const;
    virtual bool GetNextFacture(FactureHeader* header, unsigned int* id, long* line) const;
    // 1-based; 0 or past the end throws CPException 7.
    void GetListItem(long index, FacturesDataItem* item) const;
    void SetListItem(long index, const FacturesDataItem& item);

    // Choosing the documents shown. ShowSelection() edits a copy of the
    // current selection in the selection dialog ("Montrer..."); the saved
    // selection `id` of the group, when it has one.
    virtual void ShowAll();
    virtual void ShowSelection();
    virtual void ShowSelection(const ORVFacturesSelMask& mask);
    virtual void ShowSelection(short id);
    // Copies the current selection; true when the show-all flag is clear.
    virtual bool GetSelection(ORVFacturesSelMask* mask) const;
    // An empty text shows all; otherwise its first 32 characters are
    // searched for in the whole store. The list view then takes the focus.
    virtual void SetQuickSearch(const unsigned char* text);
    virtual void ShowDetail(EtatFacture etat, bool fromDevis, bool unpaid, bool overdue, short article, short client,
                            bool byMonth, unsigned short firstYear, unsigned short firstMonth,
                            unsigned short lastYear, unsigned short lastMonth);
    // The document's line out of the list (its amounts subtracted) or back
    // in at its place; the store is not touched. Both end with the base's
    // store reaction, which announces the change.
    virtual void Show(unsigned int id);
    virtual void Hide(unsigned int id);

    // Finding a document line.
    virtual void Find(const ORVFacturesSelMask& mask);
    virtual bool FindDefined() const { return mFindDefined; }
    // Selects the first document line after line `line` (from 1) that the
    // find criteria keep; beeps, selection unchanged, when there is none.
    // The search never starts over from the top.
    virtual void FindNext(long line, bool);
    // Whether the document has its number of its kind (a quote's, a
    // delivery note's, an invoice's), and with `checkFile` whether the
    // group's folder of that kind holds its file too.
    virtual bool HasDocument(const FactureHeader& header, bool checkFile);
    // Text dropped on the list is imported with the 61 columns and no
    // column names; a dropped file is imported when it is of type 'TEXT'.
    virtual void DoUserDropText(CPStream& text);
    virtual void DoUserDropFile(CPFileSpec& file);

    // The document line of `id` (a group line does not count), 1-based.
    virtual bool FindFacture(unsigned int id, unsigned int* index) const;
    // Selects that line alone and scrolls to it.
    virtual bool ShowFacture(unsigned int id);

    // The groups of the list: a collapsed group's documents are held back
    // after a copy of its line. Without `remember` the line's flag and the
    // group states stay as they are. An index of 0 or past the end throws
    // CPException 7.
    virtual void ExpandGroup(unsigned int index, bool remember);
    virtual void CollapseGroup(unsigned int index, bool remember);
    const CPArray_T<ORVFacturesGroupPref>& GetGroupStates() const { return mGroupStates; }
    // Group lines on or off (the settings' flag); answers the flag as it
    // was. Asking for the state the flag already has changes nothing.
    virtual bool ShowGroups(bool show);
    // A group line before each run of documents that share the first sort
    // key's group value, collapsed as the group states remember; the held-
    // back lines start empty. Keys without groups add nothing.
    virtual void InsertGroups();
    // Every group expanded, then every group line out.
    virtual void RemoveGroups();
    // The group line of document `id` (1-based index), when shown.
    virtual bool FindGroup(unsigned int id, long* index) const;
    // The group's title by the first sort key; empty for a document line.
    virtual unsigned char* GetGroupTitle(const FacturesDataItem& item, unsigned char* title);
    static unsigned char* GetDateGroupTitle(ORVListGroupDateValue value, unsigned int date, unsigned char* title);
    // The sums of the group's documents, shown or held back; zeros for a
    // document line. An index of 0 or past the end throws CPException 7.
    virtual void GetGroupTotaux(unsigned int index, double* totalHT, double* totalTVA, double* totalTTC);

    // Printing the list as shown, groups included: pages down only, each
    // with the standard header and footer, the column titles, its lines
    // and a box of the totals from the first line to its last. With the
    // break flag of the first sort key (and then of the second), a page
    // also ends where the customer, deal, assignment, payment mode or month
    // the key sorts by changes. Every page takes at least one line.
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect pageRect) override;
    virtual void UpdatePrintInfos(Rect pageRect, FacturesPrintInfos* infos);
    virtual void PrintHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect pageRect,
                             const FacturesPrintInfos& infos);
    virtual void PrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect pageRect,
                             const FacturesPrintInfos& infos);
    // Page `n` (from 1); nothing past the last page.
    virtual void PrintListPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect pageRect, short n,
                               const FacturesPrintInfos& infos);
    virtual void PrintTotaux(CPPrintPage& page, CPGraphicEnv* env, Rect totals, const FacturesPageInfos& record);
    // The pages of the last pagination.
    const std::vector<FacturesPageInfos>& GetPages() const { return mPages; }

    // The list's order (negative when `a` comes first); `context` is a
    // FactureCompareData.
    static std::int64_t sCompareItems(const FacturesDataItem& a, const FacturesDataItem& b, unsigned int index,
                                      void* context);
    // Fills `lines` with the documents of the store that match the
    // quick-search text, at their places; answers their number.
    unsigned int QuickSearch(CPBroadcastArray_T<FacturesDataItem>& lines, FactureCompareData& context);

    // Whether a group line is expanded (byte 6 of its entry).
    static bool IsExpanded(const FacturesDataItem& item) { return item.unused[0] != 0; }
    static void SetExpanded(FacturesDataItem& item, bool expanded) { item.unused[0] = expanded ? 1 : 0; }

protected:
    FactureCompareData GetCompareData();
    // A document line at its sorted place with its amounts added, and the
    // document's lines out with its amounts subtracted; no 'UMOD'.
    void InsertFactureLine(unsigned int id, const FactureHeader& header);
    void RemoveFactureLines(unsigned int id, const FactureHeader& header);

private:
    void ZeroTotals();
    void AddToTotals(const FactureHeader& header, int sign);
    void SumTotals();
    void SumTotals(const std::vector<ORVUserFacturesOrder::Line>& sorted);
    // The rebuilds' steps.
    void BuildDetail(const FactureCompareData& context);
    void BuildAll(const FactureCompareData& context);
    void BuildSelection(const FactureCompareData& context);
    bool PassesDetail(const FactureHeader& header, unsigned int id);
    void RestoreGroups();
    void ExpandGroupsBeforeSave();
    void RememberGroup(unsigned int index, bool expanded);
    // Replaces the displayed lines by `sorted` (inside the caller's batch).
    void LoadLines(const std::vector<ORVUserFacturesOrder::Line>& sorted);
    void SelectRow(long row);
    ORVUserTotaux* Totaux() const;

    // The steps of HandleFactureAction.
    void HandleBookedFacture(const ORVFactureDialogAction& record, Facture& facture);
    void BookFacture(const ORVFactureDialogAction& record, Facture& facture);
    void HandleFactureFiles(const ORVFactureDialogAction& record, const Facture& facture);
    // Puts the set's records after the fixed items of `menu`.
    static void FillMenu(CPMenu* menu, CPResourceSet& set);

    bool mMainModule;
    bool mHoldingForAccount = false;  // 'CPTE' 20 began holding the lines
    ORVFacturesLineArray mLines{5};
    CPArray_T<FacturesDataItem> mHeldBack{5};
    CPEncodableArray_T<ORVFacturesGroupPref> mGroupStates{5};
    bool mShowAll = true;
    ORVFacturesSelMask mSelection;
    short mSelectionMode = 1;
    unsigned short mTextFont = 0;
    unsigned short mTextSize = 12;
    long mCount = 0;
    double mTotalHT = 0;
    double mTotalTTC = 0;
    long mUnpaidCount = 0;
    double mUnpaidBalance = 0;
    ORVFacturesSelMask mFindMask;
    bool mFindDefined = false;
    bool mQuickSearchPending = false;
    unsigned char mQuickSearch[kORVFacturesQuickSearchLength + 1] = {};
    ORVFacturesDetail mDetail;
    bool mDetailPending = false;
    bool mTotalsKnown = false;  // by the rebuild in progress
    CPListView* mListView = nullptr;  // not owned
    ORVUserFacturesTopView* mTopView = nullptr;          // not owned
    ORVUserFacturesHeaderView* mHeaderView = nullptr;    // not owned
    ORVUserFacturesDisplayView* mDisplayView = nullptr;  // not owned
    ORVUserFacturesBottomView* mBottomView = nullptr;    // not owned
    std::unique_ptr<ORVUserFacturesHeader> mHeader;
    ORVUserFacturesPrefs mPrefs;
    std::vector<FacturesPageInfos> mPages;

    // The document files, their mails and the reminder letters
    // (ORVUserFacturesDocuments.cpp, ORVUserFacturesMail.cpp).
public:
    // The files of the selected documents opened, or handed to their
    // application to be printed: kind 0 each document's own, 1 to 3 the
    // quote's, delivery note's or invoice's file (6105 to 6112). A document
    // to print that has no file yet is made first, from a model the user
    // picks; an opening makes nothing. One alert after the others when a
    // file was missing or could not be made.
    virtual void DoUserOpenPrintDoc(EtatFacture kind, bool print);
    // The documents folder (0) or that of a kind shown (6116 to 6119), the
    // reminders folder (6120).
    virtual void DoUserOpenDocFolder(EtatFacture kind);
    virtual void DoUserOpenRelancesFolder();
    // One reminder letter for each selected document, from a model of
    // reminders, counted and dated in the document (6125).
    virtual void DoUserRelancer();
    // The mail form on the customers of the selected documents, each with
    // its document's file (6126); stops with a message at the first
    // document without customer, address or file.
    virtual void DoUserSendByEmail();
    // The form's callback (`refcon` the module) and what it calls: one mail
    // a document, its variables filled from that document.
    static void sSendByEmail(void* refcon, const unsigned char* sender, const unsigned char* subject,
                             CPArray_T<ORVSendMailDestinataire>& recipients, Handle message,
                             std::vector<ORVSendMailEnclosure>& enclosures, const unsigned char* server, int port,
                             bool authentication, const unsigned char* login, const unsigned char* password,
                             bool copyToSender);
    void SendByEmail(const unsigned char* sender, const unsigned char* subject,
                     CPArray_T<ORVSendMailDestinataire>& recipients, Handle message,
                     std::vector<ORVSendMailEnclosure>& enclosures, const unsigned char* server, int port,
                     bool authentication, const unsigned char* login, const unsigned char* password,
                     bool copyToSender);
    // The documents being mailed, in the order of the form's recipients.
    const std::vector<FacturesDataItem>& GetMailedFactures() const { return mMailed; }
    // The document lines of the list view's selection in line order;
    // `lineCount` (may be null) counts the selected lines of every kind.
    std::vector<FacturesDataItem> GetSelectedFactures(unsigned int* lineCount);

private:
    std::vector<FacturesDataItem> mMailed;
    ORVUserFactureMailVarProvider mMailVariables{nullptr, nullptr};  // lists the names only
};
