// The container as the root of the object model: its folder and file
// properties, the current group and the open accounts as sub-objects, and
// document variables by name.

#include "tests/app/application/ContainerTestSupport.h"

#include "framework/languages/CPDocUtils.h"

#include <gtest/gtest.h>

namespace {

// The codes ending in 0xC4 are written in hex because that last byte is ƒ in Mac Roman, a single
// byte that a character literal in UTF-8 source would not give.
constexpr unsigned int kGroupFileProperty = 0x477270C4;  // Grpƒ

// Each test starts with a container that knows four folders and has two accounts open, but no
// group. Tests that need a group call OpenGroup themselves.
class ObjectModel : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        container = std::make_unique<TestContainer>();
        container->modelsFolder = Spec("Modèles");
        container->examplesFolder = Spec("Exemples");
        container->documentationFolder = Spec("Documentation");
        container->htmlFolder = Spec("Aide");
        container->IContainer();
        // Owned by the container, which closes them when it goes.
        first = new TestCompte("Chèques", nullptr);
        second = new TestCompte("Livret", nullptr);
        // The order of these two calls fixes the positions the tests rely on: "Chèques" is account
        // 1 and "Livret" is account 2.
        container->CompteOpened(*first);
        container->CompteOpened(*second);
    }
    void TearDown() override
    {
        // Destroyed here rather than with the fixture's members, so that the container and its
        // accounts go while the base fixture's set-up still stands. `first` and `second` dangle
        // from this point.
        container.reset();
        ContainerFixture::TearDown();
    }

    TestGroup* OpenGroup()
    {
        // The file must exist before it is handed over as the group's file. The new group is then
        // read back from the global gUserPrefs; the cast gives null if no TestGroup is there,
        // which callers check.
        Write(root / "Groupe", "group");
        CPFileSpec file = Spec("Groupe");
        EXPECT_TRUE(container->ChangeUserPreferences(file, true, false));
        return dynamic_cast<TestGroup*>(gUserPrefs);
    }
    unsigned int Count(unsigned int kind)
    {
        // Starts at a value no test expects, so a call that returns true without writing a count
        // is noticed.
        unsigned int count = 99;
        EXPECT_TRUE(container->GetSubModelCount(kind, &count));
        return count;
    }
    // The node at that position; a sentinel shows that none was written.
    bool At(unsigned int kind, unsigned int position, CPModelObject** node)
    {
        *node = &sentinel;
        // With `node` preset to the sentinel, a caller can tell three results apart: a real node,
        // a null that was written, and a pointer left untouched.
        return container->GetSubModelByAbsolutePosition(kind, position, node);
    }

    std::unique_ptr<TestContainer> container;
    TestCompte* first = nullptr;
    TestCompte* second = nullptr;
    CPCustomModelObject sentinel{nullptr, 'none'};
};

TEST_F(ObjectModel, WithoutAGroupOnlyTheAccountsAreDocuments)
{
    EXPECT_EQ(Count('Grpe'), 0u);
    EXPECT_EQ(Count('Cpte'), 2u);
    EXPECT_EQ(Count('docu'), 2u);

    CPModelObject* node = nullptr;
    // Position 1 of the group succeeds with a null node although the count is 0, while position 2
    // fails. Success alone therefore does not promise a node.
    EXPECT_TRUE(At('Grpe', 1, &node));
    EXPECT_EQ(node, nullptr);
    EXPECT_FALSE(At('Grpe', 2, &node));
    EXPECT_TRUE(At('docu', 1, &node));
    EXPECT_EQ(node, &first->node);
    EXPECT_TRUE(At('docu', 2, &node));
    EXPECT_EQ(node, &second->node);
    // Positions start at 1, so with two documents both 3 and 0 are out of range. The sentinel
    // still being there after 0 shows that a refused position writes nothing.
    EXPECT_FALSE(At('docu', 3, &node));
    EXPECT_FALSE(At('docu', 0, &node));
    EXPECT_EQ(node, &sentinel);

    node = &sentinel;
    // Asked for as a property, the absent group is a failure, unlike position 1 above. The node is
    // still set to null, which the preset sentinel makes visible.
    EXPECT_FALSE(container->GetObjectProperty('Cpts', &node));
    EXPECT_EQ(node, nullptr);

    // The group's file property names the models folder instead.
    CPFileSpec located;
    ASSERT_TRUE(container->GetObjectProperty(kGroupFileProperty, &located));
    EXPECT_EQ(located.GetPath(), root / "Modèles");
}

TEST_F(ObjectModel, WithAGroupItComesFirstAmongTheDocuments)
{
    TestGroup* group = OpenGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Count('Grpe'), 1u);
    EXPECT_EQ(Count('Cpte'), 2u);
    EXPECT_EQ(Count('docu'), 3u);

    CPModelObject* node = nullptr;
    // The group takes position 1 and pushes the accounts down by one: "Livret" is document 3 here
    // but was document 2 without a group. Among the accounts alone it keeps position 2.
    EXPECT_TRUE(At('docu', 1, &node));
    EXPECT_EQ(node, &group->node);
    EXPECT_TRUE(At('docu', 3, &node));
    EXPECT_EQ(node, &second->node);
    EXPECT_FALSE(At('docu', 4, &node));
    EXPECT_TRUE(At('Grpe', 1, &node));
    EXPECT_EQ(node, &group->node);
    EXPECT_TRUE(At('Cpte', 2, &node));
    EXPECT_EQ(node, &second->node);
    EXPECT_FALSE(At('Cpte', 3, &node));
    EXPECT_FALSE(At('Cpte', 0, &node));
    EXPECT_EQ(node, &sentinel);

    EXPECT_TRUE(container->GetObjectProperty('Cpts', &node));
    EXPECT_EQ(node, &group->node);
    CPFileSpec located;
    ASSERT_TRUE(container->GetObjectProperty(kGroupFileProperty, &located));
    EXPECT_EQ(located.GetPath(), root / "Groupe");
}

TEST_F(ObjectModel, OtherKindsAreNotAnswered)
{
    // An unknown kind must leave the caller's count alone, so 7 has to survive the call.
    unsigned int count = 7;
    EXPECT_FALSE(container->GetSubModelCount('docx', &count));
    EXPECT_EQ(count, 7u);
    CPModelObject* node = nullptr;
    // Kinds and properties are separate sets of codes: 'Cpts' is refused as a kind here, and
    // 'Grpe' as a property below. An open account is not found by its name either.
    EXPECT_FALSE(At('Cpts', 1, &node));
    EXPECT_FALSE(container->GetSubModelByName('Cpte', CPString("Chèques"), &node));
    EXPECT_EQ(node, &sentinel);
    EXPECT_FALSE(container->GetObjectProperty('Grpe', &node));
}

TEST_F(ObjectModel, ADocumentVariableIsANewNodeOfTheCaller)
{
    CPModelObject* node = nullptr;
    ASSERT_TRUE(container->GetSubModelByName('DocV', CPString("Date"), &node));
    const std::unique_ptr<CPModelObject> owned(node);
    EXPECT_NE(dynamic_cast<CPDocVariableObject*>(node), nullptr);

    // The first node is kept alive while the second is made. Had it been freed, the second could
    // land at the same address and the comparison would prove nothing.
    CPModelObject* other = nullptr;
    ASSERT_TRUE(container->GetSubModelByName('DocV', CPString("Date"), &other));
    const std::unique_ptr<CPModelObject> ownedOther(other);
    EXPECT_NE(other, node);
}

TEST_F(ObjectModel, TheFolderPropertiesLocateTheBundleAndTheKindsOfModels)
{
    // Only some kinds of models are there.
    for (short entry : {14, 16})  // categories, payment modes
        std::filesystem::create_directories(root / "Modèles" / CPPStringToUtf8(CPString(361, entry)));
    const std::filesystem::path models = root / "Modèles";
    // An empty path marks a code that is known but whose folder was not created above.
    const std::vector<std::pair<unsigned int, std::filesystem::path>> cases = {
        {0x436174C4, models / CPPStringToUtf8(CPString(361, 14))},  // Catƒ
        {0x4D6465C4, models / CPPStringToUtf8(CPString(361, 16))},  // Mdeƒ
        {0x4D6F64C4, models},                                       // Modƒ
        {0x457870C4, root / "Exemples"},                            // Expƒ
        {0x486C70C4, root / "Documentation"},                       // Hlpƒ
        {0x48746DC4, root / "Aide"},                                // Htmƒ
        {0x437074C4, {}},                                           // Cptƒ: no such folder
        {0x524942C4, {}},                                           // RIBƒ
    };
    for (const auto& [code, expected] : cases) {
        long cell = 0;
        // The two overloads answer differently. The one taking a long succeeds for each code in
        // the table, even without a folder; the one taking a file spec succeeds only when the
        // folder exists.
        EXPECT_TRUE(container->GetObjectProperty(code, cell)) << std::hex << code;
        CPFileSpec located;
        EXPECT_EQ(container->GetObjectProperty(code, &located), !expected.empty()) << std::hex << code;
        if (!expected.empty()) {
            EXPECT_EQ(located.GetPath(), expected) << std::hex << code;
        }
    }

    CPFileSpec application;
    EXPECT_TRUE(container->GetObjectProperty(0x417070C4, &application));  // Appƒ
    // Only checked for being filled in, since the place depends on where the tests run.
    EXPECT_FALSE(application.IsEmpty());

    // Another code is the base's.
    long cell = 0;
    EXPECT_FALSE(container->GetObjectProperty(0x5A7A7AC4, cell));
    CPFileSpec none;
    EXPECT_FALSE(container->GetObjectProperty(0x5A7A7AC4, &none));
    // Shows that the base does answer some codes, so the two refusals above concern that code and
    // not the base as a whole.
    EXPECT_TRUE(container->GetObjectProperty('pnam', cell));
}

}  // namespace
