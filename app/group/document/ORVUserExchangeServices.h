#pragma once
// What the group's accounts list asks of the group's exchanges and
// business services: the XMD and XML exports, the text import, the 2035
// statement import, sending the balances and the web shop's invoices.
// Their subsystems install the service; without one, nothing is offered:
// Installed() is false, each question answers false and nothing runs.

class CPFileSpec;
class ORVUserPreferences;

class ORVUserExchangeService {
public:
    virtual ~ORVUserExchangeService() = default;
    virtual bool ExportXMD(ORVUserPreferences& group, bool withComptes, bool compatible) = 0;
    virtual bool ExportXML(ORVUserPreferences& group) = 0;
    // True when the file was a text file the group imported.
    virtual bool ImportTEXTFile(ORVUserPreferences& group, const CPFileSpec& file) = 0;
    // A group exchange file into the group; true when it was imported. Its
    // failures are told to the user here.
    virtual bool ImportXMD(ORVUserPreferences& group, CPFileSpec& file) = 0;
    virtual bool IsABC2035ImportFile(const CPFileSpec& file) = 0;
    virtual void ImportABC2035File(const CPFileSpec& file) = 0;
    // At once with `now`, else through the sending assistant.
    virtual void SendSoldes(ORVUserPreferences& group, bool now) = 0;
    // Downloads the web shop's orders and keeps the settings it updates.
    virtual void DownloadDIVU(ORVUserPreferences& group) = 0;
    // Whether the balances sending and the web shop's download are there:
    // their commands stay disabled while they are not.
    virtual bool SendsSoldes() const { return true; }
    virtual bool DownloadsDIVU() const { return true; }
};

// The service installed before; null removes it.
ORVUserExchangeService* ORVSetUserExchangeService(ORVUserExchangeService* service);
ORVUserExchangeService* ORVGetUserExchangeService();

// The calls through the installed service.
namespace ORVUserExchange {
bool Installed();
// Installed and offering that exchange.
bool SendsSoldes();
bool DownloadsDIVU();
bool ExportXMD(ORVUserPreferences& group, bool withComptes, bool compatible);
bool ExportXML(ORVUserPreferences& group);
bool ImportTEXTFile(ORVUserPreferences& group, const CPFileSpec& file);
// Without a service the group's own import runs (ORVUserDocumentInterface::
// ImportXMD, which tells its failures) and the answer is false.
bool ImportXMD(ORVUserPreferences& group, CPFileSpec& file);
bool IsABC2035ImportFile(const CPFileSpec& file);
void ImportABC2035File(const CPFileSpec& file);
void SendSoldes(ORVUserPreferences& group, bool now);
void DownloadDIVU(ORVUserPreferences& group);
}  // namespace ORVUserExchange
