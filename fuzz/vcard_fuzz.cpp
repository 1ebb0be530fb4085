// vCard texts, read as the address book reads a contact file: the contacts
// read must write back as vCard texts that read again, as many contacts.

#include "fuzz/FuzzTarget.h"
#include "platform/services/VCardText.h"

// A text that ReadVCards refuses ends the run without a failure; one it accepts is held to a round
// trip through WriteVCard, judged by the number of contacts and not by their fields. FuzzSeeds
// writes two of its texts with WriteVCard and gives the third by hand.
void FuzzOne(const unsigned char* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<VCardContact> contacts;
    std::string error;
    if (!ReadVCards(text, &contacts, &error))
        return;
    // All contacts go into one text. If none was read, the text is empty and must still be
    // accepted.
    std::string written;
    for (const VCardContact& contact : contacts)
        written += WriteVCard(contact);
    std::vector<VCardContact> again;
    FuzzCheck(ReadVCards(written, &again, &error), "what was written reads again");
    FuzzCheck(again.size() == contacts.size(), "as many contacts");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    VCardContact person;
    person.uid = "urn:uuid:1";
    person.name[kVCardFamilyName] = "Durand";
    person.name[kVCardGivenName] = "Éloïse";
    person.organization = "Boulangerie; du coin";
    person.url = "https://example.org";
    VCardItem phone;
    phone.types = {"cell"};
    phone.label = "portable";
    phone.value = "+33 6 12 34 56 78";
    person.phones.push_back(phone);
    VCardAddress address;
    address.types = {"work"};
    // The comma and the line break must be escaped in a vCard value, as must the semicolon in the
    // organization above.
    address.parts[kVCardStreet] = "12, rue des Lilas\nBâtiment B";
    address.parts[kVCardLocality] = "Lyon";
    person.addresses.push_back(address);
    VCardContact company;
    company.kind = "org";
    // Long enough to pass the 75 octets after which vCard lines are folded.
    company.organization = std::string(120, 'x');
    company.siren = "123456789";
    // The last text has bare line feeds and a folded FN line, continued by the space before
    // "Martin".
    return {FuzzBytesOf(WriteVCard(person)), FuzzBytesOf(WriteVCard(person) + WriteVCard(company)),
            FuzzBytesOf("BEGIN:VCARD\nVERSION:3.0\nN:Martin;Paul\nFN:Paul\n Martin\nEND:VCARD\n")};
}
