/*
 * Tests the records of an account file: VAT rates, payment modes, bank details, the account header
 * and some small records. Rules are tested with tables of cases, each of which sets fields on a
 * new record and calls the method under test. Storage is tested twice, by round trips through
 * several encodings and by reading the encoded bytes at fixed offsets. The second check is needed
 * because a value that is never swapped still round trips. Sample numbers such as 0x0102 have
 * bytes that differ, so a swap always shows.
 */
#include "app/records/ORVCompteRecords.h"
#include "tests/app/records/CompteRecordsTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

// ---------------------------------------------------------------- TauxTVA

TEST(TauxTVA, NewRateIsTheNormalRateOnSalesOfGoods)
{
    // A default rate must already be consistent: its fields have to read back as code 1, which is
    // taxed, so GetTaux gives the 20.0 held in taux.
    const TauxTVA rate;
    EXPECT_EQ(+rate.taux, 20.0);
    EXPECT_EQ(rate.GetAffectation(), 1);
    EXPECT_TRUE(rate.HasTVA());
    EXPECT_EQ(rate.GetTaux(), 20.0);
}

TEST(TauxTVA, EveryCodeReadsBackAndOnlyTaxedCodesGiveARate)
{
    // The codes run from 1 to 23. SetAffectation spreads a code over several fields and
    // GetAffectation finds it again from them, so two codes with the same fields would fail here.
    for (short code = 1; code <= 23; ++code) {
        TauxTVA rate;
        rate.taux = 5.5;
        rate.SetAffectation(code);
        EXPECT_EQ(rate.GetAffectation(), code);
        // Codes 1 to 8 and 12 to 15 carry VAT. For the others GetTaux gives 0 although 5.5 was put
        // in taux, so callers need not test HasTVA first.
        const bool taxed = code <= 8 || (code >= 12 && code <= 15);
        EXPECT_EQ(rate.HasTVA(), taxed) << code;
        EXPECT_EQ(rate.GetTaux(), taxed ? 5.5 : 0.0) << code;
    }
}

TEST(TauxTVA, CodeComesFromTheFieldsItsAssignmentComparesOnly)
{
    struct Case {
        AffectationTVA affectation;
        TypeOfTVA typeOfTVA;
        TypeOfTauxTVA typeOfTaux;
        Boolean immobilisation;
        short code;
    };
    // The fields are set by hand to reach combinations that no code produces. When no row of the
    // table matches, the answer is 1, as in the first three cases. Elsewhere a field that the
    // assignment ignores is given an odd value, which must not change the code.
    const Case cases[] = {
        {4, 3, 1, 0, 1},   // no purchases row has this kind of VAT
        {1, 1, 9, 0, 1},   // nor a sales row this kind of rate
        {0, 0, 0, 0, 1},   // an unknown assignment
        {4, 2, 7, 1, 15},  // the kind of rate is not compared for purchases
        {5, 9, 2, 1, 19},  // nor the kind of VAT for acquisitions
        {8, 1, 2, 1, 21},  // only the kind of rate for 8
        {2, 7, 7, 1, 9},   // nothing for 2
        {9, 0, 3, 0, 11}, {7, 1, 1, 1, 23},
    };
    for (const Case& c : cases) {
        TauxTVA rate;
        rate.affectation = c.affectation;
        rate.typeOfTVA = c.typeOfTVA;
        rate.typeOfTaux = c.typeOfTaux;
        rate.immobilisation = c.immobilisation;
        EXPECT_EQ(rate.GetAffectation(), c.code) << int(c.affectation) << " " << int(c.typeOfTVA);
    }
}

TEST(TauxTVA, CodesOutsideTheTableChangeNothing)
{
    TauxTVA rate;
    // Code 13 differs from the default code 1, so falling back to the default would be noticed as
    // well as a partial write.
    rate.SetAffectation(13);
    const TauxTVA before = rate;
    // 0 and 24 are the nearest values outside the range. The whole record is compared, so no field
    // may change before the code is refused.
    for (short code : {0, 24, -1, 1000}) {
        rate.SetAffectation(code);
        EXPECT_EQ(std::memcmp(&rate, &before, sizeof rate), 0) << code;
    }
    EXPECT_EQ(rate.GetAffectation(), 13);
}

TEST(TauxTVA, StoredFormKeepsTheOldCategoryUnswapped)
{
    TauxTVA rate;
    rate.taux = 5.5;
    rate.oldCategorie = 0x0102;
    SetText(rate.noCompte, "445710é");
    ExpectRoundTrips(rate);

    const TauxTVA stored = Encoded(rate, CPMacPowerPCEncoding());
    // Bytes 8 and 9 must equal those in memory even though this preset swaps numbers. A reader
    // that swapped them would turn 0x0102 into 0x0201.
    EXPECT_EQ(std::memcmp(RawBytes(stored) + 8, RawBytes(rate) + 8, 2), 0);
    double swapped;
    // The bytes are copied out because the stored double is in the other byte order and has no
    // meaning until it is swapped back. The check relies on a little-endian machine, where this
    // preset has to swap.
    std::memcpy(&swapped, &stored.taux, sizeof swapped);
    EXPECT_EQ(EndianNum_Swap(swapped), 5.5);
}

// ---------------------------------------------------------------- Mode

TEST(Mode, DefaultKindFollowsTheFirstSettingThatHolds)
{
    struct Case {
        const char* what;
        TypeOfMode type;
        CPResID chequierID, virementID;
        Boolean debitEnabled;
        TypeOfDebitCredit debitKind;
        Boolean creditEnabled;
        TypeOfMode expected;
        bool set;
    };
    // The order of the rules decides. A kind already set is kept and the call returns false.
    // Otherwise the cheque book comes first, then the transfer target, an enabled deferred debit
    // rule and an enabled credit rule. The first row satisfies all four and gives kModeCheque. A
    // disabled rule or a day-shift debit rule counts for nothing.
    const Case cases[] = {
        {"cheque book and transfer target", 0, 4, 7, 1, 2, 1, kModeCheque, true},
        {"transfer target", 0, 0, 7, 1, 2, 1, kModeVirement, true},
        {"kind already set", kModeCarteMagasin, 4, 7, 0, 0, 0, kModeCarteMagasin, false},
        {"deferred debit rule only", 0, 0, 0, 1, 2, 0, kModeCarteCredit, true},
        {"deferred debit rule, disabled", 0, 0, 0, 0, 2, 0, kModeAutres, false},
        {"day-shift debit rule", 0, 0, 0, 1, 1, 0, kModeAutres, false},
        {"deferred debit before credit rule", 0, 0, 0, 1, 2, 1, kModeCarteCredit, true},
        {"enabled credit rule only", 0, 0, 0, 0, 0, 1, kModeRemise, true},
        {"nothing set", 0, 0, 0, 0, 0, 0, kModeAutres, false},
    };
    for (const Case& c : cases) {
        Mode mode;
        mode.type = c.type;
        mode.chequierID = c.chequierID;
        mode.virementID = c.virementID;
        mode.debitModeType.Enabled = c.debitEnabled;
        mode.debitModeType.ModeType = c.debitKind;
        mode.creditModeType.Enabled = c.creditEnabled;
        EXPECT_EQ(mode.SetDefaultTypeOfMode(), c.set) << c.what;
        EXPECT_EQ(mode.type, c.expected) << c.what;
    }
}

TEST(Mode, ValueDateRulesSwapOnlyTheValuesTheirKindUses)
{
    Mode mode;
    mode.colorID = 0x0A0B;
    mode.expirationCarte = 0x01020304;
    SetText(mode.noCarte, "4970 1234");
    SetText(mode.titulaireCarte, "Gérard Dupré");
    SetText(mode.noAppelCarte, "0800 90 1387");
    // Both values are filled through Differed so that the second, which a delta rule does not use,
    // holds bytes that would show a swap.
    mode.debitModeType = {1, kModeTypeDelta, {.Differed = {0x0102, 0x0304}}};  // StopDay is not its own
    mode.creditModeType = {1, kModeTypeDiffered, {.Differed = {0x0506, 0x0708}}};
    ExpectRoundTrips(mode);

    const Mode stored = Encoded(mode, CPMacPowerPCEncoding());
    const unsigned char* bytes = RawBytes(stored);
    EXPECT_EQ(BigEndian16At(bytes, 8), 0x0A0Bu);
    // The debit rule starts at 10 with one byte each for Enabled and ModeType, then two 16-bit
    // values at 12 and 14. The kind reads the same in either byte order, so Decode can tell which
    // values to swap back.
    EXPECT_EQ(BigEndian16At(bytes, 12), 0x0102u);
    // A delta rule uses only its first value, so the second keeps its bytes. The deferred credit
    // rule below has both of its values swapped.
    EXPECT_EQ(std::memcmp(bytes + 14, RawBytes(mode) + 14, 2), 0);
    EXPECT_EQ(BigEndian16At(bytes, 18), 0x0506u);
    EXPECT_EQ(BigEndian16At(bytes, 20), 0x0708u);
    EXPECT_EQ(BigEndian32At(bytes, 46), 0x01020304u);

    // Another kind swaps nothing of its rule.
    mode.debitModeType.ModeType = 3;
    const Mode other = Encoded(mode, CPMacPowerPCEncoding());
    // The six bytes from 10 are the whole debit rule. The credit rule at 16 is left out because
    // its kind still swaps.
    EXPECT_EQ(std::memcmp(RawBytes(other) + 10, RawBytes(mode) + 10, 6), 0);
}

// ---------------------------------------------------------------- bank details

TEST(ORVCompteBanqueInfos, WindowsTextsConvertButOldCardNumbersStayAsStored)
{
    ORVCompteBanqueInfos infos;
    SetText(infos.banque, "Société Générale");
    SetText(infos.ville, "Besançon");
    // The accents are there to show a conversion: digits alone have the same bytes in both
    // character sets.
    SetText(infos.oldCB1, "4970 é");
    SetText(infos.oldCB2, "è 4971");
    SetText(infos.contacts[2].Name, "Hélène Noël");
    SetText(infos.noEmetteur, "123456");
    ExpectRoundTrips(infos);

    const ORVCompteBanqueInfos stored = Encoded(infos, CPWindowsEncoding());
    // The text is read by its length byte since it has no terminator. In the expected literal a
    // hex escape runs on through any hex digit, so a letter from a to f right after \xE9 would
    // need the literal to be split.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.banque + 1), stored.banque[0]),
              "Soci\xE9t\xE9 G\xE9n\xE9rale");
    // Index 0 is the length, which puts the first é of "Hélène" at index 2. The third contact is
    // used so that converting only the first would fail.
    EXPECT_EQ(stored.contacts[2].Name[2], 0xE9);  // é in Windows Latin 1
    EXPECT_EQ(std::memcmp(stored.oldCB1, infos.oldCB1, sizeof infos.oldCB1), 0);
    EXPECT_EQ(std::memcmp(stored.oldCB2, infos.oldCB2, sizeof infos.oldCB2), 0);
    EXPECT_EQ(std::memcmp(stored.noEmetteur, infos.noEmetteur, sizeof infos.noEmetteur), 0);
}

// ---------------------------------------------------------------- account header

TEST(CompteInfos, NewHeaderAndSmallRecordsHoldTheirDefaults)
{
    const CompteInfos infos;
    EXPECT_EQ(infos.header.type, kCompteInfosData);
    EXPECT_EQ(infos.crypt, kCPCryptScrambled);
    EXPECT_EQ(infos.creatorAppVersion, 9);
    EXPECT_TRUE(infos.autoGenerate && infos.compteTVA && infos.compteNoPiece);
    // A zero length byte means that a new header has an empty password.
    EXPECT_EQ(infos.passWord[0], 0);

    const Chequier chequier;
    EXPECT_EQ(+chequier.first, 1000000);
    EXPECT_EQ(+chequier.number, 50);
    EXPECT_EQ(+chequier.next, 1);
    EXPECT_EQ(RemiseInfos().group, 1);
}

TEST(CompteInfos, RoundTripsConvertingThePasswordAndKeepingCurrencyBytes)
{
    CompteInfos infos;
    infos.header.dataID = 7;
    // The first byte is the length, 5. The data contains a zero and bytes that are not UTF-8, so
    // it is copied directly instead of going through SetText.
    const unsigned char scrambled[] = {5, 0x8E, 0xFF, 0x00, 0x9A, 0x11};
    std::memcpy(infos.passWord, scrambled, sizeof scrambled);
    infos.report = MontantSet(1.5, -2.25, 3.0);
    infos.tvaTotaux = TvaMontant(100.0, 20.0);
    infos.autoIncrement = 0x0102;
    infos.nbOfOperations = 0x0304;
    // The dates exceed 2147483647, the largest signed 32-bit value, so treating them as signed
    // would be wrong.
    infos.historiqueDate = 3'400'000'000u;
    infos.historiqueOffset = 0x01020304;
    // The currency is four characters and not a number: its bytes must keep their order in every
    // encoding.
    std::memcpy(&infos.devise, "EUR ", 4);
    infos.lastReloadDate = 3'300'000'000u;
    infos.lockDate = 3'200'000'000u;
    ExpectRoundTrips(infos);

    const CompteInfos stored = Encoded(infos, CPMacPowerPCEncoding());
    const unsigned char* bytes = RawBytes(stored);
    EXPECT_EQ(BigEndian32At(bytes, 0), 0xA5B1C91Du);  // the header encodes itself
    EXPECT_EQ(BigEndian16At(bytes, 342), 0x0102u);
    EXPECT_EQ(BigEndian16At(bytes, 344), 0x0304u);
    EXPECT_EQ(BigEndian32At(bytes, 352), 3'400'000'000u);
    EXPECT_EQ(BigEndian32At(bytes, 356), 0x01020304u);
    EXPECT_EQ(std::memcmp(bytes + 360, "EUR ", 4), 0);
    EXPECT_EQ(BigEndian32At(bytes, 376), 3'200'000'000u);

    // The password keeps its bytes in the Mac presets and converts like a
    // text in the Windows one.
    EXPECT_EQ(std::memcmp(bytes + 22, scrambled, sizeof scrambled), 0);
    // The buffer has room for a length byte and 255 characters. Only the first six bytes are set,
    // and only those are compared; the length byte keeps the conversion inside them.
    unsigned char windows[256];
    std::memcpy(windows, scrambled, sizeof scrambled);
    CPEncodeString(windows, kCPMacRomanStrings, kCPWindowsStrings);
    EXPECT_EQ(std::memcmp(Encoded(infos, CPWindowsEncoding()).passWord, windows, sizeof scrambled), 0);
}

TEST(CompteRecords, SmallRecordsSwapTheirNumbers)
{
    Chequier chequier;
    SetText(chequier.prefix, "AB é");
    chequier.first = 0x01020304;
    chequier.number = 0x0506;
    ExpectRoundTrips(chequier);
    const Chequier stored = Encoded(chequier, CPMacPowerPCEncoding());
    EXPECT_EQ(BigEndian32At(RawBytes(stored), 8), 0x01020304u);
    EXPECT_EQ(BigEndian16At(RawBytes(stored), 12), 0x0506u);
    // The 1 is the default of next, which the test never set.
    EXPECT_EQ(BigEndian16At(RawBytes(stored), 14), 1u);

    CompteTarget target;
    target.aliasID = 0x0102;
    ExpectRoundTrips(target);
    EXPECT_EQ(BigEndian16At(RawBytes(Encoded(target, CPMacPowerPCEncoding())), 0), 0x0102u);
}
