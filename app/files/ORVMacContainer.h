#pragma once
// The first platform layer of the application object: where the folders and
// files shipped with the program are ("Modèles", "Exemples",
// "Documentation", with "Documentation HTML" inside the last), whether or
// not they exist: beside the program's own file in the build tree, in
// share/orvalis of the prefix once installed (bin/orvalis).

#include "app/application/ORVContainer.h"

class ORVCompteContext;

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

    // The context the accounts are made with: the program's current group,
    // application object and installed services, read when asked. One for
    // the program, never destroyed: an account closed at exit may still ask.
    ORVCompteContext& CompteContext() const;

    // Folder utilities for tools that keep neither a second fork nor a type
    // code. Each walks the folder and its sub-folders, depth first.
    // Flatten: the resource fork of every 'CPT3', 'USR3' and 'SOC3' file
    // goes to its side file N.rsrc; Unflatten: back again. A failure stops
    // the walk and is shown ("Erreur FlattenFolder !" or "Erreur
    // UnflattenFolder !"); nothing is thrown.
    virtual void FlattenFolder(CPFileSpec& folder);
    virtual void UnflattenFolder(CPFileSpec& folder);
    // 'USR3', 'SOC3' and 'CPT3' files get ".grp", ".soc" or ".cpt" after
    // their names (not when the name already ends so); other files keep
    // theirs. A failure (a name already taken) is thrown.
    virtual void ConvertFolderForXCode(CPFileSpec& folder);
    // A name ending with ".grp", else ".soc", else ".cpt" loses that ending
    // and the file gets the type 'USR3', 'SOC3' or 'CPT3'. A failure (a
    // name already taken) is thrown.
    virtual void ConvertFolderFromXCode(CPFileSpec& folder);

protected:
    // For tests: the folders are placed beside `applicationFile`.
    explicit ORVMacContainer(const CPFileSpec& applicationFile);

private:
    void PlaceFolders(const CPFileSpec& applicationFile);

    // The program's file, or its stand-in in the installed data folder:
    // what the program ships lies beside it.
    CPFileSpec mShippedBeside;
    CPFileSpec mExamplesFolder;
    CPFileSpec mDocumentationFolder;
    CPFileSpec mModelsFolder;
};

// The platform container of the process, set by its constructor and cleared
// by its destructor.
extern ORVMacContainer* gMacContainer;
