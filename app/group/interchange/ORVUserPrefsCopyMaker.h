#pragma once
// The copy of an open account group into another, fresh group document
// (save as, backup, change of reference currency): its number settings,
// identity and password, its preference records, its reference lists with
// their display orders, then its invoices by calendar day (the same day in
// source order), each under its own number.
//
// With a currency code the copy is re-based on that currency: the currency
// list is rewritten so that it becomes the reference (ID 1), and the
// objectives, budget values, VAT returns and article prices are converted.
// A code the source does not know, or whose rate or base is 0, is refused
// before anything is written.
//
// A failure of the copy is shown once ("Problème rencontré lors de la copie
// du compte !", 351/31, with its code when it has one) and ends as the
// silent cancellation (the bare code 0); what the steps already wrote stays
// in the target, which the callers do not keep. The file layer derives its
// copy makers from this class: they read the invoices their own way and
// copy the raw records only a group file holds.

#include <cstdint>
#include <vector>

#include "app/records/ORVFactureObject.h"
#include "app/records/ORVRecordLayout.h"

class CPDialDialog;
class ORVUserPreferences;

// One invoice of the source, by position: the data pass keeps these, not
// the invoices.
struct UserCopyDataItem {
    CPDate date = 0;             // the invoice document's
    std::uint32_t position = 0;  // in the source's invoice store

    // Earlier calendar day first (the time of day does not count), then the
    // smaller position.
    static int CompareItems(const UserCopyDataItem& a, const UserCopyDataItem& b);
};

class ORVUserPrefsCopyMaker {
public:
    ORVUserPrefsCopyMaker(ORVUserPreferences& source, CPDialDialog* progress);
    virtual ~ORVUserPrefsCopyMaker();
    ORVUserPrefsCopyMaker(const ORVUserPrefsCopyMaker&) = delete;
    ORVUserPrefsCopyMaker& operator=(const ORVUserPrefsCopyMaker&) = delete;

    // The whole copy into `target`; `devise`: the copy's reference currency
    // (0 keeps the source's); `date` is for the layers that make a history.
    // The dial shows 10, 30, 70 and 100 after the four steps.
    virtual void Copy(ORVUserPreferences& target, std::uint32_t devise, std::uint32_t date);

    // The number settings, the identity and the password's stored form.
    virtual void CopyInfos();
    // The number settings again, the group's preference records and the
    // raw window and column records of its list editors; then, unchanged,
    // every other preference record the group holds (the fixed-asset,
    // accounting, report, web-shop, synchronisation and sole-trader
    // settings among them), so that a copy loses none.
    virtual void CopyPrefs();
    // The reference lists under the same IDs, their display orders, then,
    // for a change of currency, the re-based currencies and the converted
    // amounts.
    virtual void CopyResources();
    // MakeDataArray, then CopyDataArray.
    virtual void CopyData();

    // First pass: one item per invoice of the source.
    virtual void MakeDataArray();
    virtual bool GetFirstFacture(FactureHeader* header, unsigned* position);
    virtual bool GetNextFacture(FactureHeader* header, unsigned* position);
    virtual void AddDataFacture(unsigned date, unsigned position);
    // Second pass: the items sorted, each invoice re-read by position and
    // added to the target, inside one bulk change of the target.
    virtual void CopyDataArray();
    virtual bool GetFacture(unsigned position, Facture* facture);
    // Adds the invoice to the target under its own number.
    virtual void AddFacture(Facture& facture, unsigned* position);

    // An amount of the source's reference currency in the copy's (unchanged
    // when the copy keeps it), through the target's re-based currencies.
    double ConvertToDevise(double amount) const;

    const std::vector<UserCopyDataItem>& GetDataArray() const { return mData; }

protected:
    ORVUserPreferences& mSource;
    ORVUserPreferences* mTarget = nullptr;
    std::uint32_t mDevise = 0;
    CPDialDialog* mProgress;

private:
    // Refuses a currency the source does not have, or of rate or base 0.
    void CheckDevise() const;
    // The preference blocks and stored 'PREF' records the steps above do
    // not name, as they are.
    void CopyOtherPrefs();
    void RebaseDevises();
    void ConvertResources();
    // The amount stored at `amount` (of any alignment), converted in place.
    void ConvertAt(unsigned char* amount) const;
    void Progress(short value);
    void NextCursor();

    std::vector<UserCopyDataItem> mData;
};
