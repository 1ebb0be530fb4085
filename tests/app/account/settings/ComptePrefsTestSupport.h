#pragma once
// What the tests of the account's preferences share: an account that keeps
// what the file class would (its type, its securities flag) and counts its
// stores, and a fixture with the group's currencies, the local menus and a
// clipboard in memory.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/records/ORVLocalMenus.h"
#include "framework/forms/CPFormView.h"
#include "framework/ui/CPLocalMenus.h"
#include "system/Clipboard.h"
#include "tests/app/account/document/CompteTestSupport.h"

// An account that keeps its type and securities flag, as the file does,
// and counts its bank record's stores.
class PrefsCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    ORVTypeOfCompte GetType() const override { return type; }
    void SetType(ORVTypeOfCompte newType) override
    {
        type = newType;
        ORVCompte::SetType(newType);
    }
    void SetHasTitres(bool on, bool announce) override
    {
        hasTitres = on;
        ORVCompte::SetHasTitres(on, announce);
    }
    void SetUserAddress(const ORVUserAddress& address) override
    {
        ++addressWrites;
        ORVCompte::SetUserAddress(address);
    }
    void SetPrefs(const ORVCompteEcheancierPrefs& prefs) override
    {
        ++echeancierWrites;
        ORVCompte::SetPrefs(prefs);
    }
    using ORVCompte::SetPrefs;
    void SetBanqueInfos(const ORVCompteBanqueInfos& infos) override
    {
        ++banqueWrites;
        ORVCompte::SetBanqueInfos(infos);
    }
    ORVTypeOfCompte type = 1;
    int banqueWrites = 0;
    int addressWrites = 0;
    int echeancierWrites = 0;
};

inline std::string ListText(short list, short entry)
{
    unsigned char text[256] = {0};
    CPString(list, entry).GetString(text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

class ComptePrefsFixture : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        previousMenus = CPSetLocalMenuItemSource(gGetLocalMenuDefaultItem);
        previousClipboard = InstallClipboard(MakeMemoryClipboard());
        for (auto [id, code] : {std::pair<short, const char*>{1, "EUR"}, {2, "USD"}}) {
            Devise devise;
            group->GetDevises().AddResource(id, PStr(code), devise, nullptr);
        }
        compte = std::make_unique<PrefsCompte>("Courant");
    }
    void TearDown() override
    {
        compte.reset();
        InstallClipboard(std::move(previousClipboard));
        CPSetLocalMenuItemSource(previousMenus);
        CompteFixture::TearDown();
    }

    template <class Item>
    Item& ItemOf(CPFormView& pane, unsigned int id)
    {
        return *dynamic_cast<Item*>(pane.GetItemByID(id));
    }
    void Type(CPFormView& pane, unsigned int id, const std::string& text)
    {
        ItemOf<CPFormViewTextField>(pane, id).EnterText(PStr(text).bytes);
    }
    std::string Shown(CPFormView& pane, unsigned int id) { return ItemOf<CPFormViewStaticText>(pane, id).GetText(); }
    std::string ClipboardText()
    {
        const auto bytes = GeneralClipboard().Get("text/plain");
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
    }

    std::unique_ptr<PrefsCompte> compte;

private:
    std::unique_ptr<::Clipboard> previousClipboard;
    CPLocalMenuItemSource previousMenus;
};
