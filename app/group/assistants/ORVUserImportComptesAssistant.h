#pragma once
// The accounts import assistant: a new folder holding a new account group
// made from the QIF files of one folder or from one XMD exchange file.
// Four steps: the format, the QIF or the XMD file, and the place of the
// folder. When it ends with "Suite" the container makes the group there
// and imports the files.
//
// The framework deletes the form before DoQuit acts on what was chosen, so
// the choices live in class statics, kept for the whole run: the format
// chosen last is offered first at the next opening, the folder name is
// emptied at each opening.

#include "app/group/assistants/ORVUserAssistantLocation.h"
#include "framework/forms/CPAssistantForm.h"
#include "framework/persistence/CPFileUtils.h"

#include <cstdint>
#include <memory>

class ORVUserImportComptesAssistantForm : public CPAssistantForm {
public:
    static constexpr short kWelcomePanel = 1;
    static constexpr short kQIFPanel = 2;
    static constexpr short kXMDPanel = 3;
    static constexpr short kGroupPanel = 4;
    static constexpr std::int32_t kQIFFormat = 1;
    static constexpr std::int32_t kXMDFormat = 2;

    // Titled 423/1; empties the folder name and starts, modal.
    explicit ORVUserImportComptesAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor);

    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;
    // With `finished`, the container imports the chosen file into a new
    // group at sGroupFileSpec, once the form is gone.
    void DoQuit(bool finished) override;

    static std::int32_t sImportFileFormat;
    static bool sDefaultFolder;
    static CPFileSpec sImportFileSpec;
    static unsigned char sGroupName[256];
    static CPFileSpec sGroupFileSpec;

    // For tests: the statics as at start-up.
    static void ResetStaticsForTesting();
};

class ORVUserImportComptesAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ORVUserImportComptesAssistantWelcomePanel(ORVUserImportComptesAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetQIFButton() const { return mQIF; }
    CPAssistantFormRadioBtn* GetXMDButton() const { return mXMD; }

private:
    CPAssistantFormRadioBtn* mQIF;  // items of the panel
    CPAssistantFormRadioBtn* mXMD;
};

// "Suite" asks for the file, which must end with the panel's ending.
class ORVUserImportComptesAssistantFilePanel : public CPAssistantFormPanel {
public:
    ORVUserImportComptesAssistantFilePanel(ORVUserImportComptesAssistantForm* form, short commentHeight, short title,
                                           short comment, const char* ending, short wrongEnding);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

private:
    // The chosen file into sImportFileSpec; false (the panel stays) when
    // the user cancels or the name has another ending (an alert says so).
    bool ChooseFile();

    const char* mEnding;
    short mWrongEnding;
};

class ORVUserImportComptesAssistantImportQIFPanel : public ORVUserImportComptesAssistantFilePanel {
public:
    explicit ORVUserImportComptesAssistantImportQIFPanel(ORVUserImportComptesAssistantForm* form);
};

class ORVUserImportComptesAssistantImportXMDPanel : public ORVUserImportComptesAssistantFilePanel {
public:
    explicit ORVUserImportComptesAssistantImportXMDPanel(ORVUserImportComptesAssistantForm* form);
};

// Where the folder goes (the shared location panel).
class ORVUserImportComptesAssistantGroupPanel : public CPAssistantFormPanel {
public:
    explicit ORVUserImportComptesAssistantGroupPanel(ORVUserImportComptesAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    ORVUserAssistantLocation& GetLocation() { return *mLocation; }

private:
    std::unique_ptr<ORVUserAssistantLocation> mLocation;
};

// Opens the assistant; it deletes itself when it ends.
void ORVDisplayUserImportComptesAssistant(CPPlateformWindowOwnerSupervisor& supervisor);
