// The annex 4 balance-sheet workbench.
#include "QJ_Bil_MikroZ4.h"

// Defines the annex 4 unit variables and passes them by reference to the shared frame.
std::string PrepDateZ4;
std::string XmlFileNameZ4;
int CurrentFormulaRowZ4 = 0;

TOBilansMikroZal4::TOBilansMikroZal4(QWidget* owner)
    : AnnexWorkbenchWindow(WorkbenchMikroZ4(), {PrepDateZ4, XmlFileNameZ4, CurrentFormulaRowZ4}, owner) {}
