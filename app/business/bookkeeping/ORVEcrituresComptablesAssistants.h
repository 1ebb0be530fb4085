#pragma once
// The accounting-entries export assistants: the account's, opened by the
// register's "Export comptable…", and the group's, which exports every
// member account taking part in the professional module. Each shows what to
// export and the format, then the period and accounts; past its last step
// it closes, asks for the file (the columns first for the two text
// formats) and makes the lines account by account.
//
// An anomaly met in any account writes no file and says so ("Aucun fichier
// n'a été écrit : …"), offering to save the report; when the only
// anomalies come from operations of the period that are not reconciled, it
// names the earliest and says that reconciling them, or leaving the bank
// journal out, lets the file be written. A writer's or the file's error
// writes no file either and says so. Otherwise the file is written whole
// (nothing of an existing file changes until every line is written); an
// export without any line says so (and names the period after it when that
// one holds the accounts' operations and the period none), and a report of
// what the export completed on its own (a category booked on the default
// account, a line labelled) is offered.
// Only a file of lines written, its report not saved, is followed by the
// question to lock the accounts up to the period's end, worded for the
// accounts it locks. The report is saved as a text file of the desktop's.

#include "app/records/ORVComptaRecords.h"
#include "framework/forms/CPAssistantForm.h"

class ORVCompte;
class ORVCompteList;
class ORVUserPreferences;

// The format codes of the two menus, in menu order; 0 stands for the
// group menu's separator.
inline constexpr CPExportComptaFormat kORVCompteFormatMenu[] = {8, 11, 5, 6, 7, 1, 2, 3, 14, 15, 12, 4, 13, 10, 16, 17};
inline constexpr CPExportComptaFormat kORVUserFormatMenu[] = {8, 11, 5, 6, 1, 2, 14, 15, 12, 4, 13, 10, 16, 17, 0, 18, 19};

// The menu item (from 1) of a format code; 1 ("CCMX Winner") for a code the
// menu does not offer.
short ORVFormatMenuItem(bool group, CPExportComptaFormat format);
// The code of a menu item; 0 for the separator or an item out of range.
CPExportComptaFormat ORVFormatMenuCode(bool group, short item);

class ORVCompteExportEcrituresComptablesAssistantForm : public CPAssistantForm {
public:
    // Titled "Export comptable..."; works on a copy of `infos` and of the
    // group's internal-transfers account; starts, modal.
    ORVCompteExportEcrituresComptablesAssistantForm(ORVCompteList& compteList, const ORVExportComptableInfos& infos,
                                                    CPPlateformWindowOwnerSupervisor& supervisor);

    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;
    // Copies what the export needs, quits, then (finished) exports.
    void DoQuit(bool finished) override;

    ORVExportComptableInfos& GetInfos() { return mInfos; }

private:
    ORVCompte* mCompte;          // not owned
    ORVCompteList* mCompteList;  // not owned
    ORVExportComptableInfos mInfos;
    ORVUserPreferences* mGroup;            // the account's, or null; not owned
    ORVVirementsInternesInfos mVirements;  // the group's, or the default
    ORVVirementsInternesInfos mVirementsRead;
};

class ORVUserExportEcrituresComptablesAssistantForm : public CPAssistantForm {
public:
    // Reads the group's stored settings (with its internal-transfers
    // account) and checks them; starts, modal. Past its last step the
    // settings are stored in the group before any file is chosen, as the
    // account's assistant stores its own.
    ORVUserExportEcrituresComptablesAssistantForm(ORVUserPreferences* preferences,
                                                  CPPlateformWindowOwnerSupervisor& supervisor);

    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;
    void DoQuit(bool finished) override;

    ORVExportComptableInfos& GetInfos() { return mInfos; }

    // The members the export takes by `whichComptes`: 0 and 2 every member,
    // 1 those taking part in the professional module, any other none.
    static short GetNbOfComptes(ORVUserPreferences& preferences, ORVExportComptableInfos& infos);
    // The n-th of them, when it is open.
    static bool GetNthCompte(ORVUserPreferences& preferences, ORVExportComptableInfos& infos, short n,
                             ORVCompte** compte);

private:
    ORVUserPreferences* mPreferences;  // not owned
    ORVExportComptableInfos mInfos;
    ORVVirementsInternesInfos mVirements;  // the group's, or the default
    ORVVirementsInternesInfos mVirementsRead;
};

// What to export and the format.
class ORVCompteExportEcrituresComptablesStartPanel : public CPAssistantFormPanel {
public:
    ORVCompteExportEcrituresComptablesStartPanel(ORVCompte* compte, ORVCompteList* compteList,
                                                 CPAssistantForm* assistant, ORVExportComptableInfos* infos);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormCheckBox* GetAchatVenteBox() const { return mAchatVente; }
    CPAssistantFormCheckBox* GetBanqueBox() const { return mBanque; }
    CPAssistantFormPopUp* GetFormatPopUp() const { return mFormat; }

private:
    ORVCompte* mCompte;          // not owned
    ORVCompteList* mCompteList;  // not owned
    ORVExportComptableInfos* mInfos;
    CPAssistantFormCheckBox* mAchatVente;  // items of the panel
    CPAssistantFormCheckBox* mBanque;
    CPAssistantFormPopUp* mFormat;
};

class ORVUserExportEcrituresComptablesStartPanel : public CPAssistantFormPanel {
public:
    ORVUserExportEcrituresComptablesStartPanel(ORVUserPreferences* preferences, CPAssistantForm* assistant,
                                               ORVExportComptableInfos* infos);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormCheckBox* GetAchatVenteBox() const { return mAchatVente; }
    CPAssistantFormCheckBox* GetBanqueBox() const { return mBanque; }
    CPAssistantFormPopUp* GetFormatPopUp() const { return mFormat; }

private:
    ORVUserPreferences* mPreferences;  // not owned
    ORVExportComptableInfos* mInfos;
    CPAssistantFormCheckBox* mAchatVente;
    CPAssistantFormCheckBox* mBanque;
    CPAssistantFormPopUp* mFormat;
};

// Open the assistants; each deletes itself when it ends.
void ORVDisplayCompteEcrituresComptablesAssistantForm(ORVCompteList& compteList,
                                                      CPPlateformWindowOwnerSupervisor& supervisor);
void ORVDisplayUserEcrituresComptablesAssistantForm(ORVUserPreferences& group,
                                                    CPPlateformWindowOwnerSupervisor& supervisor);
