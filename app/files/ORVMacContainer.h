#pragma once
// The first platform layer of the application object: where the folders and
// files shipped beside the program are. They are siblings of the program's
// own file ("Modèles", "Exemples", "Documentation", with "Documentation
// HTML" inside the last), whether or not they exist.

#include "app/application/ORVContainer.h"

class ORVMacContainer : public ORVContainer {
public:
    // Asks the system for the program's own file; without it the folder
    // references stay empty.
    ORVMacContainer();
    ~ORVMacContainer() override;

    using ORVContainer::GetModelsFolder;
    bool GetModelsFolder(CPFileSpec* out) override;
    bool GetDocumentationFolder(CPFileSpec* out) override;
    bool GetExamplesFolder(CPFileSpec* out) override;
    // Looked up anew at each call: false when the documentation folder has
    // no such sub-folder.
    bool GetDocumentationHTMLFolder(CPFileSpec* out) override;
    // The user guide beside the program.
    virtual bool GetHelpFile(CPFileSpec* out);
    // A file of that name (length-prefixed Mac Roman) in the "Ressources"
    // folder beside the program; false when there is none.
    bool GetResourceFile(const unsigned char* name, CPFileSpec* out) override;

protected:
    // For tests: the folders are placed beside `applicationFile`.
    explicit ORVMacContainer(const CPFileSpec& applicationFile);

private:
    void PlaceFolders(const CPFileSpec& applicationFile);

    CPFileSpec mApplicationFile;
    CPFileSpec mExamplesFolder;
    CPFileSpec mDocumentationFolder;
    CPFileSpec mModelsFolder;
};

// The platform container of the process, set by its constructor and cleared
// by its destructor.
extern ORVMacContainer* gMacContainer;
