// Datasets and model checks of the widget tests.
#include "widgetfixtures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QtGlobal>

namespace uitest {

namespace {

// One list for the whole process, built on first use. collect() fills it, and ModelCheck empties
// it on construction and reads it through failures().
QStringList& complaints() {
  static QStringList list;
  return list;
}

// The handler in force before ModelCheck installed collect(); null while no ModelCheck is alive.
QtMessageHandler previousHandler = nullptr;

// Keeps messages holding "FAIL!", the mark QAbstractItemModelTester puts in its warnings, and does
// not pass them on. Everything else goes to the earlier handler, so unrelated Qt warnings still
// show.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains("FAIL!")) complaints().push_back(message);
  else if (previousHandler != nullptr) previousHandler(type, context, message);
}

}  // namespace

std::unique_ptr<db::Dataset> headers(const std::vector<Header>& rows) {
  auto ds = std::make_unique<db::Dataset>();
  ds->setFields({db::i32("NRLP"), db::str("DOWOD", 15), db::str("DATAD", 10), db::str("DSYMBOLKL", 14),
                 db::str("TEKST", 60), db::flt("SUMAD"), db::i16("KSIEGN"), db::str("KTXT", 1)});
  ds->addCalculatedField(db::str("MCREJ", 2));
  ds->addCalculatedField(db::str("GRDOW", 2));
  ds->setOnCalcFields([](db::CalcRecord& r) {
    const std::string dowod = r.field("DOWOD").asString();
    // For "10-03-00001" this gives "03". The length test yields an empty text for a short DOWOD,
    // since substr throws when its start lies past the end.
    r.set("MCREJ", dowod.size() >= 5 ? dowod.substr(3, 2) : std::string());
    // Needs no length test: starting at 0 is valid even for an empty text.
    r.set("GRDOW", dowod.substr(0, 2));
  });
  ds->createDataSet();
  for (const Header& h : rows) addHeader(*ds, h);
  // The appends leave the cursor at the last row added; tests receive the table at its first.
  ds->first();
  return ds;
}

void addHeader(db::Dataset& ds, const Header& h) {
  ds.append();
  ds.setField("NRLP", h.nrlp);
  ds.setField("DOWOD", h.dowod);
  ds.setField("DATAD", h.datad);
  ds.setField("DSYMBOLKL", h.kontrahent);
  ds.setField("TEKST", h.tekst);
  ds.setField("SUMAD", h.suma);
  ds.setField("KSIEGN", h.ksiegn);
  ds.setField("KTXT", h.k);
  ds.post();
}

// Some contractors differ only in letter case ("ABC" and "abc", "ŁÓDŹ-TEX" and "łódź-tex") and two
// are empty. Row 7 has a negative total, and row 4 is the unposted one.
std::vector<Header> journal() {
  return {
      {1, "10-03-00001", "2019-03-04", "ABC", "Sprzedaż towarów", 1230.00, 1, "1"},
      {2, "20-03-00002", "2019-03-05", "ŁÓDŹ-TEX", "Zakup materiałów", 615.50, 1, "1"},
      {3, "30-03-00003", "2019-03-11", "", "Wyciąg bankowy 12", 0.00, 1, "1"},
      {4, "10-03-00004", "2019-03-15", "XYZ", "Usługa transportowa", 246.00, 0, "0"},
      {5, "20-03-00005", "2019-03-20", "abc", "Paliwo", 99.99, 1, "1"},
      {6, "10-04-00006", "2019-04-01", "ABC", "Sprzedaż usług", 500.00, 1, "1"},
      {7, "30-04-00007", "2019-04-02", "", "Wyciąg bankowy 13", -20.00, 1, "1"},
      {8, "20-04-00008", "2019-04-10", "łódź-tex", "Zakup biurowy", 45.10, 1, "1"},
  };
}

std::unique_ptr<db::Dataset> postingLines() {
  auto ds = std::make_unique<db::Dataset>();
  ds->setFields({db::i32("IDNOTY"), db::str("DOWOD", 15), db::i32("LP"), db::str("KONTO1", 20), db::str("KONTO2", 20),
                 db::flt("KWOTA"), db::str("OPIS", 80)});
  ds->addCalculatedField(db::flt("CWN"));
  ds->addCalculatedField(db::flt("CMA"));
  // The two sides are independent: a KWOTA of 100 with only KONTO1 set gives CWN 100 and CMA 0,
  // with both accounts set 100 in each.
  ds->setOnCalcFields([](db::CalcRecord& r) {
    const double k = r.field("KWOTA").asFloat();
    r.set("CWN", r.field("KONTO1").asString().empty() ? 0.0 : k);
    r.set("CMA", r.field("KONTO2").asString().empty() ? 0.0 : k);
  });
  ds->createDataSet();
  return ds;
}

void addLine(db::Dataset& ds, int id, const char* dowod, int lp, const char* wn, const char* ma, double kwota,
             const char* opis) {
  ds.append();
  ds.setField("IDNOTY", id);
  ds.setField("DOWOD", dowod);
  ds.setField("LP", lp);
  ds.setField("KONTO1", wn);
  ds.setField("KONTO2", ma);
  ds.setField("KWOTA", kwota);
  ds.setField("OPIS", opis);
  ds.post();
}

void typeInto(QWidget* widget, const QString& text) {
  // The key code comes from the capital letter, as Qt numbers its letter keys, while the text
  // keeps the case given: "a" is sent as Key_A with text "a". No Shift is reported, even for
  // capitals.
  for (QChar c : text)
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void doubleClick(QWidget* widget, QPoint at) {
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  // sendEvent delivers before returning and takes no ownership, so the event may live on the
  // stack.
  QApplication::sendEvent(widget, &dbl);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// The handler goes in before the tester is made, because the tester already checks the model in
// its constructor. Warning mode turns failures into messages collect() can catch. Keep one
// ModelCheck alive at a time: a second would clear the first one's complaints and save collect()
// as its own previous handler, which would then call itself.
ModelCheck::ModelCheck(QAbstractItemModel* model) {
  complaints().clear();
  previousHandler = qInstallMessageHandler(collect);
  tester_ = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

// The tester goes first, while collect() is still installed, so nothing it reports can reach the
// restored handler.
ModelCheck::~ModelCheck() {
  tester_.reset();
  qInstallMessageHandler(previousHandler);
  previousHandler = nullptr;
}

QStringList ModelCheck::failures() const { return complaints(); }

}  // namespace uitest
