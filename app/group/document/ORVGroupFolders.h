#pragma once
// The group's own folders beside its file: "Documents", and "Modèles"
// inside it with one folder for each kind of model. A kind's folder is made
// when first asked for and starts with the application's own models of that
// kind; an empty one takes them when next asked for. Nothing here reports an error: a folder that can be neither found
// nor made answers false.

#include <array>

#include "app/application/ORVModelsFolder.h"
#include "framework/persistence/CPFileUtils.h"

class ORVGroupContext;
class ORVUserStore;
struct Point;

class ORVGroupFolders {
public:
    // Neither is owned: `store` gives the group's file, the context's
    // application object its own models of each kind (none without one).
    ORVGroupFolders(ORVUserStore& store, ORVGroupContext& context);
    ORVGroupFolders(const ORVGroupFolders&) = delete;
    ORVGroupFolders& operator=(const ORVGroupFolders&) = delete;

    // "Documents" beside the group file, and "Modèles" inside it, made when
    // missing; false when they cannot be had or made.
    bool GetDocumentsFolder(CPFileSpec* folder);
    bool GetModelsFolder(CPFileSpec* folder);
    // The folder of that kind of models inside the group's models folder;
    // made and filled from the application's models of that kind when
    // missing, filled when it holds nothing visible. False for a kind
    // without a folder.
    bool GetModelsFolder(ModelsFolder kind, CPFileSpec* folder, bool flag);
    // Lets the user pick a model of that kind in a list shown at `where`;
    // with `takeSingle` a lone model is answered without asking. False when
    // cancelled or none. Applications, hidden items and names starting with
    // '.' or '_' are never offered; packages and ".pages" folders are.
    bool ChooseModelFile(ModelsFolder kind, CPFileSpec* file, bool flag, bool takeSingle, const Point& where);
    // How many models of that kind ChooseModelFile offers; 0 also when the
    // folder cannot be had.
    int CountModelFiles(ModelsFolder kind, bool flag);

    // The business documents' folders inside "Documents" (quotes, delivery
    // notes, invoices, reminders, opening entries), remembered once found
    // for as long as the group is open; the business data fills them.
    struct DocumentFolder {
        bool known = false;
        CPFileSpec folder;
    };
    std::array<DocumentFolder, 5>& DocumentFolders() { return mDocumentFolders; }

private:
    ORVUserStore& mStore;
    ORVGroupContext& mContext;
    std::array<DocumentFolder, 5> mDocumentFolders;
};
