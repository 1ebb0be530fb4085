#pragma once
// The address book kept on a directory server that speaks SOAP. Built with
// the address of the server's SOAP endpoint, the address of its service
// description, a service name and two credentials; nothing is contacted at
// construction. Its exchanges with the server come with the SOAP client; until
// then only availability is answered and Open refuses.

#include "framework/internet/CPAddressBook.h"

class CPSOAPAddressBook : public CPAddressBook {
public:
    // Texts are length-prefixed; null stands for the empty text.
    CPSOAPAddressBook(const unsigned char* soapURL, const unsigned char* wsdlURL, const unsigned char* service,
                      const unsigned char* user, const unsigned char* password);
    ~CPSOAPAddressBook() override;
    CPSOAPAddressBook(const CPSOAPAddressBook&) = delete;
    CPSOAPAddressBook& operator=(const CPSOAPAddressBook&) = delete;

    CPAddressBookType GetType() override;  // 'SOAP'
    CPAddressBookCode GetKind() override;  // persons and companies, linkable
    // Whether the host of the SOAP endpoint can be reached.
    bool IsAvailable() override;

    const unsigned char* GetSOAPURL() const { return mSOAPURL; }
    const unsigned char* GetWSDLURL() const { return mWSDLURL; }
    const unsigned char* GetServiceName() const { return mService; }
    // The host named by the endpoint address, without scheme, port or path.
    unsigned char* GetHost(unsigned char* host) const;

private:
    unsigned char mSOAPURL[256];
    unsigned char mWSDLURL[256];
    unsigned char mService[256];
    unsigned char mUser[256];
    unsigned char mPassword[256];
};
