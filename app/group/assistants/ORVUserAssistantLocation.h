#pragma once
// The last panel of the first-accounts and import assistants: where the
// new folder of accounts goes, either under the "Comptes professionnels"
// sub-folder of the user's Documents folder, by the name typed, or at a
// place chosen in a save panel.

#include "framework/forms/CPAssistantForm.h"
#include "framework/persistence/CPFileUtils.h"

// The Documents sub-folder that receives new folders of accounts.
inline constexpr const char* kORVProfessionalFolderName = "Comptes professionnels";

// The six items of the location panel and what its events do.
class ORVUserAssistantLocation {
public:
    // Makes the items on `panel`: the Documents radio button (naming
    // `subFolder`, a length-prefixed name, and the system's documents folder
    // by its name) on when `documents`, the folder
    // name field starting with `groupName`, and the other-location radio
    // button.
    ORVUserAssistantLocation(CPAssistantFormPanel* panel, const unsigned char* subFolder,
                             const unsigned char* groupName, bool documents);

    // The panel's item event before the base handler. The other-location
    // button asks for the place in the save panel: confirmed, it becomes
    // `place`; cancelled, the Documents button is on again. Suite stores the
    // folder name into `groupName` (at most 255 characters) and, with the
    // Documents button on, places `place` at Documents/sub-folder/name,
    // making the sub-folder when missing. False when the panel must stay
    // and the base handler not run: something already lies at that place
    // (an alert names it), or the Documents folder or its sub-folder cannot
    // be had (the file error alert; `place` is emptied, so that nothing of
    // an earlier run is used). Suite is then allowed when the other
    // location is on, else when the name is not empty.
    bool HandleItemEvent(CPFormViewItem* item, unsigned char* groupName, CPFileSpec& place);

    CPAssistantFormRadioBtn* GetDocumentsButton() const { return mDocuments; }
    CPAssistantFormRadioBtn* GetOtherButton() const { return mOther; }
    CPAssistantFormEditText* GetNameField() const { return mName; }

private:
    void ChooseOtherPlace(CPFileSpec& place);
    bool PlaceInDocuments(const unsigned char* groupName, CPFileSpec& place);

    CPAssistantFormPanel* mPanel;  // not owned
    unsigned char mSubFolder[256];
    CPAssistantFormRadioBtn* mDocuments;  // items of the panel
    CPAssistantFormEditText* mName;
    CPAssistantFormRadioBtn* mOther;
};

// The text of a UTF-8 literal as a length-prefixed Mac Roman string.
class ORVAssistantText {
public:
    explicit ORVAssistantText(const char* utf8);
    operator const unsigned char*() const { return mText; }

private:
    unsigned char mText[256];
};
