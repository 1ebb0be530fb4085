#pragma once
// The group exchange behind the accounts list's service: its XMD and XML
// exports, its imports (the 2035 export file among them, into the current
// group), the sending of balances through the sender it is given, and the
// web shop's orders through the download the invoicing installs
// (ORVProDownloadDIVU.h).

#include <functional>

#include "app/group/document/ORVUserExchangeServices.h"
#include "app/group/interchange/ORVUserListStructures.h"

class ORVUserGroupExchange : public ORVUserExchangeService {
public:
    // `sets` gives a group's VAT returns and fixed assets (the file class
    // keeps them); without it those lists are written empty.
    using BusinessSetsOf = std::function<ORVUserBusinessSets(ORVUserPreferences&)>;
    // Sends a group's balances, at once with `now`, else through the
    // sending assistant; without one the sending is not offered.
    using SoldesSender = std::function<void(ORVUserPreferences&, bool now)>;
    explicit ORVUserGroupExchange(BusinessSetsOf sets = nullptr, SoldesSender sender = nullptr);

    bool ExportXMD(ORVUserPreferences& group, bool withComptes, bool compatible) override;
    bool ExportXML(ORVUserPreferences& group) override;
    // A text file made into a new member account.
    bool ImportTEXTFile(ORVUserPreferences& group, const CPFileSpec& file) override;
    // The group exchange file (ORVUserXMDImport), its failures told.
    bool ImportXMD(ORVUserPreferences& group, CPFileSpec& file) override;
    // False too for a file that cannot be read: the other imports say why.
    bool IsABC2035ImportFile(const CPFileSpec& file) override;
    // Into the current group, with its fixed assets; failures are told.
    void ImportABC2035File(const CPFileSpec& file) override;
    // Through the sender; nothing without one.
    void SendSoldes(ORVUserPreferences& group, bool now) override;
    // The shop's orders by the group's settings; the settings the download
    // updates (the next order) are kept.
    void DownloadDIVU(ORVUserPreferences& group) override;
    bool SendsSoldes() const override { return static_cast<bool>(mSender); }
    // Once the invoicing has installed its download.
    bool DownloadsDIVU() const override;

private:
    BusinessSetsOf mSets;
    SoldesSender mSender;
};
