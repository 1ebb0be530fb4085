// Replies of a SOAP server, read as the directory reads them: the bytes as
// the envelope the transport reads, then as the answer document of the
// directory's reads (entries and their lists, addresses, selections, the
// ping).

#include "framework/internet/soap/CPHttpSOAPTransport.h"
#include "framework/internet/soap/CPSOAPAddressBook.h"
#include "fuzz/FuzzTarget.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/internet/soap/SOAPTestSupport.h"

void FuzzOne(const unsigned char* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CPSOAPAnswer envelope;
    // The envelope's error and value are asked for only when the reply reads; the address book
    // below gets the bytes either way.
    if (CPReadSOAPReply(bytes, envelope)) {
        short code = 0;
        unsigned char text[256];
        envelope.GetError(&code);
        envelope.GetErrorString(text);
        envelope.GetValue(SOAPText("answer"), text);
    }

    RecordingSOAPTransport transport;
    // The transport and the dialogs are installed before the book is made, and being declared
    // first they also outlive it.
    RecordingSOAPTransport::Scope installed(&transport);
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogScope(dialogs);
    CPSOAPAddressBook book(SOAPText("https://annuaire/4DSOAP/"), nullptr, SOAPText("Annuaire"), SOAPText("JD"),
                           SOAPText("pw"));
    // One copy of the reply for each of the four calls made on book below: IsAvailable,
    // GetNbOfEntries, GetEntry and GetAllEntries.
    for (int i = 0; i < 4; ++i)
        transport.replies.push_back(RecordingSOAPTransport::Answer(bytes));
    book.IsAvailable();
    book.GetNbOfEntries(kABAll);
    std::unique_ptr<CPAddressBookEntry> entry;
    if (book.GetEntry(1, &entry)) {
        unsigned char text[256];
        CPAddressBookCode type = 0;
        // Numbering starts at 1 and includes the count itself. Both texts go to the same buffer,
        // since only the success of the read matters.
        for (long i = 1; i <= entry->GetNbOfPhoneNumbers(); ++i)
            FuzzCheck(entry->GetNthPhoneNumber(i, &type, text, text), "every phone counted reads");
        for (CPAddressBookCode property : {kABFirstName, kABLastName, kABGenre, kABCompanyID})
            entry->GetProperty(property, text);
        std::unique_ptr<CPAddressBookAddress> address;
        for (long i = 1; i <= entry->GetNbOfAddresses(); ++i) {
            // A counted address must read, and the check comes before the address is used.
            FuzzCheck(entry->GetNthAddress(i, &address), "every address counted reads");
            address->GetProperty(kABCity, text);
        }
        // Lookups by type and by name may find nothing, so their results are not checked.
        entry->GetAddressByType(kABWork, &address);
        entry->GetAddressByName(SOAPText("Siège"), &address);
    }
    std::unique_ptr<CPAddressBookSelection> selection;
    if (book.GetAllEntries(kABAll, &selection, 0)) {
        // The count comes from the reply, so at most 50 entries are read however many it
        // announces.
        for (long i = 1; i <= selection->GetNbOfEntries() && i <= 50; ++i) {
            CPAddressBookRef ref = 0;
            selection->GetNthEntry(i, &ref, &entry);
        }
    }
}

std::vector<FuzzBytes> FuzzSeeds()
{
    // One document answers all four of the book's calls: the ping, a count of 2, a full entry, and
    // a list of two entries. Its address has the type and the name that FuzzOne looks up.
    const std::string entry =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><AB_Answer><ping>0</ping><count><person>2</person></count>"
        "<entry id=\"5\" kind=\"person\"><firstname>Zoé</firstname><phone kind=\"mobile\" name=\"P\"><number>06"
        "</number></phone><email kind=\"office\"><address>a@b.fr</address></email><address name=\"Siège\" "
        "type=\"work\"><city>Paris</city></address></entry><entries><entry id=\"1\"/><entry id=\"2\"/></entries>"
        "</AB_Answer>";
    // The document goes in bare, then escaped inside an envelope's answer element, the value
    // FuzzOne asks the envelope for; the last seed is a fault, for the error code and text.
    return {FuzzBytesOf(entry),
            FuzzBytesOf(LoopbackSOAPServer::Envelope("<m:r xmlns:m=\"urn:x\"><answer>" +
                                                     LoopbackSOAPServer::Escaped(entry) + "</answer></m:r>")),
            FuzzBytesOf(LoopbackSOAPServer::Envelope(
                "<SOAP-ENV:Fault><faultcode>SOAP-ENV:12</faultcode><faultstring>x</faultstring></SOAP-ENV:Fault>"))};
}
