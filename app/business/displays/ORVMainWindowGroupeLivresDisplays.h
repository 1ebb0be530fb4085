#pragma once
// The receipts book (display 3900) and the purchases book (3901) of a
// micro-entrepreneur's group in the main window: the book's preview under
// the preview strip. Each runs its book's assistant as it is made and again
// from the settings button; an OK keeps the settings in the book and in the
// group (one record for both books), opens the accounts the choice reads
// and rebuilds the preview. A Cancel changes nothing.

#include "app/business/displays/ORVMainWindowGroupePrintPreviewDisplay.h"
#include "app/business/microenterprise/ORVUserLivres.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "app/records/ORVComptaRecords.h"
#include "framework/dialogs/CPDialogOwner.h"

class ORVMainWindowRegistry;

inline constexpr short kORVLivreRecettesDisplay = kORVGroupeLivreRecettesDisplay;
inline constexpr short kORVLivreAchatsDisplay = kORVGroupeLivreDepensesDisplay;

class ORVLivreAssistantRelay;

// What the two books share; Livre is the book.
template <class Livre>
class ORVMainWindowGroupeLivreDisplay_T : public ORVMainWindowGroupePrintPreviewDisplay_T<Livre>,
                                          public CPDialogOwner_T<ORVLivreComptesInfos> {
public:
    // An assistant still open is told no one when it ends.
    ~ORVMainWindowGroupeLivreDisplay_T() override;

    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // Opens the book's assistant over the group's kept settings (dialog 1);
    // nothing while one is open.
    void DisplaySetupAssistant() override;
    // With OK: the settings into the book and the group, the accounts of
    // the choice opened (1 the Pro accounts, 2 every member, without their
    // windows), the preview rebuilt. Without: nothing.
    void DialogClosed(long dialogID, ORVLivreComptesInfos& infos, bool ok) override;

    ORVUserPreferences& GetGroup() const { return *this->preferences; }
    bool IsAssistantOpen() const { return mRelay != nullptr; }

protected:
    ORVMainWindowGroupeLivreDisplay_T(ORVMainWindow* window, short documentID, short displayID,
                                      CPContainerView* view, ORVUserPreferences* group, const CPString& title);
    // The strip, the preview, then the assistant; what the concrete
    // constructor runs.
    void BuildDisplay();
    // The book's own assistant, told to `owner`.
    virtual void OpenAssistant(CPDialogOwner_T<ORVLivreComptesInfos>& owner) = 0;

private:
    friend class ORVLivreAssistantRelay;
    ORVLivreAssistantRelay* mRelay = nullptr;  // deletes itself when its assistant ends
};

class ORVMainWindowGroupeLivreRecettesDisplay final
    : public ORVMainWindowGroupeLivreDisplay_T<ORVUserLivreRecettes> {
public:
    // Titled "Livre de recettes"; the assistant runs before this returns.
    ORVMainWindowGroupeLivreRecettesDisplay(ORVMainWindow* window, short documentID, short displayID,
                                            CPContainerView* view, ORVUserPreferences* group);

protected:
    void OpenAssistant(CPDialogOwner_T<ORVLivreComptesInfos>& owner) override;
};

class ORVMainWindowGroupeLivreAchatsDisplay final : public ORVMainWindowGroupeLivreDisplay_T<ORVUserLivreAchats> {
public:
    // Titled "Livre de dépenses"; the assistant runs before this returns.
    ORVMainWindowGroupeLivreAchatsDisplay(ORVMainWindow* window, short documentID, short displayID,
                                          CPContainerView* view, ORVUserPreferences* group);

protected:
    void OpenAssistant(CPDialogOwner_T<ORVLivreComptesInfos>& owner) override;
};

// Makes both for their display ids over the window's group.
void ORVRegisterGroupeLivresDisplays(ORVMainWindowRegistry& registry);
