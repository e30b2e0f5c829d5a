// The contractor register's pick at the edge of the program-wide state: the typed entry cmd::PickContractor
// (ShellEntryPoints.h) runs this adapter, which opens the register TFirmyORAH in its mode 1 and gives back the
// contractor it closed on. The register still reads its mode from the program-wide state and leaves its contractor
// there, so the adapter leaves what the register and the later windows read:
//
//   * OpenMode 1 and MainWindowReady false, as the register's mode 1 runs for another window;
//   * ContractorSymbol: the contractor focused at the close (the document window's header and the printouts of the
//     contractor read it later);
//   * NewContractorSymbol: emptied again after the register read it;
//   * DialogAccepted: whether the user chose the contractor.
#pragma once

#include <optional>

#include "ShellEntryPoints.h"

class QWidget;

// The register over `owner` with the request's new symbol offered; the contractor focused at the close, nothing
// when none was.
std::optional<ContractorPickResult> PickContractor(QWidget* owner, const ContractorPickRequest& request);
