#pragma once
// The assistant step where the user gives the accounting period, the four
// journal codes and the customer and supplier account numbers: one panel a
// hosting assistant (the group's entries export, the journals, the general
// ledger, the trial balance), and the account export's own, which adds the
// bank account; the group's export adds the internal-transfers account.
// Each edits the settings its assistant owns and writes into
// them only when the forward button is pressed.
//
// A date is checked when the user leaves its field: a readable one is
// written back in the standard format, an unreadable one is named in an
// alert and its text selected. The forward button is allowed while both
// dates are set; a forward press with a date empty or unreadable shows the
// alert and stays on the panel (no export over every day since 1904).

#include "framework/forms/CPAssistantForm.h"

class ORVCompte;
class ORVCompteList;
class ORVUserPreferences;
struct CPComptaCompte;
struct ORVExportComptableInfos;

// The texts and the placements in which the members differ.
struct ORVComptaInfosLayout {
    short list;  // the string list of the texts
    short title, comment, commentHeight;
    // Entries of rows 1, 2, 4, 6, 7, 9, 11, 13, 15, 16 and 18.
    short texts[11];
    short row1Offset, row2Width, row4Width, row6Offset, row11Width, row13Width, row15Offset;
};

// The body the family shares.
class ORVComptaInfosPanel : public CPAssistantFormPanel {
public:
    // The nineteen rows; the account's member adds its bank rows itself.
    ORVComptaInfosPanel(CPAssistantForm* assistant, ORVExportComptableInfos* infos, const ORVComptaInfosLayout& layout);

    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormDateEditText* GetFromField() const { return mFrom; }
    CPAssistantFormDateEditText* GetUptoField() const { return mUpto; }
    CPAssistantFormEditText* GetJournalAchatField() const { return mJournalAchat; }
    CPAssistantFormEditText* GetJournalVenteField() const { return mJournalVente; }
    CPAssistantFormEditText* GetJournalBanqueField() const { return mJournalANBanque; }
    CPAssistantFormEditText* GetJournalODField() const { return mJournalOD; }
    CPAssistantFormEditText* GetClientField() const { return mClient; }
    CPAssistantFormEditText* GetFournisseurField() const { return mFournisseur; }

protected:
    // The members' own fields, stored after the shared ones.
    virtual void StoreMore() {}

    ORVExportComptableInfos* mInfos;  // the assistant's

private:
    // Checks the date field the user left; false when it is unreadable
    // (after the alert).
    bool CheckLeftDate(CPAssistantFormDateEditText* field);

    CPAssistantFormDateEditText* mFrom;  // items of the panel
    CPAssistantFormDateEditText* mUpto;
    CPAssistantFormEditText* mJournalAchat;
    CPAssistantFormEditText* mJournalVente;
    CPAssistantFormEditText* mJournalANBanque;
    CPAssistantFormEditText* mJournalOD;
    CPAssistantFormEditText* mClient;
    CPAssistantFormEditText* mFournisseur;
    CPFormViewItem* mLastItem = nullptr;  // the item of the previous event
};

// The group's entries export, its panel 2 (list 646): the shared rows, then
// the internal-transfers account's number (`virements`, the assistant's).
class ORVUserExportEcrituresComptablesInfosPanel : public ORVComptaInfosPanel {
public:
    ORVUserExportEcrituresComptablesInfosPanel(ORVUserPreferences* preferences, CPAssistantForm* assistant,
                                               ORVExportComptableInfos* infos, CPComptaCompte* virements);

    CPAssistantFormEditText* GetVirementsField() const { return mVirementsField; }

protected:
    void StoreMore() override;

private:
    ORVUserPreferences* mPreferences;  // not owned, not used
    CPComptaCompte* mVirements;
    CPAssistantFormEditText* mVirementsField;
};

// The journals, the general ledger and the trial balance, each its
// assistant's panel 1 (lists 647, 648, 649).
class ORVUserJournauxComptablesInfosPanel : public ORVComptaInfosPanel {
public:
    ORVUserJournauxComptablesInfosPanel(ORVUserPreferences* preferences, CPAssistantForm* assistant,
                                        ORVExportComptableInfos* infos);

private:
    ORVUserPreferences* mPreferences;
};

class ORVUserGrandLivreInfosPanel : public ORVComptaInfosPanel {
public:
    ORVUserGrandLivreInfosPanel(ORVUserPreferences* preferences, CPAssistantForm* assistant,
                                ORVExportComptableInfos* infos);

private:
    ORVUserPreferences* mPreferences;
};

class ORVUserBalanceInfosPanel : public ORVComptaInfosPanel {
public:
    ORVUserBalanceInfosPanel(ORVUserPreferences* preferences, CPAssistantForm* assistant,
                             ORVExportComptableInfos* infos);

private:
    ORVUserPreferences* mPreferences;
};

// The account's entries export, its panel 2: the export member's rows,
// then "Banque" and the bank account's number, then for an account of a
// group the group's internal-transfers account (`virements`, the
// assistant's; null without a group, and no row).
class ORVCompteExportEcrituresComptablesInfosPanel : public ORVComptaInfosPanel {
public:
    ORVCompteExportEcrituresComptablesInfosPanel(ORVCompte* compte, ORVCompteList* compteList,
                                                 CPAssistantForm* assistant, ORVExportComptableInfos* infos,
                                                 CPComptaCompte* virements);

    CPAssistantFormEditText* GetBanqueField() const { return mBanque; }
    CPAssistantFormEditText* GetVirementsField() const { return mVirementsField; }

protected:
    void StoreMore() override;

private:
    ORVCompte* mCompte;          // not owned
    ORVCompteList* mCompteList;  // not owned
    CPAssistantFormEditText* mBanque;
    CPComptaCompte* mVirements;
    CPAssistantFormEditText* mVirementsField = nullptr;
};
