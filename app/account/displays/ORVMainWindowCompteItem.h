#pragma once
// An account's entries in the displays column of a main window: the
// headings "Suivi de trésorerie", "Analyse" and "Paramètres du compte" with
// the account's displays under them, the outline's expansion kept in the
// account, and the choice of the display shown first.

#include "app/account/document/ORVCompteRoom.h"
#include "app/mainwindow/ORVMainWindowItems.h"

class ORVCompte;

class ORVMainWindowCompteItem : public ORVMainWindowDocumentItem, private ORVCompteLaterWriter {
public:
    // The account's preferences array of the outline's expansion.
    static constexpr short kOutlineStateID = 10039;

    // Listens to the application object, which tells when the account closes.
    ORVMainWindowCompteItem(ORVMainWindow& window, ORVMainWindowDisplayView& displays, ORVCompte* account);
    ~ORVMainWindowCompteItem() override;

    // Adds the rows the account's type allows ("Filtres" last under
    // "Analyse": the base sheet and the account's filter sheets, or the
    // filters display alone while it has none), expands them as the account
    // saved them (else all, the settings as the window last left them) and,
    // when asked, shows the display matching the one the window was on.
    void Install(bool selectDisplay, short previousDocumentID, short previousDisplayID) override;
    // Saves the expansion in the account, then removes the rows.
    void Uninstall() override;
    // 2201: rebuilds the filter sheets' rows when "Analyse" holds them;
    // then selects the entry `selectID` (0: none).
    void RefreshSubDisplayList(short displayID, short selectID) override;
    // The account closing ('CONT' 7) is forgotten.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    ORVCompte* GetCompte() const { return mCompte; }
    // The account display shown for a display the window was on before.
    static short FirstDisplay(short previousDocumentID, short previousDisplayID);

private:
    // While installed, the expansion Uninstall saves in the account.
    void AddLaterRecords(std::vector<ResourceWrite>& records) override;
    void RefreshFilters(short selectID);
    void AddFilters();
    // The filters' row at `index` under "Analyse", expanded when asked.
    void InsertFilters(long index, bool expand);

    ORVCompte* mCompte;
    long mFirstSpace = 0;
    long mCompteGroup = 0;
    long mSecondSpace = 0;
    long mAnalyseGroup = 0;
    long mFiltersEntry = 0;
    long mThirdSpace = 0;
    long mSettingsGroup = 0;
};
