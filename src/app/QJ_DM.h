// The data module: the one owner of the datasets that more than one window uses. It holds the table
// components of the system, company and year tables, the providers and client datasets through which the
// journal, the chart of accounts, the contractors and the settlements are edited, two queries, the memory table
// of the budget printout, the report datasets and exports of its journal and budget printouts with their one
// value handler, and the skin. On top of the table layouts (qjTables.h) it adds the calculated fields, the rule
// that a posting line holds at most one settlement account, the display of the settlement number and the
// report variables.
//
// Components carry the names the windows know them by (`NotyRejT`, `cdsNotyRejT`, `dsCdsNotyRejT` ...). No
// component carries a folder when the module is created: the code that opens a table points it at its folder
// first (SetTableFolder), and a client dataset is opened from its provider's table as it is set then
// (OpenClient). A data source is the dataset pointer a grid or a detail dataset binds to.
//
// There is one module per run, reached through the pointer DM: the program entry creates it first and test
// fixtures create their own (DataModuleScope), so no state ties one test to another.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/dataset.h"
#include "db/query.h"
#include "db/table.h"
#include "report/DatasetSource.h"
#include "report/Report.h"

// A dataset provider: the table a client dataset loads its rows from and applies its changes to.
struct Provider {
  db::Table* DataSet;
  db::Dataset* Client;
};

// A data source: the dataset that grids and detail datasets bind to.
using DataSource = db::Dataset*;

// Settings of the PDF export of the module's reports.
struct PdfExportSettings {
  int Quality = 95;
  bool OverwritePrompt = false;  // an existing file is replaced without asking
};

// Settings of the CSV export of the module's reports: ";" between fields, the ANSI code page (CP1250).
struct CsvExportSettings {
  std::string Separator = ";";
  bool UTF8 = false;
  bool OEMCodepage = false;
};

// The skin of the layout look and feel that the windows' layout controls use.
struct SkinLookAndFeel {
  std::string SkinName;
};

struct SkinController {
  bool UseSkins = false;
};

class TDM {
 public:
  TDM();
  ~TDM();
  TDM(const TDM&) = delete;
  TDM& operator=(const TDM&) = delete;

  // ---- table components: year folder ------------------------------------------------------------------
  db::Table NotyRejT{"", "Rejestrqj.db"};  // index LSTDOWX while open
  db::Table NotyT{"", "Notyqj.db"};        // index DOWODX while open
  db::Table KontaT{"", "Kontaqj.db"};
  db::Table KlienciT{"", "Klienciqj.db"};
  db::Table Fakt_kontrahT{"", "Fakt_kontrahn.db"};
  db::Table KlonNotyRejT{"", "RejestrKlon.db"};  // index LSTDOWX while open
  db::Table Dok_wewnT{"", "Dok_wewn.db"};
  db::Table TransRozT{"", "Transroz.db"};
  db::Table RozliczT{"", "Rozlicz.db"};  // read by NRTRANSX under cdsTransRozT
  db::Table ParamT{"", "Paramqj.db"};
  db::Table DopisekT{"", "Dopisz.db"};
  db::Table MiastauT{"", "Miastau.db"};  // ordered by KOD
  db::Table KontSynT{"", "Kontsyntqj.db"};
  db::Table DziennikT{"", "Dzienniqj.db"};
  db::Table KontaMaskiGrT{"", "Konta_maski_gr.db"};  // calculated Maska
  db::Table NrRejMcT{"", "NrRejMc.db"};
  db::Table KprWlasT{"", "Kprwlas.db"};
  db::Table BdochT{"", "Bdoch.db"};  // calculated PROCWYK
  db::Table BwydT{"", "Bwyd.db"};    // calculated PROCWYK
  db::Table RZiS_Inne_Z1_KT{"", "Z1_Inne_RZiS_K.db"};
  db::Table RZiS_Inne_Z1_PT{"", "Z1_Inne_RZiS_P.db"};
  db::Table RZiS_MikroZ4T{"", "Z4_Mikro_RZiS.db"};
  db::Table RZiS_Male_Z5_KT{"", "Z5_Male_RZiS_K.db"};
  db::Table RZiS_Male_Z5_PT{"", "Z5_Male_RZiS_P.db"};
  db::Table RZiS_OP_Z6T{"", "Z6_OP_RZiS.db"};
  db::Table Inne_Z1_MemT{"", "Z1_Inne_Bil_Mem_v1_2.db"};
  db::Table MikroZ4_MemT{"", "Z4_Mikro_Bil_Mem_v1_2.db"};
  db::Table Male_Z5_MemT{"", "Z5_Male_Bil_Mem_v1_2.db"};
  db::Table OP_Z6_MemT{"", "Z6_OP_Bil_Mem_v1_2.db"};
  // ---- company folder, its WSPOLNY folder, SYSTEM and -PARAM- ----------------------------------------
  db::Table NotyRejMasterT{"", "NotyrejaMaster.db"};
  db::Table NotyDetailT{"", "NotyDetail.db"};  // index DowIdx; detail of NotyRejMasterT on DOWOD
  db::Table LataksT{"", "Lataksqj.db"};
  db::Table UzytkowT{"", "Uzytk_QJ.db"};
  db::Table OperT{"", "Operator.db"};
  db::Table TypKont{"", "Konta_typ.db"};
  db::Table KontaMaskiT{"", "Konta_maski.db"};
  db::Table SkalaPodT{"", "Skalapodqj.db"};

  // ---- client datasets -------------------------------------------------------------------------------
  db::Dataset cdsNotyRejT;  // headers; MCREJ, SUMNETTO, SUMVAT, SUMBRUTTO
  db::Dataset cdsNotyT;     // posting lines; CWN, CMA, CalcKwota, CalcRoznicaWNMA; KONTO1/KONTO2 rule
  db::Dataset cdsKontaT;    // chart of accounts; ROZNICA, ParentID
  db::Dataset cdsKlienciT;
  db::Dataset cdsFakt_kontrahT;
  db::Dataset cdsDok_wewnT;
  db::Dataset cdsKlonNotyRejT;  // clone headers; as cdsNotyRejT
  db::Dataset cdsKlonNotyT;     // clone lines, over NotyT
  db::Dataset cdsTransRozT;
  db::Dataset cdsRozliczT;        // detail of cdsTransRozT on NRTRANS
  db::Dataset cdsKodyUST;         // tax offices, loaded from SYSTEM/cdsKodyUST.xml: Kodus, Nazwaurzskarb
  db::Dataset cdsNotyRejAnaliza;  // headers of the snapshot cdsNotyRejT.xml; as cdsNotyRejT plus GrDow
  db::Dataset cdsNotyAnaliza;     // lines of the snapshot cdsNotyT.xml; as cdsNotyT plus McRej, GrDow

  // ---- providers -------------------------------------------------------------------------------------
  Provider dspNotyRejT{&NotyRejT, &cdsNotyRejT};
  Provider dspNotyT{&NotyT, &cdsNotyT};
  Provider dspKontaT{&KontaT, &cdsKontaT};
  Provider dspKlienciT{&KlienciT, &cdsKlienciT};
  Provider dspFakt_kontrahT{&Fakt_kontrahT, &cdsFakt_kontrahT};
  Provider dspDok_wewnT{&Dok_wewnT, &cdsDok_wewnT};
  Provider dspKlonNotyRejT{&KlonNotyRejT, &cdsKlonNotyRejT};
  Provider dspKlonNotyT{&NotyT, &cdsKlonNotyT};
  Provider dspTransRozT{&TransRozT, &cdsTransRozT};
  Provider dspRozliczT{&RozliczT, &cdsRozliczT};

  // ---- queries and the memory table ------------------------------------------------------------------
  db::Query QryNoty;  // SQL set by the journal printouts and the cash report
  db::Query Qry125;
  db::Dataset MemBudzetDetailT;  // ID, SYMBOL, NAZWA, KWOTAPLAN, KWOTAREAL; calculated PROCWYK

  // ---- data sources ----------------------------------------------------------------------------------
  DataSource dsNotyRejT = &NotyRejT, dsNotyT = &NotyT, dsKontaT = &KontaT, dsKlienciT = &KlienciT,
             dsFakt_kontrahT = &Fakt_kontrahT, dsKlonNotyRejT = &KlonNotyRejT, dsDok_wewnT = &Dok_wewnT,
             dsTransRozT = &TransRozT, dsRozliczT = &RozliczT, dsParamT = &ParamT, dsDopisekT = &DopisekT,
             dsMiastaU = &MiastauT, dsKontSynT = &KontSynT, dsDziennikT = &DziennikT, dsKontaMaskiGiT = &KontaMaskiGrT,
             dsNrRejMcT = &NrRejMcT, dsKprWlasT = &KprWlasT, dsBdochT = &BdochT, dsBwydT = &BwydT,
             dsRZiS_Inne_Z1_KT = &RZiS_Inne_Z1_KT, dsRZiS_Inne_Z1_PT = &RZiS_Inne_Z1_PT,
             dsRZiS_MikroZ4T = &RZiS_MikroZ4T, dsRZiS_Male_Z5_KT = &RZiS_Male_Z5_KT,
             dsRZiS_Male_Z5_PT = &RZiS_Male_Z5_PT, dsRZiS_OP_Z6T = &RZiS_OP_Z6T, dsInne_Z1_MemT = &Inne_Z1_MemT,
             dsMikroZ4_MemT = &MikroZ4_MemT, dsMale_Z5_MemT = &Male_Z5_MemT, dsOP_Z6_MemT = &OP_Z6_MemT,
             dsNotyRejMasterT = &NotyRejMasterT, dsNotyDetailT = &NotyDetailT, dsLataksT = &LataksT,
             dsUzytkowT = &UzytkowT, dsOperT = &OperT, dsTypKont = &TypKont, dsKontaMaskiT = &KontaMaskiT,
             dsSkalaPodT = &SkalaPodT;
  DataSource dsCdsNotyRejT = &cdsNotyRejT, dsCdsNotyT = &cdsNotyT, dsCdsKontaT = &cdsKontaT,
             dsCdsKlienciT = &cdsKlienciT, dsCdsFakt_kontrahT = &cdsFakt_kontrahT, dsCdsDok_wewnT = &cdsDok_wewnT,
             dscdsKlonNotyRejT = &cdsKlonNotyRejT, dsCdsKlonNotyT = &cdsKlonNotyT, dsCdsTransRozT = &cdsTransRozT,
             dsCdsRozliczT = &cdsRozliczT, dscdsKodyUST = &cdsKodyUST, dscdsNotyRejAnaliza = &cdsNotyRejAnaliza,
             dscdsNotyAnaliza = &cdsNotyAnaliza;
  DataSource dsQryNoty = &QryNoty, dsQry125 = &Qry125, dsMemBudzetDetailT = &MemBudzetDetailT;

  // ---- reports ---------------------------------------------------------------------------------------
  // The report datasets of the journal and budget printouts; BindReport binds them under these names.
  report::DatasetSource frxDBcdsNotyRejT{cdsNotyRejT};
  report::DatasetSource frxDBNotyRejMasterT{NotyRejMasterT};
  report::DatasetSource frxDBNotyDetailT{NotyDetailT};
  report::DatasetSource frxDBBudzetDetT{MemBudzetDetailT};
  static constexpr const char* frxDBcdsNotyRejTUserName = "cdsNotyRejT";
  PdfExportSettings frxPDFExport1;
  CsvExportSettings frxCSVExport1;

  // ---- look and feel ---------------------------------------------------------------------------------
  SkinLookAndFeel LFSkin;
  SkinController dxSkinController1;

  // ---- operations ------------------------------------------------------------------------------------
  // Opens a client dataset from its provider's table, in the folder and index the table is set to now.
  // Error(CannotOpen) naming the table's file when it cannot be read.
  void OpenClient(db::Dataset& cds);
  // The provider of a client dataset of this module, nullptr for any other dataset.
  const Provider* ProviderOf(const db::Dataset& cds) const;

  // The value of a report variable of the module's reports (SystemPar, NrWDR, OPISWDR, MIESODDO ...), names
  // compared without regard to case; std::nullopt when the name, or the name under the current PrintCode, has
  // no value.
  std::optional<report::Value> frxReport125GetValue(std::string_view name) const;
  // The value handler and the four report datasets bound to a report of the module.
  void BindReport(report::Report& report);

  // The skin name saved in the user's setting "SkorkaQJ"; "MoneyTwins" when nothing is saved.
  std::string ZapisanaSkorka() const;
  // Makes `name` the skin of LFSkin (the saved one when empty) and switches the skin controller on.
  void UstawSkorke(std::string_view name);

  // ---- handlers (installed on the datasets by the constructor; public for the windows' own datasets) ---
  static void cdsNotyRejTCalcFields(db::CalcRecord& rec);
  static void cdsNotyRejAnalizaCalcFields(db::CalcRecord& rec);
  static void cdsNotyTCalcFields(db::CalcRecord& rec);
  static void cdsNotyAnalizaCalcFields(db::CalcRecord& rec);
  static void cdsKontaTCalcFields(db::CalcRecord& rec);
  static void BudgetCalcFields(db::CalcRecord& rec);  // BdochT, BwydT, MemBudzetDetailT
  static void KontaMaskiGrTCalcFields(db::CalcRecord& rec);
  // The refusal text when an account on a posting line meets another settlement account, else nothing.
  static std::optional<std::string> OneSettlementAccount(const db::Value& newValue, const db::RecordRef& rec,
                                                         std::string_view otherField);

 private:
  std::vector<Provider*> providers_;
};

// The refusal of a second settlement account on a posting line.
inline constexpr const char* OneSettlementAccountMessage = "Ten wiersz może mieć tylko jedno konto rozrachunkowe.";

// The account begins with the receivables or the payables prefix of the loaded year (an empty prefix matches
// nothing).
bool IsSettlementAccount(std::string_view account);

// The mask text of a mask number: "999-XXXXXXXXXXXXXXXX" for 0, "999-99-XXXXXXXXXXXXX" for 1,
// "999-99-99-XXXXXXXXXX" for 2, nothing for any other number.
std::optional<std::string> MaskText(long long maskNo);

// Closes the table and points it at `folder`, keeping its file name.
void SetTableFolder(db::Table& table, std::string folder);

// The data module of this run.
extern TDM* DM;

// Creates a data module and makes it DM for the scope (the program entry, test fixtures); the previous one is
// put back at the end.
class DataModuleScope {
 public:
  DataModuleScope();
  ~DataModuleScope();
  DataModuleScope(const DataModuleScope&) = delete;
  DataModuleScope& operator=(const DataModuleScope&) = delete;
  TDM& dm() { return *dm_; }

 private:
  std::unique_ptr<TDM> dm_;
  TDM* previous_;
};
