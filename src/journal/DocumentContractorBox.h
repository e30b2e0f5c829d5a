// The contractor box of the document window's header: the contractor's symbol with the list of the register,
// the "Kontrahenci" button with its menu (the register, the business-register look-up, the VAT-status page),
// and the contractor's name and address under it. It owns these controls and their handlers and keeps what it
// found of the contractor for the close and the printouts; the header panel places it and names the boxes its
// arrows move to.
#pragma once

#include <QObject>
#include <string>

class DocumentWindowSide;
class QKeyEvent;
class QLabel;
class QToolButton;

namespace ui {
class KeyNavigation;
class LayoutGroup;
class LayoutItem;
class LookupCombo;
}  // namespace ui

class DocumentContractorBox : public QObject {
 public:
  explicit DocumentContractorBox(DocumentWindowSide& side) : side_(side) {}

  // The controls added to `group`.
  void build(ui::LayoutGroup* group);
  // The handlers wired: Up goes back to `previous`, Enter on to `next`; the box's keys taken from `keys`.
  void connectHandlers(ui::KeyNavigation& keys, QWidget* previous, QWidget* next);

  ui::LayoutItem* LabNabSprz = nullptr;  // "&4 Nabywca" / "&4 Sprzedawca"
  ui::LookupCombo* edtSymbKl = nullptr;  // contractor (DSYMBOLKL), list of the contractors
  QToolButton* KontrahentBtn = nullptr;  // "Kontrahenci" with its menu
  QLabel* LabNazwa = nullptr;
  QLabel* LabAdres = nullptr;

  // The contractor of the document as ShowContractorData found it (DOPISEK; the printouts' name, address and
  // bank account).
  std::string ContractorNote;
  std::string ContractorName;
  std::string ContractorAddressText;
  std::string ContractorBankAccount;

  // The document's contractor shown (groups with a VAT register), with its post-code table opened.
  void ShowDocumentContractor();
  // The contractor of `symbol` looked up and shown (LabNazwa, LabAdres; name, address, NIP, note, bank account,
  // TemplateNo and DocWorkText by the group's side); an unknown symbol clears them and becomes NewContractorSymbol.
  void ShowContractorData(const std::string& symbol);
  // The typed contractor shown, or - when there is none or it is unknown - the contractor register in its pick
  // mode over the window; the box shows ContractorSymbol at the end.
  void PickContractor();
  // "Kontrahenci" and "Wczytaj moduł Kontrahenci": the box emptied and the register opened.
  void KontrahentBtnClick();
  // The business-register look-up for viewing, on the NIP of the current contractor row.
  void GusMenuClick();
  // The ministry's VAT-status page in the desktop's browser.
  void VatStatusMenuClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ContractorEnter();
  bool ContractorKeyDown(const QKeyEvent& key);
  void ContractorKeyUp(const QKeyEvent& key);
  void ContractorExit();
  void OpenPostcodes();

  DocumentWindowSide& side_;
  ui::KeyNavigation* keys_ = nullptr;
  QWidget* previous_ = nullptr;
  QWidget* next_ = nullptr;
};
