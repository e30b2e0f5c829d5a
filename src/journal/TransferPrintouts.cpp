// The templates of the transfer forms' printouts.
#include "TransferPrintouts.h"

#include <string>

namespace {

constexpr double LabelHeight = 3.2;  // the numbered caption at the top of a box, mm
constexpr double LabelSize = 6.0;    // points
constexpr double ValueSize = 10.0;

// A framed box with its numbered caption at the top left and `value` (a template text) below it.
report::TextObject& Box(report::Band& band, double x, double y, double w, double h, const std::string& label,
                        const std::string& value) {
  band.text(x, y, w, h, label).size(LabelSize).top().box(0.25);
  return band.text(x, y + LabelHeight, w, h - LabelHeight, value).size(ValueSize);
}

// One copy of the transfer order with its top at y.
void TransferOrderCopy(report::Band& band, double y, const std::string& mark) {
  constexpr double W = 190, H = 9;
  band.text(0, y, 110, 7, "Polecenie przelewu").size(12).makeBold();
  band.text(110, y, W - 110, 7, mark).size(8).right();
  double top = y + 8;
  const auto row = [&](const std::string& label, const std::string& value) {
    Box(band, 0, top, W, H, label, value);
    top += H;
  };
  row("01. Nazwa odbiorcy", "[NazwaOdb]");
  row("02. Nazwa odbiorcy c.d.", "[AdresOdb]");
  row("03. Nr rachunku odbiorcy", "[RachuOdb]");
  Box(band, 0, top, 40, H, "04.", "");
  band.text(4, top + LabelHeight, 10, H - LabelHeight, "P").size(ValueSize).makeBold().center();
  band.text(18, top + LabelHeight, 20, H - LabelHeight, "PLN").size(ValueSize).makeBold().center();
  Box(band, 40, top, W - 40, H, "05. Kwota przelewu", "[KwotaPrzel]").size(11).makeBold().right();
  top += H;
  row("06. Nr rachunku zleceniodawcy ( przelewu )", "[RachZlec]");
  row("07. Nazwa zleceniodawcy", "[NazwaZlec]");
  row("08. Nazwa zleceniodawcy c.d.", "[AdresZlec]");
  row("09. Tytułem", "[Tytulem]");
  row("10. Tytułem c.d.", "[TytulemCD]");
  Box(band, 0, top, 60, 13, "11. Opłata", "");
  Box(band, 60, top, W - 60, 13, "12.  pieczęć, data i podpis(y) zleceniodawcy", "");
}

// One part of the tax-office payment with its left edge at x.
void TaxPaymentPart(report::Band& band, double x, const std::string& mark) {
  constexpr double W = 134, H = 12;
  const std::string ds = "frxDBPrzelVT.";
  const auto field = [&](const char* name) { return "[" + ds + "\"" + name + "\"]"; };
  band.text(x, 0, 80, 8, "Polecenie przelewu").size(12).makeBold();
  band.text(x + 80, 0, W - 80, 8, mark).size(8).right();
  double top = 9;
  const auto row = [&](const std::string& label, const std::string& value) {
    Box(band, x, top, W, H, label, value);
    top += H;
  };
  row("01. Nazwa i adres organu podatkowego", field("NAZWAURZSK"));
  row("02. Nazwa i adres organu podatkowego c.d.", field("ADRESURZSK"));
  row("03. Nr rachunku bankowego organu podatkowego", field("RACHURZSK"));
  // Box 04: the mark of a cash payment, the mark of a transfer, the currency.
  Box(band, x, top, 44, H, "04.", "");
  band.text(x + 3, top + 4.5, 8, 6, " [WplataPar]").size(ValueSize).makeBold().center().box(0.25);
  band.text(x + 14, top + 4.5, 8, 6, " [PrzelewPar]").size(ValueSize).makeBold().center().box(0.25);
  band.text(x + 25, top + 4.5, 16, 6, "PLN").size(ValueSize).makeBold().center();
  Box(band, x + 44, top, W - 44, H, "05. Kwota przelewu", field("KWOTARZEL"))
      .mask("# ### ##0.00")
      .size(11)
      .makeBold()
      .right();
  top += H;
  Box(band, x, top, W, H, "06. Nr rachunku bankowego zobowiązanego (przelew) / kwota słownie (wpłata)",
      "[BankSlowniePar]")
      .size(8);
  top += H;
  row("07. Nazwa i adres  zobowiązanego ", field("NAZWAZLEC"));
  row("08. Nazwa i adres  zobowiązanego c.d.", field("ADRESZLEC"));
  Box(band, x, top, 74, H, "09. NIP lub identyfikator uzupełniający", field("NIPZLEC"));
  Box(band, x + 74, top, W - 74, H, "10.Typ identyfikatora", "[TypIdent]");
  top += H;
  // Box 11: the year, the period type and the period's number.
  Box(band, x, top, W, H, "11.Okres (rok,typ okresu,nr okresu)", "");
  band.text(x + 2, top + LabelHeight, 16, H - LabelHeight, field("ROK")).size(ValueSize).center().box(0.25);
  band.text(x + 22, top + LabelHeight, 40, H - LabelHeight, "[TypOkres]").size(ValueSize).center().box(0.25);
  band.text(x + 66, top + LabelHeight, 16, H - LabelHeight, field("MIES")).size(ValueSize).center().box(0.25);
  top += H;
  row("12. Symbol formularza", field("SYMBFORM"));
  row("13. Identyfikacja zobow.(rodz.dokumentu np decyzja,tyt.wykon.,postanow.)", field("OPISPRZEL"));
  Box(band, x, top, 90, 22, "14.  Data pieczęć,podpis zobowiązanego", "");
  Box(band, x + 90, top, W - 90, 22, "15. Opłata", "");
}

}  // namespace

report::Report frxReportPrzelewN() {
  report::Report r("Polecenie przelewu", report::Orientation::Portrait);
  report::Band& form = r.addBand(TransferOrderCopyOffset + 102);
  TransferOrderCopy(form, 0, "Odcinek dla odbiorcy");
  // The line along which the two copies are cut apart.
  form.line(0, TransferOrderCopyOffset - 3, 190, TransferOrderCopyOffset - 3, 0.1);
  TransferOrderCopy(form, TransferOrderCopyOffset, "Odcinek dla zleceniodawcy");
  return r;
}

report::Report frxRepPrzelewUS() {
  report::Report r("Polecenie przelewu US", report::Orientation::Landscape);
  report::Band& form = r.addBand(180);
  TaxPaymentPart(form, 0, "Odcinek dla banku ");
  form.line(138.5, 0, 138.5, 170, 0.1);  // the cut between the parts
  TaxPaymentPart(form, 143, "Odcinek dla zleceniodawcy");
  return r;
}
