// The start-up sequence of the main window, run when the window is created: the exception handling of the
// program and the skin, today's date and the system's date format, the data folders under the program's folder,
// a probe of the table engine, the start file, the login, the company (the first run takes the start company
// "WZOR"; otherwise the company list, honouring the company's lock file), the period dialog, the year set-up and
// the opening of the company-year. The part owns the start file's dataset and the probe table; at the end of the
// program it writes the start file again.
//
// A start-up step the user refuses (login, company list, period dialog) raises EZakoncz; a table engine that
// cannot create the probe table raises EKoniec with the engine's own text (ProgramStop.h).
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "CompanyYear.h"
#include "db/dataset.h"
#include "db/table.h"

class MainCompanyYear;
class MainSkinGallery;
class QWidget;
namespace ui {
class Ribbon;
}

// What the start asks of its window.
class StartupSide {
 public:
  // The window: the owner of the login, company list and period dialogs.
  virtual QWidget* Window() = 0;
  // The program's exception handler (after the standard box): EKoniec and EZakoncz stop the program.
  virtual void HandleAppException(std::exception_ptr e) = 0;
  // The month box shows CurrentMonth.
  virtual void ShowCurrentMonth() = 0;
  // The caption of the loaded period and company.
  virtual void ShowPeriodCaption() = 0;

 protected:
  ~StartupSide() = default;
};

class MainStartup {
 public:
  // `programFolder`: the folder of the program file; its FK/ subfolder is the data root.
  MainStartup(StartupSide& side, ui::Ribbon& ribbon, MainSkinGallery& skins, MainCompanyYear& companyYear,
              std::string programFolder);

  // The whole start-up sequence.
  void Run();
  // The start file names the loaded company for the next start (a failed write is shown; the end goes on).
  void WriteStartFile();

 private:
  void StartExceptionHandling();
  void ReadTodayAndDateFormat();
  void MakeDataFolders();
  void ProbeTableEngine();
  void ReadStartFile();
  void LogIn();
  void OpenStartCompanyOnFirstRun();
  void ChooseCompanyOfStartFile();
  void ChoosePeriodAndSetUpYear();
  void OpenFirstCompanyYear();

  StartupSide& side_;
  ui::Ribbon* Ribbon;
  MainSkinGallery& skins_;
  MainCompanyYear& companyYear_;
  std::string programFolder_;
  // The start file's one row, the table-engine probe InitB.db (it exists only for the moment of the probe).
  db::Dataset cdsStart;
  db::Table InitBT;
  std::string StartFileName;                  // "Start_firmyQJ.XML"
  std::optional<StartFileRecord> startFile_;  // the start file's row, while the start runs
};
