#pragma once
// The query document of the SOAP directory: the root "AB_Query" with the
// attributes version, type (the verb) and environment, and the
// identification block that carries the user's name and password. The
// caller adds, in this order, a "result" attribute when the operation has
// one, the identification, and the verb's element; nothing is written
// before the query's WriteXML. Build the login after the query and destroy
// it before.

#include "framework/languages/CPXML.h"

class CPSOAPAddressBookQuery : public CPXMLWriterDocument {
public:
    CPSOAPAddressBookQuery(CPStream& stream, const unsigned char* verb);
    ~CPSOAPAddressBookQuery() override;

private:
    CPXMLWriterAttribute mVersion;
    CPXMLWriterAttribute mType;
    CPXMLWriterAttribute mEnvironment;
};

class CPSOAPAddressBookLogin : public CPXMLWriterNode {
public:
    CPSOAPAddressBookLogin(CPSOAPAddressBookQuery& query, const unsigned char* user, const unsigned char* password);
    // Leaves the query.
    ~CPSOAPAddressBookLogin() override;

private:
    CPXMLWriterValue mUser;
    CPXMLWriterValue mPassword;
};
