#pragma once

// Validation of an XML document against a W3C XML Schema, both given as
// bytes. Neither is allowed to reach outside: no network, no DTD, no
// external entity, and a schema that includes or imports another document
// cannot load it (it fails to compile instead). An xsi:schemaLocation in the
// document is not followed; only the schema given counts.

#include <string>
#include <string_view>
#include <vector>

struct XmlSchemaValidation {
    // True when the schema compiled and the document is valid against it.
    bool valid = false;
    // One line per problem ("line N: message"), the schema's first.
    std::vector<std::string> errors;
};

XmlSchemaValidation ValidateXmlWithSchema(std::string_view document, std::string_view schema);
