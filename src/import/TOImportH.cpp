// The keyed-text document import window.
#include "TOImportH.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "CompanyYear.h"
#include "KeyedTextImport.h"
#include "Messages.h"
#include "YearSetup.h"
#include "db/error.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "ui/host.h"
#include "ui/qtext.h"

using ui::qs;

// Plain text for the read-only memo. The folder -PARAM- and the "_IMP.TXT" names told to the user
// here are set again in ZrobImportBtnClick as the dialog's folder and filter, so a change to
// either must be made in both places.
const char* const KeyedImportInstructions =
    "Import dokumentów z programu fakturującego lub magazynowego.\n\n"
    "1. Kliknij przycisk \"Importuj do programu QJ..\".\n"
    "2. Wybierz plik firmy i otwórz go. Okno wyboru otwiera się w folderze -PARAM-.\n"
    "   Pliki importu noszą nazwę symbolu firmy: \"_F_IMP.TXT\" z programu fakturującego,\n"
    "   \"_M_IMP.TXT\" z programu magazynowego.\n\n"
    "NIP w pliku musi być NIP-em wczytanej firmy: danych innej firmy ani innego roku nie można\n"
    "zaimportować. Cały plik jest sprawdzany przed zapisem - plik z błędem nie zapisuje niczego.\n\n"
    "Dodawane są tylko nowe dane: dokument zmieniony później w programie wysyłającym trzeba\n"
    "poprawić ręcznie albo, po odksięgowaniu, usunąć i zaimportować ponownie.\n\n"
    "Programy wysyłające numerują dokumenty z końcówkami SPI, SPK i SPM (grupy 10, 11 i 12)\n"
    "oraz NSI (grupa 70) dla sprzedaży i ZKP (grupa 20) dla zakupów.\n\n"
    "Zaimportowane dokumenty są niezaksięgowane i trzeba je uzupełnić.";

// The import button gets a handler and no modal result, so the window stays open after an import;
// BitBtn1 needs no handler, since its result and its role as cancel button do the work.
TOImportH::TOImportH(QWidget* owner) : ui::ModalForm("TOImportH", owner) {
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setPlainText(qs(KeyedImportInstructions));
  ZrobImportBtn = new QPushButton(qs("&Importuj do programu QJ.."), this);
  ZrobImportBtn->setObjectName("ZrobImportBtn");
  BitBtn1 = new QPushButton(qs("&Zakończ"), this);
  BitBtn1->setObjectName("BitBtn1");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ZrobImportBtn);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  // The stretch of 1 gives the memo all the extra height when the window grows.
  layout->addWidget(Memo1, 1);
  layout->addLayout(buttons);
  resize(720, 460);

  onClick(ZrobImportBtn, [this] { ZrobImportBtnClick(); });
  setButtonResult(BitBtn1, ui::mrCancel);
  setCancelButton(BitBtn1);
}

// The caption is put together once from the program-wide values, so these must already describe
// the loaded year.
void TOImportH::FormCreate() {
  setWindowTitle(qs(qj.SystemCaption + "  Import dokumentów z programów fakturowania i magazynu za " + qj.YearText +
                    " r.  dla : " + qj.CompanySymbol));
}

// Runs one import: the year's values are copied from qj into a struct, the import works on that
// copy, and its results go back to qj only at the end.
void TOImportH::ZrobImportBtnClick() {
  ui::FileRequest request;
  request.title = "Import dokumentów";
  request.filter = "Nazwa pliku|*_IMP.TXT";
  request.folder = qj.DataRoot + "-PARAM-";
  request.defaultExtension = "txt";
  const std::optional<std::string> path = ui::host().openFileName(request);
  // A cancelled dialog or a name without a file ends quietly, with qj untouched.
  if (!path || !sys::fileExists(*path)) return;

  imports::KeyedImportYear year;
  year.yearFolder = YearFolderPath();
  year.yearText = qj.YearText;
  year.companySymbol = qj.CompanySymbol;
  year.companyNip = qj.CompanyNip;
  year.operatorSymbol = qj.OperatorSymbol;
  year.receivablesPrefix = qj.ReceivablesPrefix;
  year.payablesPrefix = qj.PayablesPrefix;
  year.defaultPostCode = YearSetupDefaults::PostCode;
  year.nrlpCounter = qj.NrlpCounter;
  year.nrlpDataCounter = qj.NrlpDataCounter;
  year.postingIdCounter = qj.PostingIdCounter;
  try {
    const imports::KeyedImportResult r =
        imports::ImportKeyedFile(*path, year, [](const std::string& c, const std::string& t) { ShowWarning(c, t); });
    // The counters and values move together or not at all: a refused import skips this block, and
    // so does an exception, leaving qj as it was before the click.
    if (!r.refused) {
      qj.NrlpCounter = r.nrlpCounter;
      qj.NrlpDataCounter = r.nrlpDataCounter;
      qj.PostingIdCounter = r.postingIdCounter;
      qj.DocDate = r.docDate;
      qj.DocNumber = r.docNumber;
      qj.InputText = r.inputText;
      qj.ContractorSymbol = r.contractorSymbol;
      qj.AccountSymbol = r.accountSymbol;
      qj.NewAccountName = r.newAccountName;
    }
  } catch (const db::Error& e) {
    // Only a database error adds that nothing was saved; the message therefore relies on
    // ImportKeyedFile keeping no partial import when it throws.
    ShowWarning("Uwaga !", std::string(e.what()) + "\r\rImport przerwany - nic nie zostało zapisane.");
  } catch (const sys::FileError& e) {
    ShowWarning("Uwaga !", std::string(e.what()));
  }
  // Reached after success, refusal or a caught error, so the next key press lands on the closing
  // button and not on a second import.
  BitBtn1->setFocus();
}
