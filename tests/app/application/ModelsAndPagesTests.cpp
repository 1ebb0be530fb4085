// What ships beside the program: the kinds of models, choosing a model file,
// the help pages and their addresses.

#include "tests/app/application/ContainerTestSupport.h"

#include <gtest/gtest.h>

namespace {

class ModelsAndPages : public ContainerFixture {
protected:
    // Sets the two folder paths and makes this container the global one. The tests create on disk
    // what they need beneath them.
    void SetUp() override
    {
        ContainerFixture::SetUp();
        container.modelsFolder = Spec("Modèles");
        container.htmlFolder = Spec("Aide");
        gContainer = &container;
    }

    TestContainer container;
};

TEST_F(ModelsAndPages, EachKindIsASubFolderOfTheModels)
{
    for (const char* name : {"Devises", "Catégories", "Relances", "Taux de TVA"})
        std::filesystem::create_directories(root / "Modèles" / name);
    const std::vector<std::pair<ModelsFolder, const char*>> kinds = {
        {kModelsDevises, "Devises"},
        {kModelsCategories, "Catégories"},
        {kModelsTauxTVA, "Taux de TVA"},
        {kModelsRelances, "Relances"},
    };
    for (const auto& [kind, name] : kinds) {
        CPFileSpec folder;
        EXPECT_TRUE(container.GetModelsFolder(kind, &folder)) << kind;
        EXPECT_EQ(folder.GetPath(), root / "Modèles" / name);
    }
    CPFileSpec folder;
    // A valid kind is not enough: its folder has to exist, and this one was not created above.
    EXPECT_FALSE(container.GetModelsFolder(kModelsCourriers, &folder));  // not shipped
    for (int kind : {0, 22, -1})
        EXPECT_FALSE(container.GetModelsFolder(static_cast<ModelsFolder>(kind), &folder)) << kind;
}

TEST_F(ModelsAndPages, ChoosingAModelOffersTheVisibleFilesByName)
{
    const auto letters = root / "Modèles" / "Courriers";
    // Creates the letters folder along with a subfolder, which must not be offered any more than
    // the hidden file. The files are written out of alphabetical order so that the sorted rows
    // prove something.
    std::filesystem::create_directories(letters / "Anciens");
    Write(letters / "Relance.txt", "b");
    Write(letters / ".cache", "hidden");
    Write(letters / "Accusé.rtf", "a");

    TestGroup group;
    gUserPrefs = &group;
    // Picks the first row once. The next dialog finds no pick left and counts as cancelled.
    dialogs.picks = {0};
    CPFileSpec chosen;
    EXPECT_TRUE(container.ChooseModelFile(kModelsCourriers, &chosen));
    EXPECT_EQ(chosen.GetPath(), letters / "Accusé.rtf");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const auto& list = dialogs.shown[0];
    EXPECT_EQ(list.kind, CPRecordingDialogs::Kind::Choose);
    EXPECT_EQ(list.message, Bytes(CPString(353, 59)));
    // Rows are in Mac Roman, where 8E is "é"; the chosen file must still lead back to the accented
    // name on disk.
    EXPECT_EQ(list.rows, (std::vector<std::string>{Bytes(CPString("Accus\x8E.rtf")), "Relance.txt"}));
    ASSERT_TRUE(list.hasPosition);
    EXPECT_EQ(list.position.v, group.GetEnumerationPos().v);
    EXPECT_EQ(list.position.h, group.GetEnumerationPos().h);

    // Cancelled, or no such kind: nothing chosen.
    EXPECT_FALSE(container.ChooseModelFile(kModelsCourriers, &chosen));
    EXPECT_FALSE(container.ChooseModelFile(kModelsRIBs, &chosen));
    // Two dialogs in all, the first choice and the cancelled one: a kind without a folder shows
    // none.
    EXPECT_EQ(dialogs.shown.size(), 2u);
    gUserPrefs = nullptr;
}

TEST_F(ModelsAndPages, PagePathsStayInsideTheHelpPages)
{
    const std::filesystem::path pages = root / "Aide";
    // Segments that are empty, "." or ".." are dropped, not resolved: "a/../../b" gives a/b, where
    // resolving it would climb out of the pages. A leading slash is dropped too, so an absolute
    // path lands beneath the pages.
    const std::vector<std::pair<std::string, std::filesystem::path>> cases = {
        {"accueil.html", pages / "accueil.html"},
        {"faq/index.html", pages / "faq" / "index.html"},
        {"../x", pages / "x"},
        {"/etc/passwd", pages / "etc" / "passwd"},
        {"presentation//./index.html", pages / "presentation" / "index.html"},
        {"a/../../b", pages / "a" / "b"},
        {"..", pages},
    };
    for (const auto& [path, expected] : cases) {
        CPFileSpec file;
        container.GetHTMLFileAtPath(PStr(path), &file);
        EXPECT_EQ(file.GetPath(), expected) << path;
    }
    CPFileSpec page;
    CPFileSpec same;
    container.GetHTMLFile(PStr("accueil.html"), &page);
    container.GetHTMLFileAtPath(PStr("accueil.html"), &same);
    EXPECT_EQ(page, same);

    std::string url;
    container.GetHTMLURL(PStr("faq/mise \x88 jour.html"), &url);
    // The Mac Roman byte 88 is "à", which becomes UTF-8 C3 A0 before it is escaped. The space is
    // escaped as %20 and the slash is kept.
    EXPECT_EQ(url, "file://" + (pages / "faq").string() + "/mise%20%C3%A0%20jour.html");
}

}  // namespace
