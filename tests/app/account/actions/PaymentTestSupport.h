#pragma once
// An account ready for payment files: a euro account with a complete RIB, a
// valid IBAN and BIC and a SEPA creditor identifier, in a group made
// current; helpers add third parties (to the account or to the group),
// operations and register lines, and read the files and alerts back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/account/actions/ORVPaymentFiles.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "system/XmlSchemaValidation.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

// Mac Roman bytes of a UTF-8 text, as the records and alerts hold them.
inline std::string MacRoman(const std::string& utf8)
{
    unsigned char text[256];
    return Bytes(CPUtf8ToPString(utf8, text));
}

// A length-prefixed Mac Roman field from UTF-8.
template <std::size_t Size>
void SetField(unsigned char (&field)[Size], const std::string& utf8)
{
    SetPascal(field, MacRoman(utf8));
}

// The bank details of a third party.
struct TestBank {
    std::string bic;
    std::string prefix, etablissement, guichet, numero, cle;
};

// Valid details: each IBAN's check digits are right.
inline const TestBank kBankA{"BNPAFRPPXXX", "FR76", "30006", "00001", "12345678901", "89"};
inline const TestBank kBankB{"PSSTFRPPPAR", "FR14", "20041", "01005", "0500013M026", "06"};
inline const TestBank kBankC{"AGRIFRPP", "FR27", "10278", "06076", "00020501801", "83"};

class PaymentFixture : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        compte = MakeCompte("Courant.cpt", "Compte courant");
        compte->devise = ORVDeviseCode("EUR");
        SetBank("FR12ZZZ123456", "CCBPFRPPNAN");
        ORVUserAddress holder;
        SetField(holder.company, "Boulangerie Martin");
        SetField(holder.lastName, "Martin");
        compte->SetUserAddress(holder);
    }

    // The account's bank: RIB 30004 00550 00012345678 90, IBAN FR84...
    void SetBank(const std::string& emetteur, const std::string& bic)
    {
        ORVCompteBanqueInfos bank;
        SetField(bank.banque, "Banque Populaire");
        SetField(bank.etablissement, "30004");
        SetField(bank.guichet, "00550");
        SetField(bank.numeroCompte, "00012345678");
        SetField(bank.cleRIB, "90");
        SetField(bank.prefixIBAN, "FR84");
        SetField(bank.bic, bic);
        SetField(bank.noEmetteur, emetteur);
        compte->SetBanqueInfos(bank);
    }
    template <typename Change>
    void ChangeBank(Change change)
    {
        ORVCompteBanqueInfos bank;
        compte->GetBanqueInfos(&bank);
        change(bank);
        compte->SetBanqueInfos(bank);
    }
    template <typename Change>
    void ChangeHolder(Change change)
    {
        ORVUserAddress holder;
        compte->GetUserAddress(&holder);
        change(holder);
        compte->SetUserAddress(holder);
    }

    static UserTiers MakeTiers(const TestBank* bank, const std::string& mandat = "RUM-0001",
                               CPDate signature = CPGetDate(5, 3, 2013))
    {
        UserTiers tiers;
        SetField(tiers.noCompte, "411DUPONT");
        if (bank) {
            SetField(tiers.banqueBIC, bank->bic);
            SetField(tiers.banquePrefixIBAN, bank->prefix);
            SetField(tiers.banqueEtablissement, bank->etablissement);
            SetField(tiers.banqueGuichet, bank->guichet);
            SetField(tiers.banqueNoCompte, bank->numero);
            SetField(tiers.banqueCleRIB, bank->cle);
        }
        SetField(tiers.numeroMandat, mandat);
        tiers.dateMandat = signature;
        return tiers;
    }
    // A third party of the account's list under a new id.
    short AddTiers(const std::string& name, const UserTiers& tiers)
    {
        CPResourceSet& set = compte->GetTiers();
        const short id = set.GetUniqueID();
        set.AddResource(id, PStr(MacRoman(name)), &tiers, sizeof tiers, nullptr);
        return id;
    }
    short AddTiers(const std::string& name, const TestBank* bank = &kBankA) { return AddTiers(name, MakeTiers(bank)); }
    // Empties the account's list of third parties (names are unique in it).
    void ClearTiers()
    {
        CPResourceSet& set = compte->GetTiers();
        while (set.GetResourcesCount() > 0)
            set.RemoveResource(set.GetNthResource(1, false));
    }
    void AddGroupTiers(const std::string& name, const UserTiers& tiers)
    {
        CPResourceSet& set = group->GetTiers();
        set.AddResource(set.GetUniqueID(), PStr(MacRoman(name)), &tiers, sizeof tiers, nullptr);
    }

    // An operation of the account and its register line.
    unsigned int AddOperation(const std::string& libelle, double montant, short tiers, OpStatus status = kOpEngagee)
    {
        Operation op;
        SetField(op.libelle, libelle);
        op.montant = montant;
        op.tiers = tiers;
        op.status = status;
        const unsigned int position = compte->AddMemoryOperation(op);
        AddLine(kListOperation, position);
        return position;
    }
    void AddLine(ListDataType type, unsigned int reference)
    {
        ListDataItem item;
        item.type = type;
        item.data.op.op = reference;
        lines.AddItem(item);
    }

    // The alerts shown so far, as Mac Roman texts.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                texts.push_back(shown.message);
        return texts;
    }

    std::filesystem::path Fixture(const std::string& name) const
    {
        const char* fixtures = std::getenv("ORV_FIXTURES");
        return std::filesystem::path(fixtures ? fixtures : "tests/fixtures") / "sepa" / name;
    }
    // Whether `file` is valid against the schema of that name.
    ::testing::AssertionResult ValidAgainst(const std::filesystem::path& file, const std::string& schema) const
    {
        const XmlSchemaValidation result = ValidateXmlWithSchema(Read(file), Read(Fixture(schema)));
        if (result.valid)
            return ::testing::AssertionSuccess();
        std::string errors;
        for (const auto& error : result.errors)
            errors += "\n  " + error;
        return ::testing::AssertionFailure() << file << " is not valid against " << schema << ":" << errors;
    }
    // The file's bytes are those of the golden file of that name.
    void ExpectGolden(const std::filesystem::path& file, const std::string& golden) const
    {
        const std::string expected = Read(Fixture(golden));
        const std::string actual = Read(file);
        EXPECT_EQ(actual, expected) << "written:\n" << actual;
    }

    std::unique_ptr<MemoryCompte> compte;
    CPArray_T<ListDataItem> lines{5};
    const CPDate march5 = CPGetDate(5, 3, 2024);
};
