#pragma once
// The one-panel assistants that exchange a group's chart of accounts with
// the accountant's software, opened by the chart-of-accounts window.
//
// Import: the layout and options, then the file; past "Suite" the
// assistant closes, keeps the options in the group, reads the whole file
// (the columns first for "Texte PC") and only then merges it into the
// group (ORVPlanComptableImport.h). A refused header or a damaged line is
// shown and the group is left as it was.
//
// Export: the layout; past "Suite" the assistant closes, keeps the layout
// in the group, asks for the columns ("Texte PC") and the file, and writes
// the third parties, VAT rates, the accounts taking part in the chart
// (their bank account's number, their file's name) and the categories, one
// account a row. The file is written whole: an existing one is replaced
// only once every row is written, and a cancelled choice leaves it as it
// was.

#include "app/records/ORVComptaRecords.h"
#include "framework/forms/CPAssistantForm.h"
#include "framework/persistence/CPFileUtils.h"

class ORVUserPreferences;

class ORVComptaImportPlanComptableAssistantForm : public CPAssistantForm {
public:
    // Titled "Import comptable..."; works on a copy of `infos`; starts, modal.
    ORVComptaImportPlanComptableAssistantForm(ORVUserPreferences* preferences, const ORVImportComptableInfos& infos,
                                              CPPlateformWindowOwnerSupervisor& supervisor);

    CPFormView* GetPanel(short id) override;
    // The one panel's "Suite" ends the assistant.
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;
    // Quits, then (finished) imports.
    void DoQuit(bool finished) override;

    ORVImportComptableInfos& GetInfos() { return mInfos; }

private:
    ORVUserPreferences* mPreferences;  // not owned
    ORVImportComptableInfos mInfos;
    CPFileSpec mImportFile;
};

class ORVComptaImportPlanComptableAssistantPanel : public CPAssistantFormPanel {
public:
    ORVComptaImportPlanComptableAssistantPanel(ORVUserPreferences* preferences, CPAssistantForm* assistant,
                                               ORVImportComptableInfos* infos, CPFileSpec* importFile);
    // "Suite" takes the layout and options, then asks for the file; a
    // cancelled choice stays on the panel.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetFormatButton(CPPlanComptableFormat format) const;
    CPAssistantFormCheckBox* GetUpdateBox() const { return mUpdate; }
    CPAssistantFormCheckBox* GetCreateTvaBox() const { return mCreateTva; }

private:
    ORVUserPreferences* mPreferences;  // not owned
    ORVImportComptableInfos* mInfos;   // the assistant's
    CPFileSpec* mImportFile;           // the assistant's
    CPAssistantFormStaticText* mIntro;  // items of the panel
    CPAssistantFormStaticText* mFormatText;
    CPAssistantFormRadioBtn* mCielMac;
    CPAssistantFormRadioBtn* mEBP;
    CPAssistantFormRadioBtn* mCEGI;
    CPAssistantFormRadioBtn* mTextePC;
    CPAssistantFormStaticText* mOptionsText;
    CPAssistantFormCheckBox* mUpdate;
    CPAssistantFormCheckBox* mCreateTva;
    CPAssistantFormStaticText* mContinueText;
};

class ORVComptaExportPlanComptableAssistantForm : public CPAssistantForm {
public:
    // Titled "Export du plan comptable"; works on a copy of `infos`; starts,
    // modal.
    ORVComptaExportPlanComptableAssistantForm(ORVUserPreferences* preferences, const ORVExportComptableInfos& infos,
                                              CPPlateformWindowOwnerSupervisor& supervisor);

    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;
    // Quits, then (finished) exports.
    void DoQuit(bool finished) override;

    ORVExportComptableInfos& GetInfos() { return mInfos; }

private:
    ORVUserPreferences* mPreferences;  // not owned
    ORVExportComptableInfos mInfos;
};

class ORVComptaExportPlanComptableAssistantPanel : public CPAssistantFormPanel {
public:
    ORVComptaExportPlanComptableAssistantPanel(ORVUserPreferences* preferences, CPAssistantForm* assistant,
                                               ORVExportComptableInfos* infos);
    // "Suite" takes the layout.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetFormatButton(CPPlanComptableFormat format) const;

private:
    ORVUserPreferences* mPreferences;   // not owned
    ORVExportComptableInfos* mInfos;    // the assistant's
    CPAssistantFormStaticText* mFormatText;  // items of the panel
    CPAssistantFormRadioBtn* mCielMac;
    CPAssistantFormRadioBtn* mEBP;
    CPAssistantFormRadioBtn* mCEGI;
    CPAssistantFormRadioBtn* mCoala;
    CPAssistantFormRadioBtn* mTextePC;
    CPAssistantFormStaticText* mContinueText;
};

// Open the assistants over the group's kept settings; each deletes itself
// when it ends.
void ORVDisplayComptaImportPlanComptableAssistantForm(ORVUserPreferences& group,
                                                      CPPlateformWindowOwnerSupervisor& supervisor);
void ORVDisplayComptaExportPlanComptableAssistantForm(ORVUserPreferences& group,
                                                      CPPlateformWindowOwnerSupervisor& supervisor);
