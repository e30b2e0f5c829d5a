// The JPK_KR file's fixed parts and the rules by which the writer (JpkRun::WriteJpkKrHeader) classifies what it
// writes: the schema's namespaces, the kind of a document by its group, the account's type and its class text.
// The writer itself is a member of the audit-file run (JpkRun.h); these are its plain pieces.
#pragma once

#include <string>
#include <string_view>

// The namespaces the JPK_KR(1) schema declares: its own (the file's default namespace) and that of the
// ministry's type definitions of 2016-01-25 (the prefix etd).
namespace JpkKrSchema {
inline constexpr const char* Namespace = "http://jpk.mf.gov.pl/wzor/2016/03/09/03091/";
inline constexpr const char* DefinitionsNamespace =
    "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";
}  // namespace JpkKrSchema

// RodzajDowodu: the first two characters of the number and the group's text ("00 BO", "10 Sprzedaż", "22 Zakup-50%
// paliwo", "30 BANK", "60 KASA"; a group without its own text " PK").
std::string JpkDocumentKind(std::string_view dowod);

// TypKonta: "bilansowe, rozliczeniowe" for a key beginning with the receivables or the payables prefix (an empty
// prefix matches nothing), else "bilansowe".
std::string JpkAccountType(std::string_view key, std::string_view receivablesPrefix, std::string_view payablesPrefix);

// OpisZespolu of a class digit '0'..'9'; "" for any other first character.
std::string_view JpkClassText(char digit);
