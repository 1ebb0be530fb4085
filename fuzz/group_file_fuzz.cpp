// A group file's data fork, opened as the user opens a group: the header
// checked (and repaired when asked, its mark against the resource fork's),
// the blocks walked, a journal left beside it undone first. What opens must
// close again, and what it shows must stay within the file.

#include "framework/core/CPException.h"
#include "fuzz/FuzzDocumentSupport.h"

namespace {

FuzzDocumentFolder& Folder()
{
    static FuzzDocumentFolder folder;
    static const bool made = [] {
        // One mark in every run: the seeds, written by a run of their own,
        // hold the mark of the resource fork the fuzzing run makes.
        ORV3UserPreferences::sSetMarkSource([] { return 0x4D61726Bu; });
        folder.files.WriteGroup();
        return true;
    }();
    (void)made;
    return folder;
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    FuzzDocumentFolder& folder = Folder();
    const FuzzForgetDialogsAtEnd forget(folder.dialogs);
    GroupFiles& files = folder.files;
    const std::string name = files.group.GetPath().filename().string();
    folder.Clear({name, name + ".rsrc"});
    FuzzDocumentFolder::Write(files.group.GetPath(), data, size);
    folder.dialogs.answers = {true, true, true, true};
    folder.dialogs.shown.clear();
    CPFileSpec spec = files.group;
    auto group = std::make_unique<ORV3UserPreferences>(files.globals, *files.container, files.supervisor, spec,
                                                       ORVUserPreferences::ProgramContext());
    try {
        group->IUserPreferences(false, false, false, false, true);
    } catch (const CPException&) {
        return;  // refused with its file error
    }
    FuzzCheck(group->GetLiveArea().size() <= size, "the live blocks come from the file");
    FactureHeader header;
    unsigned position = 0;
    for (bool more = group->GetFirstFacture(&header, &position); more; more = group->GetNextFacture(&header, &position)) {
        Facture facture;
        group->GetFacture(position, &facture);
    }
    group->CloseFile();
}

std::vector<FuzzBytes> FuzzSeeds()
{
    FuzzDocumentFolder& folder = Folder();
    std::vector<FuzzBytes> seeds{FuzzDocumentFolder::Read(folder.files.group.GetPath())};
    CPFileSpec spec = folder.files.group;
    {
        ORV3UserPreferences group(folder.files.globals, *folder.files.container, folder.files.supervisor, spec,
                                  ORVUserPreferences::ProgramContext());
        group.IUserPreferences(false, false, false, false, true);
        group.SetDecimals(4);
        group.CloseFile();
    }
    seeds.push_back(FuzzDocumentFolder::Read(folder.files.group.GetPath()));
    return seeds;
}
