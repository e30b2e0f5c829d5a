// The annex 1 balance-sheet workbench.
#include "QJ_Bil_Inne_Z1.h"

// Defines the annex 1 unit variables and passes them by reference to the shared frame.
std::string PrepDateZ1;
std::string XmlFileNameZ1;
int CurrentFormulaRowZ1 = 0;

TOBilansInneZal1::TOBilansInneZal1(QWidget* owner)
    : AnnexWorkbenchWindow(WorkbenchInneZ1(), {PrepDateZ1, XmlFileNameZ1, CurrentFormulaRowZ1}, owner) {}
