// Small datasets and checks shared by the widget tests: memory tables in the layouts of the journal (document
// headers and posting lines), and a QAbstractItemModelTester whose complaints a GoogleTest can assert on.
#pragma once

#include <QAbstractItemModelTester>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "db/dataset.h"

// Readable QString values in GoogleTest messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace uitest {

// The environment of the widget tests: 15 March 2019, year-first dates, decimal comma.
struct Environment {
  FixedEnvironment fixed{2019, 3, 15};
};

// One document header of the small journal.
struct Header {
  int nrlp;
  const char* dowod;
  const char* datad;
  const char* kontrahent;
  const char* tekst;
  double suma;
  int ksiegn;     // 1 posted, 0 not
  const char* k;  // the same mark as the text "1"/"0"
};

// A memory table of headers: NRLP i32, DOWOD s15, DATAD s10, DSYMBOLKL s14, TEKST s60, SUMAD float,
// KSIEGN i16, KTXT s1, MCREJ s2 (characters 4-5 of DOWOD), GRDOW s2 (its first two).
std::unique_ptr<db::Dataset> headers(const std::vector<Header>& rows);
// Eight headers of March and April 2019 in groups 10, 20, 30, one of them unposted and one with a zero total.
std::vector<Header> journal();

// A memory table of posting lines: IDNOTY i32, DOWOD s15, LP i32, KONTO1 s20, KONTO2 s20, KWOTA float,
// OPIS s80, with calculated CWN (KWOTA when KONTO1 is set) and CMA (KWOTA when KONTO2 is set).
std::unique_ptr<db::Dataset> postingLines();
void addLine(db::Dataset& lines, int id, const char* dowod, int lp, const char* wn, const char* ma, double kwota,
             const char* opis);

// Appends and posts a header.
void addHeader(db::Dataset& headers, const Header& h);

// Types each character of `text` into the widget (Polish letters included).
void typeInto(QWidget* widget, const QString& text);

// A double click as a desktop delivers it: press, release, double click, release.
void doubleClick(QWidget* widget, QPoint at);

// Runs QAbstractItemModelTester over a model and collects what it finds wrong.
class ModelCheck {
 public:
  explicit ModelCheck(QAbstractItemModel* model);
  ~ModelCheck();
  // The tester's complaints so far (empty: the model kept its contract).
  QStringList failures() const;

 private:
  std::unique_ptr<QAbstractItemModelTester> tester_;
};

}  // namespace uitest
