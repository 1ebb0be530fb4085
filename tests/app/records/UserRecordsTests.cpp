/*
 * Pins the stored form of the account, invoice, article and schedule records: their sizes,
 * offsets, default values and encoded bytes. Most tests follow one path: fill a record with values
 * whose bytes differ, send it through ExpectRoundTrips, encode a copy, then read raw offsets with
 * the big-endian helpers. Accented texts show whether a field is converted between Mac Roman and
 * Windows, since plain ASCII would look the same in both. The tests share no state, so they can
 * run in any order.
 */
#include "app/records/ORVFacture.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVUserRecords.h"
#include "tests/app/records/CompteRecordsTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

// The stored sizes and the offsets other code and stored files rely on.
TEST(UserRecordsLayout, SizesAndKeyOffsets)
{
    // Each row gives a label, the size or offset computed by the compiler, and the number it must
    // equal. The numbers agree with each other: soldeInternet at 446 takes 8 bytes, reserved
    // follows at 454, and the record ends at 456. Such offsets are not multiples of 8, so a change
    // in packing or field order shows up here.
    const LayoutCase cases[] = {
        {"UserDataHeader", sizeof(UserDataHeader), 18},
        {"UserCompte", sizeof(UserCompte), 456},
        {"UserCompte::password", offsetof(UserCompte, password), 90},
        {"UserCompte::encours", offsetof(UserCompte, encours), 346},
        {"UserCompte::bankName", offsetof(UserCompte, bankName), 390},
        {"UserCompte::soldeInternet", offsetof(UserCompte, soldeInternet), 446},
        {"Devise", sizeof(Devise), 54},
        {"Devise::symbol", offsetof(Devise, symbol), 48},
        {"ORVUserEcheancierHeader", sizeof(ORVUserEcheancierHeader), 40},
        {"ORVUserEcheancierItem", sizeof(ORVUserEcheancierItem), 66},
        {"ORVUserEcheancierItem::montant", offsetof(ORVUserEcheancierItem, montant), 46},
        {"ORVUserEcheancierItem::extra", offsetof(ORVUserEcheancierItem, extra), 58},
        {"UserAffaire", sizeof(UserAffaire), 10},
        {"Article", sizeof(Article), 80},
        {"Article::codeBarre", offsetof(Article, codeBarre), 30},
        {"Article::decimalesQte", offsetof(Article, decimalesQte), 78},
        {"UserCatFamily", sizeof(UserCatFamily), 18},
        {"FactureHeader", sizeof(FactureHeader), 272},
        {"FactureHeader::devise", offsetof(FactureHeader, devise), 190},
        {"FactureHeader::relance1", offsetof(FactureHeader, relance1), 236},
        {"FactureHeader::regimeTva", offsetof(FactureHeader, regimeTva), 270},
        {"LigneFacture", sizeof(LigneFacture), 172},
        {"LigneFacture::pu", offsetof(LigneFacture, pu), 146},
        {"LigneFacture::ecoParticipation", offsetof(LigneFacture, ecoParticipation), 164},
        {"FactureExtra", sizeof(FactureExtra), 288},
        {"FactureAddress", sizeof(FactureAddress), 314},
        {"FactureAddress::pays", offsetof(FactureAddress, pays), 282},
        {"FactureTVATotal", sizeof(FactureTVATotal), 24},
        {"ORVUserAddress", sizeof(ORVUserAddress), 406},
        {"ORVUserAddress::codeAPE", offsetof(ORVUserAddress, codeAPE), 400},
        {"ListDataItem", sizeof(ListDataItem), 10},
        {"FacturesDataItem", sizeof(FacturesDataItem), 8},
        {"ORVCompteListGroupPref", sizeof(ORVCompteListGroupPref), 10},
        {"ORVFacturesGroupPref", sizeof(ORVFacturesGroupPref), 8},
        {"ORVSmallNoteInfos", sizeof(ORVSmallNoteInfos), 12},
    };
    ExpectLayout(cases);
}

TEST(UserRecords, NewRecordsHoldTheirDefaults)
{
    const UserCompte compte;
    for (Boolean flag : {compte.save, compte.solde, compte.bilan, compte.filters, compte.budget, compte.tresor,
                         compte.titres, compte.pro, compte.echeancier})
        EXPECT_EQ(flag, 1);
    EXPECT_EQ(compte.hasPassword, 0);
    EXPECT_EQ(compte.crypt, 1);
    EXPECT_EQ(compte.type, 1);
    // Byte 0 of these texts is the length, so 0 means an empty password.
    EXPECT_EQ(compte.password[0], 0);

    const ORVUserEcheancierHeader header;
    EXPECT_EQ(+header.version, 1);
    EXPECT_EQ(+header.date, 0u);

    const Devise devise;
    EXPECT_EQ(+devise.taux, 1.0);
    EXPECT_EQ(+devise.base, 1.0);

    const Article article;
    // The default is -1 rather than 0, so a new article can be told from one with zero decimals.
    EXPECT_EQ(+article.decimalesQte, -1);
    EXPECT_EQ(article.catalogue, 1);

    EXPECT_EQ(UserDataHeader(kLigneFactureData).type, kLigneFactureData);
}

TEST(UserRecords, UserCompteRoundTripsAndSwapsItsNumbers)
{
    UserCompte compte;
    compte.historique = 3'400'000'000u;
    // The two bytes differ, so a field left unswapped would read as 0x0201 in the checks below.
    compte.alias = 0x0102;
    compte.sums = MontantSet(1.5, -2.25, 100);
    compte.devise = 0x0304;
    compte.hasPassword = 1;
    SetText(compte.password, "Zoé Dupré");
    compte.encours = -12.5;
    SetText(compte.ownerName, "Zoé Dupré");
    SetText(compte.bankName, "Crédit Mutuel");
    compte.lockDate = 3'300'000'000u;
    compte.soldeInternet = 1234.56;
    compte.reserved = 0x5A;
    ExpectRoundTrips(compte);

    const UserCompte stored = Encoded(compte, CPMacPowerPCEncoding());
    const unsigned char* bytes = RawBytes(stored);
    EXPECT_EQ(BigEndian32At(bytes, 0), 3'400'000'000u);
    EXPECT_EQ(BigEndian16At(bytes, 4), 0x0102u);
    EXPECT_EQ(BigEndian16At(bytes, 86), 0x0304u);
    EXPECT_EQ(BigEndian32At(bytes, 442), 3'300'000'000u);
    EXPECT_EQ(bytes[454], 0x5A);  // written back as read

    // The password converts like the owner's name beside it: the same text
    // gives the same bytes in the Windows preset, and the Mac presets keep it.
    const UserCompte windows = Encoded(compte, CPWindowsEncoding());
    EXPECT_EQ(windows.crypt, compte.crypt);
    EXPECT_NE(std::memcmp(windows.password, compte.password, sizeof compte.password), 0);
    // The comparison covers the length byte and the text, hence the + 1; what follows the text in
    // either field is not looked at.
    EXPECT_EQ(std::memcmp(windows.password, windows.ownerName, windows.ownerName[0] + 1u), 0);
    for (const CPDataEncoding& encoding :
         {CPDataEncoding(CPMacPowerPCEncoding()), CPDataEncoding(CPMacIntelEncoding())})
        EXPECT_EQ(std::memcmp(Encoded(compte, encoding).password, compte.password, sizeof compte.password), 0);
}

TEST(UserRecords, DeviseKeepsItsNameAndConvertsItsSymbol)
{
    Devise devise;
    devise.taux = 6.55957;
    // The "ç" matters: with ASCII alone, a name that was wrongly converted would still compare
    // equal.
    SetText(devise.monnaie, "Franc français");
    SetText(devise.symbol, "F é");
    ExpectRoundTrips(devise);

    const Devise windows = Encoded(devise, CPWindowsEncoding());
    EXPECT_EQ(std::memcmp(windows.monnaie, devise.monnaie, sizeof devise.monnaie), 0);
    // A length byte allows up to 255 characters, so 256 bytes hold any such text. The smaller
    // field is copied in first because CPEncodeString converts in place.
    unsigned char symbol[256];
    std::memcpy(symbol, devise.symbol, sizeof devise.symbol);
    CPEncodeString(symbol, kCPMacRomanStrings, kCPWindowsStrings);
    EXPECT_EQ(std::memcmp(windows.symbol, symbol, symbol[0] + 1u), 0);
    // Index 3 is the accent: the length is at 0, "F" at 1 and the space at 2.
    EXPECT_NE(windows.symbol[3], devise.symbol[3]);  // "é" differs between the two
}

TEST(UserRecords, DecimalesQteKeepsTheMachinesOrder)
{
    Article article;
    SetText(article.reference, "REF-é");
    article.pu = 19.99;
    article.tva = 0x0102;
    article.decimalesQte = 2;
    ExpectRoundTrips(article);

    Article stored = Encoded(article, CPMacPowerPCEncoding());
    const unsigned char* bytes = RawBytes(stored);
    // The low byte comes first although the record is encoded big-endian, while tva at offset 22
    // is swapped as usual.
    EXPECT_EQ(bytes[78], 0x02);
    EXPECT_EQ(bytes[79], 0x00);
    EXPECT_EQ(BigEndian16At(bytes, 22), 0x0102u);
    // Decode has to leave the field alone as well; a swap on this side only would turn 2 into
    // 0x0200, which is 512.
    stored.Decode(CPMacPowerPCEncoding());
    EXPECT_EQ(+stored.decimalesQte, 2);
}

TEST(UserRecords, SmallRecordsRoundTrip)
{
    UserCatFamily family;
    SetText(family.noCompte, "606100-é");
    family.colorID = 0x0102;
    ExpectRoundTrips(family);
    // Encoding to Windows and decoding again must bring back the Mac Roman "é", so both directions
    // are covered for this text.
    UserCatFamily windows = Encoded(family, CPWindowsEncoding());
    windows.Decode(CPWindowsEncoding());
    EXPECT_EQ(TextOf(windows.noCompte), "606100-é");
    // colorID fills the last two bytes of the 18-byte record, hence offset 16.
    EXPECT_EQ(BigEndian16At(RawBytes(Encoded(family, CPMacPowerPCEncoding())), 16), 0x0102u);

    UserAffaire affaire;
    affaire.objectif = 5000;
    affaire.colorID = 0x0304;
    ExpectRoundTrips(affaire);
    EXPECT_EQ(BigEndian16At(RawBytes(Encoded(affaire, CPMacPowerPCEncoding())), 8), 0x0304u);

    ORVUserEcheancierHeader header;
    header.date = 3'400'000'000u;
    // Setting the last reserved word shows that the whole array is swapped: it sits at 36, the
    // final 4 bytes of the 40-byte header.
    header.reserved[7] = 0x01020304;
    ExpectRoundTrips(header);
    const ORVUserEcheancierHeader storedHeader = Encoded(header, CPMacPowerPCEncoding());
    // Version was never set here, so this is the default 1 with its low byte last.
    EXPECT_EQ(BigEndian32At(RawBytes(storedHeader), 0), 1u);
    EXPECT_EQ(BigEndian32At(RawBytes(storedHeader), 36), 0x01020304u);

    ORVUserEcheancierItem item;
    item.type = kEcheancierSolde;
    item.compteID = 3;
    item.date = 3'400'000'000u;
    SetText(item.libelle, "Compte épargne");
    item.montant = -300;
    item.position = 0x0102;
    item.extra = -1;
    ExpectRoundTrips(item);
    const ORVUserEcheancierItem storedItem = Encoded(item, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian16At(RawBytes(storedItem), 56), 0x0102u);
    // Minus one is four 0xFF bytes in either byte order, so this check fixes where the field sits
    // and that its sign bits are kept.
    EXPECT_EQ(BigEndian32At(RawBytes(storedItem), 58), 0xFFFFFFFFu);

    UserDataHeader data(kFactureHeaderData);
    data.dataID = 0x01020304;
    ExpectRoundTrips(data);
    EXPECT_EQ(BigEndian32At(RawBytes(Encoded(data, CPMacPowerPCEncoding())), 0), 0xA5B1C91Du);
}
