// The annex 6 balance-sheet workbench.
#include "QJ_Bil_OP_Z6.h"

// Defines the annex 6 unit variables and passes them by reference to the shared frame.
std::string PrepDateZ6;
std::string XmlFileNameZ6;
int CurrentFormulaRowZ6 = 0;

TOBilansOPZal6::TOBilansOPZal6(QWidget* owner)
    : AnnexWorkbenchWindow(WorkbenchOPZ6(), {PrepDateZ6, XmlFileNameZ6, CurrentFormulaRowZ6}, owner) {}
