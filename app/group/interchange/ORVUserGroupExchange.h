#pragma once
// The group exchange behind the accounts list's service: its XMD and XML
// exports. The text and 2035 imports, the sending of balances and the web
// shop's orders belong to other subsystems and answer here as nothing
// installed does (false, nothing runs).

#include <functional>

#include "app/group/document/ORVUserExchangeServices.h"
#include "app/group/interchange/ORVUserListStructures.h"

class ORVUserGroupExchange : public ORVUserExchangeService {
public:
    // `sets` gives a group's VAT returns and fixed assets (the file class
    // keeps them); without it those lists are written empty.
    using BusinessSetsOf = std::function<ORVUserBusinessSets(ORVUserPreferences&)>;
    explicit ORVUserGroupExchange(BusinessSetsOf sets = nullptr);

    bool ExportXMD(ORVUserPreferences& group, bool withComptes, bool compatible) override;
    bool ExportXML(ORVUserPreferences& group) override;
    // A text file made into a new member account.
    bool ImportTEXTFile(ORVUserPreferences& group, const CPFileSpec& file) override;
    // The group exchange file (ORVUserXMDImport), its failures told.
    bool ImportXMD(ORVUserPreferences& group, CPFileSpec& file) override;
    bool IsABC2035ImportFile(const CPFileSpec&) override { return false; }
    void ImportABC2035File(const CPFileSpec&) override {}
    // The balances sending and the web shop come with the business records.
    void SendSoldes(ORVUserPreferences&, bool) override {}
    void DownloadDIVU(ORVUserPreferences&) override {}
    bool SendsSoldes() const override { return false; }
    bool DownloadsDIVU() const override { return false; }

private:
    BusinessSetsOf mSets;
};
