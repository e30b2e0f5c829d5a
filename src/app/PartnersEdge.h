// The partners' routines at the edge of the program-wide state: the partner list, the print dispatcher's code 205
// and the tax windows' entries call these adapters, which run the plain functions of Partners.h with the loaded
// company and year and leave in the program-wide state only what later windows and files read:
//
//   * the partner list's hand-over (DialogAccepted, PartnerPit5lFlag, the company values and, with OpenMode 1,
//     the partner values): the partners' tax windows, the transfer form and the partner record read them;
//   * the folders of the partner record (DataFolderSuffix, ParamFolder, DataFolderPath): the tax windows read
//     them;
//   * TransferAmount, PartnerCount, OpenMode and PrintCode of the flow: the transfer form, the partner list and
//     the tax windows read them.
#pragma once

#include "Partners.h"

class QWidget;

// Leaves the hand-over of the partner list (PartnerHandOverOf) in the program-wide state, DialogAccepted :=
// `accepted`.
void TakePartnerHandOver(const db::Dataset& company, const db::Dataset& partner, int openMode, bool accepted);

// The partner record of Par_dll.XML from the program-wide partner and company values, saved in -PARAM-; sets
// DataFolderSuffix (empty), ParamFolder and DataFolderPath. Raises db::Error when the file cannot be written.
void WritePartnerParams();

// The transfer fields of the loaded company written over Par_dll.XML in -PARAM-; TransferAmount := its KWOTA.
// Raises db::Error as WriteTransferParams(paramFolder, in).
void WriteTransferParams();

// The partners' income tax (print code 205): with no partner in the year the information NoPartnersText;
// otherwise PartnerCount and OpenMode := 1, then for each partner chosen from the list: the partner record,
// PrintCode 205 with the entry ShowPit5 or 206 with ShowPit5L by PartnerPit5lFlag, WriteTransferParams and,
// with a tax due above 0, the entry ShowTOPrzelUSH; a cancelled list skips these. With two partners or more
// the user is asked whether to take the next one. The entries are run with `owner`.
void RunPartnersTax(QWidget* owner, const PartnersTaxHooks& hooks);
