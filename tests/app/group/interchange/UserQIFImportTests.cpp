// The group's QIF files taken in pairs with their cash files, and the names
// of the accounts made from QIF and text files. (The accounts themselves are
// made by the running program: tests/program/GroupQIFImportProgramTests.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/group/interchange/ORVUserQIFImport.h"

namespace {

std::string Describe(const std::vector<ORVUserQIFImport::Pair>& pairs)
{
    std::string text;
    for (const ORVUserQIFImport::Pair& pair : pairs) {
        if (!text.empty())
            text += " | ";
        text += pair.first.GetPath().filename().string();
        if (pair.second)
            text += " + " + pair.second->GetPath().filename().string();
    }
    return text;
}

CPFileSpecArray InFolder(const std::vector<std::string>& names, const std::string& folder = "/banque")
{
    CPFileSpecArray files;
    for (const std::string& name : names)
        files.emplace_back(std::filesystem::path(folder) / name);
    return files;
}

TEST(UserQIFImport, CashFilesGoWithTheirMainFileWhicheverComesFirst)
{
    struct Case {
        CPFileSpecArray files;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {InFolder({"Titres.qif", "Titres (caisse).qif"}), "Titres.qif + Titres (caisse).qif"},
        {InFolder({"Titres (caisse).qif", "Titres.qif"}), "Titres.qif + Titres (caisse).qif"},
        // Case and accents do not count in the suffix; the main file's name
        // is built from what stands before it.
        {InFolder({"Titres (CAISSE).qif", "Titres.qif"}), "Titres.qif + Titres (CAISSE).qif"},
        {InFolder({"Livret.qif", "Livret (liquidit\u00E9s).qif"}), "Livret.qif + Livret (liquidit\u00E9s).qif"},
        {InFolder({"Placements (liquidit\u00E9s).qif"}), "Placements (liquidit\u00E9s).qif"},
        // A main file takes its " (caisse)" file before its " (liquidités)"
        // one, which becomes an account of its own.
        {InFolder({"A.qif", "A (liquidit\u00E9s).qif", "A (caisse).qif"}),
         "A.qif + A (caisse).qif | A (liquidit\u00E9s).qif"},
        // The main file of a cash file is the file of the same folder; the
        // collection's other files keep their order.
        {{CPFileSpec("/un/Titres.qif"), CPFileSpec("/deux/Titres (caisse).qif"), CPFileSpec("/un/B.qif")},
         "Titres.qif | Titres (caisse).qif | B.qif"},
        {InFolder({"B.qif", "C.qif"}), "B.qif | C.qif"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(ORVUserQIFImport::PairCashFiles(c.files)), c.expected) << c.expected;
}

TEST(UserQIFImport, ACashFileNameEndsWithItsSuffix)
{
    EXPECT_TRUE(ORVUserQIFImport::IsCashFileName("Titres (caisse)"));
    EXPECT_TRUE(ORVUserQIFImport::IsCashFileName("Titres (Liquidites)"));
    EXPECT_FALSE(ORVUserQIFImport::IsCashFileName("Titres (caisse) 2"));
    EXPECT_FALSE(ORVUserQIFImport::IsCashFileName(""));
}

TEST(UserQIFImport, TheNewAccountIsNamedAfterTheFile)
{
    EXPECT_EQ(ORVUserQIFImport::CompteFileName(CPFileSpec("/b/Titres.qif"), false), "Titres");
    EXPECT_EQ(ORVUserQIFImport::CompteFileName(CPFileSpec("/b/mini-fr.QIF"), false), "mini-fr");
    EXPECT_EQ(ORVUserQIFImport::CompteFileName(CPFileSpec("/b/Releve.TXT"), true), "Releve");
    EXPECT_EQ(ORVUserQIFImport::CompteFileName(CPFileSpec("/b/Releve.csv"), true), "Releve.csv");
    EXPECT_EQ(ORVUserQIFImport::CompteFileName(CPFileSpec("/b/Releve.txt.qif"), false), "Releve.txt");
    // A name that is only the extension keeps it: an account needs a name.
    EXPECT_EQ(ORVUserQIFImport::CompteFileName(CPFileSpec("/b/.qif"), false), ".qif");
}

}  // namespace
