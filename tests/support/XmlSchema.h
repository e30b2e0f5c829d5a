// Validation of the XML files the program writes against their official schemas, offline: xmllint (Debian
// libxml2-utils) with --nonet, the schema folder's catalog.xml mapping the published addresses of the schemas'
// imports onto the copies in tests/schemas; and the plain well-formedness check of files without a schema.
#pragma once

#include <string>

// The folder of a schema set in tests/schemas ("eSprawozdania_v1-2").
std::string SchemaFolder(const std::string& set);

// "" when the file validates against `mainSchema` of the folder; else what xmllint reports (or why it could not
// run). Without xmllint the running test fails (ADD_FAILURE) and the text says it is not installed.
std::string SchemaErrors(const std::string& xmlFile, const std::string& schemaFolder, const std::string& mainSchema);

// True when xmllint can be run here (scripts/setup installs it; the tests assert it, never skip).
bool XmllintAvailable();

// "" when xmllint --nonet --noout reads the file as well-formed XML; else what it reports; without xmllint as
// SchemaErrors.
std::string WellFormedErrors(const std::string& xmlFile);
